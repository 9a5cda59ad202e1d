/*
 * Runs a full-screen page's life: init puts up a busy overlay and schedules the building of the
 * contents, and a second timer takes the overlay away. Entering and leaving the stage keep the
 * page's id on the back-key stack, which decides whether keyBackClicked may close it.
 */
#include "ui/layers/CCInterfaceBaseLayer.h"

#include "ui/keypad/CCKeyPadVectorNode.h"
#include "ui/layers/BackKey.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/TouchPriority.h"

USING_NS_CC;

namespace {
const int kPagePriority = TouchPriority::kScreen;
const float kBuildDelay = 0.01f;
}

CCInterfaceBaseLayer::CCInterfaceBaseLayer() : m_pLoadingLayer(nullptr) { m_nTouchPriority = kPagePriority; }

bool CCInterfaceBaseLayer::init() {
    const bool ok = CCLayer::init();
    if (ok) {
        // Without an overlay the page is still built; removeLoadingLayer then finds null and
        // returns.
        m_pLoadingLayer = CCLoadingShadowLayer::create();
        if (m_pLoadingLayer) {
            m_pLoadingLayer->SetText("");
            addChild(m_pLoadingLayer);
        }
        // Same delay, scheduled in this order: both fire in one tick, the build first, so the
        // overlay goes only once the contents are there.
        schedule(schedule_selector(CCInterfaceBaseLayer::buildOnce), 0, 0, kBuildDelay);
        schedule(schedule_selector(CCInterfaceBaseLayer::removeLoadingLayer), 0, 0, kBuildDelay);
    }
    setTouchEnabled(true);
    return ok;
}

void CCInterfaceBaseLayer::InitUI() {}

void CCInterfaceBaseLayer::buildOnce(float dt) {
    (void)dt;
    InitUI();
}

void CCInterfaceBaseLayer::removeLoadingLayer(float dt) {
    (void)dt;
    if (!m_pLoadingLayer) return;
    CCLoadingShadowLayer* overlay = m_pLoadingLayer;
    m_pLoadingLayer = nullptr;
    removeChild(overlay, true);
}

void CCInterfaceBaseLayer::onEnter() {
    // Pushed before the children enter, so a child screen that pushes its own id lands on top and
    // gets the back key first.
    CCKeyPadVectorNode::GetInstance()->Push(static_cast<int>(m_uID));
    CCLayer::onEnter();
    setKeypadEnabled(true);
}

void CCInterfaceBaseLayer::onExit() {
    CCLayer::onExit();
    setKeypadEnabled(false);
    CCKeyPadVectorNode::GetInstance()->Pop(static_cast<int>(m_uID));
}

void CCInterfaceBaseLayer::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
}

bool CCInterfaceBaseLayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    // A hidden page declines the touch, so it passes on to whatever lies below.
    return isVisible();
}

void CCInterfaceBaseLayer::keyBackClicked() {
    HandleBackKey(this, [this] { ClosePopup(this); });
}

void CCInterfaceBaseLayer::keyMenuClicked() {}
