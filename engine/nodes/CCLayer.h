#pragma once
#include "engine/keypad/CCKeypadDelegate.h"
#include "engine/nodes/CCNodeRGBA.h"
#include "engine/touch/CCTouchDelegate.h"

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

// A layer with colour and opacity (CCLayerColor builds on it).
class CCLayerRGBA : public CCRGBANode<CCLayer> {
public:
    CREATE_FUNC(CCLayerRGBA)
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
