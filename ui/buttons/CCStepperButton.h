#pragma once
#include "ui/buttons/CCImageButton.h"

// The minus or plus button of a stepper: it activates its target at once when pressed, again
// 0.9 s later and then about every 0.115 s (at most once a frame) while the finger stays down,
// wherever it moves. Silent. The repeat ends when the touch ends, is cancelled, or the button
// leaves the stage.
class CCStepperButton : public CCImageButton {
public:
    // The pressed look is a new sprite of the same picture, tinted.
    static CCStepperButton* create(cocos2d::CCSprite* sprite, cocos2d::CCObject* target,
                                   cocos2d::SEL_MenuHandler selector);

    CCStepperButton();

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void update(float dt) override;
    void onExit() override;

private:
    void stopRepeat();

    float m_fHoldTime;
};
