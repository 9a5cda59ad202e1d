#pragma once
#include "ui/buttons/CCImageButton.h"

class CCTabEventGroup;

// A tab that only reports a tap: a tap inside a tab not yet selected shows its normal picture and
// activates its target, silently. The owner's handler does the selecting (records the tab as the
// group's current one, ResetAll, then ShowSelected on it).
class CCTabEventImageButton : public CCImageButton {
public:
    // One picture for both looks, the inactive one tinted, with the two label pictures at the
    // centre (the one shown while not selected is tinted). Null when either label can't be loaded.
    static CCTabEventImageButton* create(const char* file, cocos2d::CCObject* target,
                                         cocos2d::SEL_MenuHandler selector, const char* selectedLabelFile,
                                         const char* normalLabelFile);

    CCTabEventImageButton();

    // The selected look: flag set, the bright picture, the selected label shown.
    void ShowSelected();
    // The inactive look: flag cleared, the darker picture, the normal label shown.
    void ShowUnselected();
    bool IsTabSelected() const { return m_bTabSelected; }
    CCTabEventGroup* GetGroup() const { return m_pGroup; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    friend class CCTabEventGroup;
    // Enabled, visible and every ancestor visible; the CCMainLayer flag is not asked.
    bool canTouch();

    CCTabEventGroup* m_pGroup;  // not retained: the group clears it when it goes
    bool m_bTabSelected;
    cocos2d::CCNode* m_pSelectedLabel;  // children of the tab
    cocos2d::CCNode* m_pNormalLabel;
};
