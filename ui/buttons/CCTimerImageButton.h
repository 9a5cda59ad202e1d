#pragma once
#include "ui/buttons/CCImageButton.h"

// A button that counts down while it is on the stage and presses itself, silently, when the time
// is up; a tap before that presses it (with the click sound) and stops the count for good. The
// count goes on where it was when the button enters the stage again, and never restarts once the
// button has been pressed.
class CCTimerImageButton : public CCImageButton {
public:
    // The label (optional) shows the whole seconds left, rounded up; it is held, not added as a
    // child, and first written by the first tick.
    static CCTimerImageButton* create(const char* normalFile, const char* selectedFile, const char* disabledFile,
                                      cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector, float seconds,
                                      cocos2d::CCNode* label);

    CCTimerImageButton();
    ~CCTimerImageButton() override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    float GetRemainingTime() const { return m_fRemaining; }

private:
    void tick(float dt);
    // Ends the count: the tick goes and never comes back.
    void stopCounting();

    float m_fRemaining;
    int m_nLastShown;
    cocos2d::CCNode* m_pLabel;  // retained
    bool m_bPressed;            // fired by itself or tapped
};
