#pragma once
#include "ui/buttons/CCImageButton.h"

class CCTabGroup;

// A tab that selects itself: a tap inside plays the click sound and, when the tab is not yet the
// selected one, makes it the group's selected tab and activates its target. The selected tab
// shows the bright normal picture and its mark; the others show the darker selected picture.
class CCTabImageButton : public CCImageButton {
public:
    static CCTabImageButton* create(const char* normalFile, const char* selectedFile, cocos2d::CCObject* target,
                                    cocos2d::SEL_MenuHandler selector);
    // One picture for both looks, the inactive one tinted; no target.
    static CCTabImageButton* createFromImage(const char* file);
    // As createFromImage with a target, and two label pictures at the centre (the one shown while
    // not selected is tinted). Null when either label can't be loaded.
    static CCTabImageButton* createWithLabels(const char* file, cocos2d::CCObject* target,
                                              cocos2d::SEL_MenuHandler selector, const char* selectedLabelFile,
                                              const char* normalLabelFile);
    // From ready nodes: no inactive picture, no tint. Null when a label is null.
    static CCTabImageButton* createWithSprites(cocos2d::CCNode* sprite, cocos2d::CCObject* target,
                                               cocos2d::SEL_MenuHandler selector, cocos2d::CCNode* selectedLabel,
                                               cocos2d::CCNode* normalLabel);

    CCTabImageButton();
    ~CCTabImageButton() override;

    // Stores the flag and shows or hides the mark; nothing else changes.
    void SetSelected(bool selected);
    bool IsTabSelected() const { return m_bTabSelected; }
    int GetTabId() const { return m_nTabId; }
    CCTabGroup* GetGroup() const { return m_pGroup; }
    cocos2d::CCNode* GetMark() const { return m_pMark; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    friend class CCTabGroup;
    static CCTabImageButton* make(cocos2d::CCNode* normal, cocos2d::CCNode* selected, cocos2d::CCObject* target,
                                  cocos2d::SEL_MenuHandler selector);
    // The looks of the two states (the group runs these over its tabs).
    void showActive();
    void showInactive();
    // Called by the group.
    void joinGroup(CCTabGroup* group, cocos2d::CCNode* mark, int id);
    void leaveGroup() { m_pGroup = nullptr; }

    cocos2d::CCNode* m_pMark;  // retained; placed by the caller
    CCTabGroup* m_pGroup;      // not retained: the group clears it when it goes
    bool m_bTabSelected;
    cocos2d::CCNode* m_pSelectedLabel;  // children of the tab
    cocos2d::CCNode* m_pNormalLabel;
    int m_nTabId;
};
