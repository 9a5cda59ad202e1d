/*
 * Swallows the touches that begin inside a transparent layer's rectangle. Touches are switched on
 * before entering and off after leaving, so each stay on the stage registers anew at
 * m_nTouchPriority.
 */
#include "ui/overlay/CCReceiveLayer.h"

#include "ui/TouchPriority.h"
#include "ui/buttons/TouchAcceptance.h"

USING_NS_CC;

CCReceiveLayer* CCReceiveLayer::create() {
    return CreateAutoreleased(new CCReceiveLayer(), [&](CCReceiveLayer* layer) { return layer->initWithColor(ccc4(0, 0, 0, 0)); });
}

CCReceiveLayer::CCReceiveLayer() { m_nTouchPriority = TouchPriority::kScreen; }

void CCReceiveLayer::onEnter() {
    setTouchEnabled(true);
    CCLayerColor::onEnter();
}

void CCReceiveLayer::onExit() {
    CCLayerColor::onExit();
    setTouchEnabled(false);
}

void CCReceiveLayer::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
}

bool CCReceiveLayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    // A refused touch goes on to the delegates behind this one; a claimed one stops here, and the
    // empty handlers below drop the rest of it.
    return isVisible() && AncestorsAllowTouch(this, false) && IsTouchInside(this, touch);
}

void CCReceiveLayer::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}

void CCReceiveLayer::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}

void CCReceiveLayer::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}
