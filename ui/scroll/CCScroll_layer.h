#pragma once
#include "engine/cocos2d.h"

class CCScrollViewVertical;

// A row of a scroll list. A press lights the highlight; a release on the row calls the row
// callback with the row. It does not swallow, so the list behind it drags with the same finger;
// a drag of more than 10 points puts the highlight out and so cancels the click. A row outside
// its list's visible window can't be pressed. Screens derive their rows and build them in an
// operation of their own; they colour and size the highlight.
class CCScroll_layer : public cocos2d::CCLayerColor {
public:
    static CCScroll_layer* create(const cocos2d::ccColor4B& color, float width, float height);
    CCScroll_layer();
    bool initWithColor(const cocos2d::ccColor4B& color, float width, float height) override;

    void SetScrollView(CCScrollViewVertical* view) { m_pScrollView = view; }
    void SetCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncN handler);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    cocos2d::CCLayerColor* GetHighlight() const { return m_pHighlight; }

protected:
    cocos2d::CCLayerColor* m_pHighlight;
    cocos2d::CCPoint m_touchStart;
    CCScrollViewVertical* m_pScrollView;
    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFuncN m_pHandler;

public:
    int m_nTouchPriority;
};
