/*
 * Turns a finished tap into a call of the tab's target and leaves the selected state to the
 * handler. The tinted picture is installed as the menu item's selected image, so the base calls
 * read backwards: unselected() shows the bright picture and selected() the dark one. The tab's
 * real state is m_bTabSelected, which a tap reads but does not set.
 */
#include "ui/tabs/CCTabEventImageButton.h"

#include "ui/buttons/TouchAcceptance.h"
#include "ui/tabs/TabLook.h"

USING_NS_CC;

CCTabEventImageButton::CCTabEventImageButton()
    : m_pGroup(nullptr), m_bTabSelected(false), m_pSelectedLabel(nullptr), m_pNormalLabel(nullptr) {}

CCTabEventImageButton* CCTabEventImageButton::create(const char* file, CCObject* target, SEL_MenuHandler selector,
                                                     const char* selectedLabelFile, const char* normalLabelFile) {
    if (!file || !selectedLabelFile || !normalLabelFile) return nullptr;
    CCSprite* selectedLabel = CCSprite::create(selectedLabelFile);
    CCSprite* normalLabel = CCSprite::create(normalLabelFile);
    CCSprite* normal = CCSprite::create(file);
    CCSprite* inactive = CCSprite::create(file);
    // The sprites are checked before the tab is allocated, so this return has nothing to delete.
    if (!selectedLabel || !normalLabel || !normal || !inactive) return nullptr;
    tablook::Tint(inactive, tablook::kInactiveTint);
    CCTabEventImageButton* tab = new CCTabEventImageButton();
    if (!tab->initWithNormalSprite(normal, inactive, nullptr, target, selector)) {
        delete tab;
        return nullptr;
    }
    tab->autorelease();
    tablook::Tint(normalLabel, tablook::kInactiveTint);
    tablook::AddLabels(tab, selectedLabel, normalLabel);
    tab->m_pSelectedLabel = selectedLabel;
    tab->m_pNormalLabel = normalLabel;
    return tab;
}

void CCTabEventImageButton::ShowSelected() {
    m_bTabSelected = true;
    unselected();
    tablook::ShowLabels(m_pSelectedLabel, m_pNormalLabel, true);
}

void CCTabEventImageButton::ShowUnselected() {
    m_bTabSelected = false;
    selected();
    tablook::ShowLabels(m_pSelectedLabel, m_pNormalLabel, false);
}

bool CCTabEventImageButton::canTouch() {
    return isEnabled() && isVisible() && AncestorsAllowTouch(this, false);
}

bool CCTabEventImageButton::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    return canTouch() && IsTouchInside(this, touch);
}

void CCTabEventImageButton::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    // The conditions are asked again because the tab may have been disabled or hidden, or the
    // finger moved off it, since the touch began.
    if (!canTouch() || !IsTouchInside(this, touch) || m_bTabSelected) return;
    // The look changes before the target runs, so the handler's ResetAll and ShowSelected have the
    // last word. The flag stays clear here, so a handler that selects nothing leaves the tab open
    // to another tap.
    unselected();
    activate();
}
