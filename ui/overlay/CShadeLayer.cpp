/*
 * Swallows every touch that reaches it and calls the subclass's handler, if set, as the touch
 * begins.
 */
#include "ui/overlay/CShadeLayer.h"

#include "ui/TouchPriority.h"

USING_NS_CC;

namespace {
const int kShadePriority = TouchPriority::kScreen;
}

CShadeLayer::CShadeLayer() : m_pTouchTarget(nullptr), m_pTouchHandler(nullptr) {}

void CShadeLayer::onEnter() {
    CCLayer::onEnter();
    // The layer is running by now, so this registers it at once, behind its children's own
    // registrations in time.
    setTouchEnabled(true);
}

void CShadeLayer::onExit() {
    CCLayer::onExit();
    // Clears the flag for the next entry: left on, it would make CCLayer::onEnter register the
    // shade before its children.
    setTouchEnabled(false);
}

void CShadeLayer::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kShadePriority, true);
    // Also a standard delegate, as every layer; it gets nothing since the shade swallows all.
    CCLayer::registerWithTouchDispatcher();
}

bool CShadeLayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    if (m_pTouchTarget && m_pTouchHandler) (m_pTouchTarget->*m_pTouchHandler)(this);
    return true;
}

void CShadeLayer::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}

void CShadeLayer::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}
