#pragma once
#include "engine/cocos2d.h"

// A count between 1 and a maximum, shown in a label between a minus and a plus button. It starts
// at 0, so the owner usually calls Increment once. The buttons and the label are held, not added:
// the owner places them; the buttons' targets become the control.
class CCStepperControl : public cocos2d::CCNode {
public:
    // Null when a button or the label is missing.
    static CCStepperControl* create(cocos2d::CCMenuItem* minusButton, cocos2d::CCMenuItem* plusButton,
                                    cocos2d::CCNode* numberLabel, int maximum);

    CCStepperControl();
    ~CCStepperControl() override;

    // Up to the maximum; each change is shown and reported.
    void Increment();
    // Down to 1; each change is shown and reported.
    void Decrement();
    // Called with the control after each change.
    void SetCallback(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler handler);

    int GetValue() const { return m_nValue; }
    int GetMaximum() const { return m_nMaximum; }

private:
    void onMinus(cocos2d::CCObject* sender);
    void onPlus(cocos2d::CCObject* sender);
    void changed();

    int m_nValue;
    int m_nMaximum;
    cocos2d::CCNode* m_pLabel;  // retained, as are the buttons
    cocos2d::CCMenuItem* m_pMinus;
    cocos2d::CCMenuItem* m_pPlus;
    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_MenuHandler m_pHandler;
};
