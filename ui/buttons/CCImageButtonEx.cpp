/*
 * Replaces the single target of the base button with a table of three callbacks, indexed by event
 * number. beginTouch and endTouch hold the test and the change of look without firing anything, so
 * that a subclass can combine them with its own table. Neither touch method calls the base
 * version, which is what keeps the vibration, sound and activate out.
 */
#include "ui/buttons/CCImageButtonEx.h"

#include "ui/buttons/TouchAcceptance.h"

USING_NS_CC;

namespace {
bool missing(const char* name) { return !name || !*name; }
}

CCImageButtonEx* CCImageButtonEx::create(const char* normalFile, const char* selectedFile, const char* disabledFile) {
    if (missing(normalFile)) return nullptr;
    CCSprite* normal = CCSprite::create(normalFile);
    CCSprite* selected = CCSprite::create(missing(selectedFile) ? normalFile : selectedFile);
    // A disabled look made from the normal picture isn't tinted, so such a button looks the same
    // when disabled.
    CCSprite* disabled = CCSprite::create(missing(disabledFile) ? normalFile : disabledFile);
    if (!normal || !selected || !disabled) return nullptr;
    if (missing(selectedFile)) tintSelected(selected);
    return CreateAutoreleased(new CCImageButtonEx(), [&](CCImageButtonEx* button) { return button->initWithNormalSprite(normal, selected, disabled, nullptr, nullptr); });
}

void CCImageButtonEx::SetCallback(int event, CCObject* target, SEL_MenuHandler handler) {
    if (event < kEventDown || event > kEventClick) return;
    m_callbacks[event].target = target;
    m_callbacks[event].handler = handler;
}

void CCImageButtonEx::fire(const Callback& entry) {
    if (entry.target && entry.handler) (entry.target->*entry.handler)(this);
}

bool CCImageButtonEx::beginTouch(CCTouch* touch) {
    if (!acceptsTouch(touch)) return false;
    selected();
    return true;
}

bool CCImageButtonEx::endTouch(CCTouch* touch) {
    unselected();
    return IsTouchInside(this, touch);
}

bool CCImageButtonEx::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!beginTouch(touch)) return false;
    fire(m_callbacks[kEventDown]);
    return true;
}

void CCImageButtonEx::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    // endTouch runs first, as part of choosing the index, so the handler already finds the normal
    // look.
    fire(m_callbacks[endTouch(touch) ? kEventClick : kEventReleasedOutside]);
}
