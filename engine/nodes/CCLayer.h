#pragma once
#include "keypad/CCKeypadDelegate.h"
#include "nodes/CCNodeRGBA.h"
#include "touch/CCTouchDelegate.h"

NS_CC_BEGIN

enum ccTouchesMode {
    kCCTouchesAllAtOnce,  // a standard delegate: sets of touches
    kCCTouchesOneByOne,   // a targeted delegate: one touch at a time, claimed in ccTouchBegan
};

// A screen-sized node that can take touches and keys.
//
// onEnter registers the touch delegate (when touches are enabled) before entering the children,
// so the layer is registered before them, and the keypad delegate after. onExit removes both
// before the children exit.
class CCLayer : public CCNode, public CCTouchDelegate, public CCKeypadDelegate {
public:
    CREATE_FUNC(CCLayer)
    CCLayer();
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    // Standard delegate at priority 0 for all-at-once mode; targeted, swallowing, at the
    // layer's priority for one-by-one mode.
    virtual void registerWithTouchDispatcher();

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void ccTouchesBegan(CCSet* touches, CCEvent* event) override;
    void ccTouchesMoved(CCSet* touches, CCEvent* event) override;
    void ccTouchesEnded(CCSet* touches, CCEvent* event) override;
    void ccTouchesCancelled(CCSet* touches, CCEvent* event) override;

    virtual bool isTouchEnabled() { return m_bTouchEnabled; }
    // Registers or removes the delegate at once while the layer is running.
    virtual void setTouchEnabled(bool enabled);
    virtual void setTouchMode(ccTouchesMode mode);
    virtual int getTouchMode() { return m_eTouchMode; }
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() { return m_nTouchPriority; }
    virtual bool isAccelerometerEnabled() { return m_bAccelerometerEnabled; }
    virtual void setAccelerometerEnabled(bool enabled) { m_bAccelerometerEnabled = enabled; }
    virtual bool isKeypadEnabled() { return m_bKeypadEnabled; }
    virtual void setKeypadEnabled(bool enabled);

    void keyBackClicked() override {}
    void keyMenuClicked() override {}

protected:
    bool m_bTouchEnabled;
    bool m_bAccelerometerEnabled;
    bool m_bKeypadEnabled;
    int m_nTouchPriority;
    ccTouchesMode m_eTouchMode;
};

// A layer with colour and opacity (CCLayerColor and later coloured layers build on it).
class CCLayerRGBA : public CCLayer, public CCRGBAProtocol {
public:
    CREATE_FUNC(CCLayerRGBA)
    CCLayerRGBA();
    bool init() override;

    void setColor(const ccColor3B& color) override;
    const ccColor3B& getColor() override { return m_tRealColor; }
    const ccColor3B& getDisplayedColor() override { return m_tDisplayedColor; }
    GLubyte getDisplayedOpacity() override { return m_cDisplayedOpacity; }
    GLubyte getOpacity() override { return m_cRealOpacity; }
    void setOpacity(GLubyte opacity) override;
    void setOpacityModifyRGB(bool value) override { (void)value; }
    bool isOpacityModifyRGB() override { return false; }
    bool isCascadeColorEnabled() override { return m_bCascadeColorEnabled; }
    void setCascadeColorEnabled(bool enabled) override { m_bCascadeColorEnabled = enabled; }
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    bool isCascadeOpacityEnabled() override { return m_bCascadeOpacityEnabled; }
    void setCascadeOpacityEnabled(bool enabled) override { m_bCascadeOpacityEnabled = enabled; }
    void updateDisplayedOpacity(GLubyte parentOpacity) override;

    void draw() override;

protected:
    GLubyte m_cDisplayedOpacity;
    GLubyte m_cRealOpacity;
    ccColor3B m_tDisplayedColor;
    ccColor3B m_tRealColor;
    bool m_bCascadeColorEnabled;
    bool m_bCascadeOpacityEnabled;
};

// A filled rectangle of one colour, screen-sized unless given a size.
class CCLayerColor : public CCLayerRGBA {
public:
    static CCLayerColor* create();
    static CCLayerColor* create(const ccColor4B& color);
    static CCLayerColor* create(const ccColor4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const ccColor4B& color);
    virtual bool initWithColor(const ccColor4B& color, float width, float height);

    virtual void changeWidth(float width);
    virtual void changeHeight(float height);
    virtual void changeWidthAndHeight(float width, float height);
};

NS_CC_END
