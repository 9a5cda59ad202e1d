/*
 * Adds a movement event to the callback button by routing all four events through m_moveCallbacks,
 * while beginTouch, endTouch and fire are reused from the base.
 */
#include "ui/buttons/CCImageButtonMOVE.h"

USING_NS_CC;

CCImageButtonMOVE* CCImageButtonMOVE::create(CCNode* normalSprite, CCNode* selectedSprite) {
    return CreateAutoreleased(new CCImageButtonMOVE(), [&](CCImageButtonMOVE* button) {
        if (!button->initWithNormalSprite(normalSprite, selectedSprite, nullptr, nullptr, nullptr)) return false;
        // The caller's own sprite is tinted in place, and only once initialisation has succeeded.
        tintSelected(selectedSprite);
        return true;
    });
}

// This hides the base method, which isn't virtual. Call it through this type, because the touch
// methods here read only m_moveCallbacks.
void CCImageButtonMOVE::SetCallback(int event, CCObject* target, SEL_MenuHandler handler) {
    if (event < kEventDown || event > kEventMoved) return;
    m_moveCallbacks[event].target = target;
    m_moveCallbacks[event].handler = handler;
}

bool CCImageButtonMOVE::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    CCLog("ccTouchBegan");
    if (!beginTouch(touch)) return false;
    fire(m_moveCallbacks[kEventDown]);
    return true;
}

void CCImageButtonMOVE::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    CCLog("ccTouchMoved");
    // Fires for each reported move, inside the button or not, and leaves the look alone.
    fire(m_moveCallbacks[kEventMoved]);
}

void CCImageButtonMOVE::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    CCLog("ccTouchEnded");
    fire(m_moveCallbacks[endTouch(touch) ? kEventClick : kEventReleasedOutside]);
}
