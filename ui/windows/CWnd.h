#pragma once
#include "engine/cocos2d.h"
#include "ui/layers/CCInterfaceFrameLayer.h"

class CSprite9Grid;

// A framed modal window: a 9-slice frame centred on the screen that pops in to the screen's
// height scale when the window enters the stage, holding a centred content node where the
// window's controls go. A tap outside the content node closes it (the window swallows every
// touch while visible), and so does the back key, at once and without the callback. The window
// itself is not scaled, only its frame.
class CWnd : public CCInterfaceFrameLayer {
public:
    // Runs the dialog base's init, sizes the window and makes the frame "<prefix>0.png" to
    // "<prefix>8.png" at the screen centre and the content node in it. False, with nothing added,
    // when the frame can't be made.
    virtual bool CreateFrame(const char* gridPrefix, int width, int height);
    // Client size from the margins, frame at the window size, content node re-centred in it.
    virtual void Relayout();
    // Fires the close callback, then removes the window from its parent with clean-up. The parent
    // is not told through the close protocol.
    virtual void Close();
    // Only index 0 exists; the handler receives the window.
    virtual void SetCallback(int index, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler handler);
    // The first two are the horizontal margins, the last two the vertical ones. Callers pass 15.
    void SetMargins(int m1, int m2, int m3, int m4);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    CSprite9Grid* GetFrame() const { return m_pFrame; }
    cocos2d::CCNode* GetContentNode() const { return m_pContentNode; }
    const cocos2d::CCSize& GetWindowSize() const { return m_windowSize; }
    const cocos2d::CCSize& GetClientSize() const { return m_clientSize; }
    int GetMargin(int index) const { return index >= 0 && index < 4 ? m_nMargins[index] : 0; }

protected:
    CWnd();

    // The close callback of that index, when one is set.
    void FireCallback(int index);
    // The client size from the window size and the margins.
    void updateClientSize();
    // Puts a made frame at the screen centre, adds it and makes the content node in it.
    void attachFrame(CSprite9Grid* frame);
    // The height scale the frame pops in to.
    static float frameScale();

    struct Callback {
        cocos2d::CCObject* target = nullptr;
        cocos2d::SEL_MenuHandler handler = nullptr;
    };
    Callback m_callback;
    CSprite9Grid* m_pFrame;
    cocos2d::CCNode* m_pContentNode;
    cocos2d::CCSize m_windowSize;
    cocos2d::CCSize m_clientSize;
    int m_nMargins[4];
};
