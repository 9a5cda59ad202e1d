/*
 * A tab button that does its own selecting: a finished tap plays a click, switches the look
 * through the group, or alone when there is none, and then activates the target. The factories
 * differ in where the pictures and labels come from. The second picture, darker where it is tinted
 * here, serves as the menu item's selected image, so unselected() gives the active look and
 * selected() the inactive one. m_bTabSelected holds the state, and SetSelected keeps the mark in
 * step with it.
 */
#include "ui/tabs/CCTabImageButton.h"

#include "engine/SimpleAudioEngine.h"
#include "ui/buttons/TouchAcceptance.h"
#include "ui/tabs/CCTabGroup.h"
#include "ui/tabs/TabLook.h"

USING_NS_CC;

namespace {
const char* const kClickSound = "btnSound.mp3";
}

CCTabImageButton::CCTabImageButton()
    : m_pMark(nullptr),
      m_pGroup(nullptr),
      m_bTabSelected(false),
      m_pSelectedLabel(nullptr),
      m_pNormalLabel(nullptr),
      m_nTabId(0) {}

// Balances the retain taken in joinGroup.
CCTabImageButton::~CCTabImageButton() { CC_SAFE_RELEASE(m_pMark); }

CCTabImageButton* CCTabImageButton::make(CCNode* normal, CCNode* selected, CCObject* target,
                                         SEL_MenuHandler selector) {
    // A missing normal picture is refused here, so callers can pass the result of CCSprite::create
    // unchecked. The selected picture may be null.
    if (!normal) return nullptr;
    CCTabImageButton* tab = new CCTabImageButton();
    if (tab->initWithNormalSprite(normal, selected, nullptr, target, selector)) {
        tab->autorelease();
        return tab;
    }
    delete tab;
    return nullptr;
}

CCTabImageButton* CCTabImageButton::create(const char* normalFile, const char* selectedFile, CCObject* target,
                                           SEL_MenuHandler selector) {
    CCTabImageButton* tab = new CCTabImageButton();
    if (tab->initWithNormalImage(normalFile, selectedFile, nullptr, target, selector)) {
        tab->autorelease();
        return tab;
    }
    delete tab;
    return nullptr;
}

CCTabImageButton* CCTabImageButton::createFromImage(const char* file) {
    if (!file) return nullptr;
    CCSprite* inactive = CCSprite::create(file);
    if (!inactive) return nullptr;
    tablook::Tint(inactive, tablook::kInactiveTint);
    // No target is given, so a tap changes the look and the group's current tab but has nothing to
    // call.
    return make(CCSprite::create(file), inactive, nullptr, nullptr);
}

CCTabImageButton* CCTabImageButton::createWithLabels(const char* file, CCObject* target, SEL_MenuHandler selector,
                                                     const char* selectedLabelFile, const char* normalLabelFile) {
    if (!file || !selectedLabelFile || !normalLabelFile) return nullptr;
    CCSprite* selectedLabel = CCSprite::create(selectedLabelFile);
    CCSprite* normalLabel = CCSprite::create(normalLabelFile);
    CCSprite* inactive = CCSprite::create(file);
    // The bright sprite is absent from this check because make refuses a null one.
    if (!selectedLabel || !normalLabel || !inactive) return nullptr;
    tablook::Tint(inactive, tablook::kInactiveTint);
    CCTabImageButton* tab = make(CCSprite::create(file), inactive, target, selector);
    if (!tab) return nullptr;
    tablook::Tint(normalLabel, tablook::kInactiveTint);
    tablook::AddLabels(tab, selectedLabel, normalLabel);
    tab->m_pSelectedLabel = selectedLabel;
    tab->m_pNormalLabel = normalLabel;
    return tab;
}

CCTabImageButton* CCTabImageButton::createWithSprites(CCNode* sprite, CCObject* target, SEL_MenuHandler selector,
                                                      CCNode* selectedLabel, CCNode* normalLabel) {
    if (!selectedLabel || !normalLabel) return nullptr;
    // With no second picture, the labels and the mark alone tell the two states apart. The normal
    // label keeps its own colour here, unlike in createWithLabels.
    CCTabImageButton* tab = make(sprite, nullptr, target, selector);
    if (!tab) return nullptr;
    tablook::AddLabels(tab, selectedLabel, normalLabel);
    tab->m_pSelectedLabel = selectedLabel;
    tab->m_pNormalLabel = normalLabel;
    return tab;
}

void CCTabImageButton::SetSelected(bool selected) {
    // Only the flag and the mark change here; showActive and showInactive also switch the picture
    // and the labels.
    m_bTabSelected = selected;
    if (m_pMark) m_pMark->setVisible(selected);
}

void CCTabImageButton::showActive() {
    SetSelected(true);
    unselected();  // the bright normal picture
    tablook::ShowLabels(m_pSelectedLabel, m_pNormalLabel, true);
}

void CCTabImageButton::showInactive() {
    SetSelected(false);
    selected();  // the darker picture
    tablook::ShowLabels(m_pSelectedLabel, m_pNormalLabel, false);
}

void CCTabImageButton::joinGroup(CCTabGroup* group, CCNode* mark, int id) {
    // The retain comes before the release, so joining again with the same mark can't destroy it in
    // between.
    CC_SAFE_RETAIN(mark);
    CC_SAFE_RELEASE(m_pMark);
    m_pMark = mark;
    if (m_pMark) m_pMark->setVisible(false);
    // The group is not retained: it already retains its tabs, and a retain in return would keep
    // both alive.
    m_pGroup = group;
    m_nTabId = id;
}

bool CCTabImageButton::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    return acceptsTouch(touch);  // the look changes only when the tap ends
}

void CCTabImageButton::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    // Asked again, since the finger may have left the tab, or the tab been disabled or hidden,
    // during the press.
    if (!isEnabled() || !isVisible() || !IsTouchInside(this, touch)) return;
    CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(kClickSound, false);
    // A tap on the selected tab still clicks but neither repaints nor activates it.
    if (m_bTabSelected) return;
    if (m_pGroup) {
        // The group is updated before activate, so the target already finds this tab's id in
        // GetCurrentId.
        m_pGroup->ShowSelected(this);
    } else {
        showActive();
    }
    activate();
}
