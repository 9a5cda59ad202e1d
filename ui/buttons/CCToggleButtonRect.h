#pragma once
#include "ui/buttons/CCToggleButton.h"

// A toggle whose touch area is another node's rectangle (a row, a label beside it). A touch that
// begins in that area flips the state at once and activates the target; releasing does nothing.
class CCToggleButtonRect : public CCToggleButton {
public:
    // Off, no disabled picture. Null when a picture can't be loaded or there is no hit node.
    static CCToggleButtonRect* create(const char* normalFile, const char* selectedFile, cocos2d::CCNode* hitNode,
                                      cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector);

    CCToggleButtonRect();
    ~CCToggleButtonRect() override;

    // Also for the state it already has: the target runs for a change made by code as well.
    void SetOn(int flag) override;
    bool IsOn() const { return m_bOn; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // Read when the toggle enters the stage.
    int m_nTouchPriority;

private:
    void show();

    bool m_bOn;
    cocos2d::CCNode* m_pHitNode;  // retained
};
