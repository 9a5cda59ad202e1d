#pragma once
#include "engine/cocos2d.h"

// A transparent, screen-sized colour layer that swallows the touches inside its own rectangle
// (and none while it or an ancestor is hidden).
class CCReceiveLayer : public cocos2d::CCLayerColor {
public:
    static CCReceiveLayer* create();
    CCReceiveLayer();

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
};
