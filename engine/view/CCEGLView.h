#pragma once
#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

NS_CC_BEGIN

class CCRenderer;

// The window the engine draws into. Headless here: it holds the window size (set by the host,
// 1024 x 768 by default), the scissor state, and the renderer that drawing goes to. Touches and
// keys from the host enter here.
class CCEGLView {
public:
    static CCEGLView* sharedOpenGLView();
    // Back to the defaults: 1024 x 768, scissor off, the default renderer, no touches.
    static void resetSharedView();

    const CCSize& getFrameSize() const { return m_obScreenSize; }
    void setFrameSize(float width, float height);
    CCSize getVisibleSize() const { return m_obScreenSize; }
    CCPoint getVisibleOrigin() const { return CCPointZero; }
    // No design resolution: points are pixels.
    float getScaleX() const { return 1.0f; }
    float getScaleY() const { return 1.0f; }
    bool isOpenGLReady() const { return true; }

    // The scissor test: switched on and off, and its rectangle in points.
    void setScissorEnabled(bool enabled) { m_bScissorEnabled = enabled; }
    bool isScissorEnabled() const { return m_bScissorEnabled; }
    void setScissorInPoints(float x, float y, float w, float h);
    const CCRect& getScissorRect() const { return m_obScissorRect; }

    // Not owned; null restores the default renderer, which draws nothing.
    void setRenderer(CCRenderer* renderer);
    CCRenderer* getRenderer() const { return m_pRenderer; }

    // Touches in view coordinates (origin top left), as the host reports them.
    void handleTouchesBegin(int num, int ids[], float xs[], float ys[]);
    void handleTouchesMove(int num, int ids[], float xs[], float ys[]);
    void handleTouchesEnd(int num, int ids[], float xs[], float ys[]);
    void handleTouchesCancel(int num, int ids[], float xs[], float ys[]);

    // The system keyboard, opened and closed by text fields; the desktop host types into the
    // attached field whether it is open or not.
    void setIMEKeyboardState(bool open) { m_bIMEKeyboardOpen = open; }
    bool isIMEKeyboardOpen() const { return m_bIMEKeyboardOpen; }

    void end() {}
    void swapBuffers() {}

private:
    CCEGLView();
    ~CCEGLView();
    void handleTouchesFinish(int num, int ids[], float xs[], float ys[], bool cancelled);
    void releaseTouches();

    CCSize m_obScreenSize;
    bool m_bScissorEnabled;
    CCRect m_obScissorRect;
    CCRenderer* m_pRenderer;
    bool m_bIMEKeyboardOpen = false;
    struct Active;
    Active* m_pActive;
};

NS_CC_END
