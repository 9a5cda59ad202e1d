/*
 * Covers the screen with a dimmed veil, a turning wheel and a caption, and claims every touch that
 * reaches it. init builds the children, onEnter switches touches on, and the registration at the
 * busy priority makes the claim a swallowing one. The overlay goes when its owner removes it, or
 * when the timer set by RemoveAfter calls removeNow.
 */
#include "ui/overlay/CCLoadingShadowLayer.h"

#include "core/util/LayoutScale.h"
#include "ui/TouchPriority.h"

USING_NS_CC;

namespace {
const int kBusyPriority = TouchPriority::kBusy;
}

CCLoadingShadowLayer* CCLoadingShadowLayer::create() {
    return CreateAutoreleased(new CCLoadingShadowLayer(), [&](CCLoadingShadowLayer* layer) { return layer->init(); });
}

CCLoadingShadowLayer::CCLoadingShadowLayer() : m_pLabel(nullptr) {}

bool CCLoadingShadowLayer::init() {
    if (!CCLayer::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();

    CCLayerColor* dim = CCLayerColor::create(ccc4(0, 0, 0, 100));
    if (!dim) return false;
    addChild(dim);

    // A sheet without the wheel leaves the overlay without it rather than without the overlay.
    if (CCSprite* wheel = CCSprite::createWithSpriteFrameName("loading_loading.png")) {
        wheel->setScale(LayoutScale::Height());
        // The veil is window-sized and sits at the origin, so window coordinates serve for its
        // children too.
        wheel->setPosition(ccp(win.width * 0.5f, win.height * 0.5f));
        dim->addChild(wheel);
        wheel->runAction(CCRepeatForever::create(CCRotateBy::create(2.0f, 360)));
    }

    m_pLabel = CCLabelTTF::create("Loading...", "Arial-BoldMT", 26);
    if (m_pLabel) {
        m_pLabel->setPosition(ccp(win.width * 0.5f, win.height * 0.4f));
        addChild(m_pLabel);
        // Both axes use the width ratio against 960, which keeps the letters in proportion: a
        // 1440-wide window gives 1.5 and 1.5.
        m_pLabel->setScaleX(win.width / 960);
        m_pLabel->setScaleY(win.width / 960);
    }
    return true;
}

// Null text clears the caption. Without a label, when its creation failed in init, the call does
// nothing.
void CCLoadingShadowLayer::SetText(const char* text) {
    if (m_pLabel) m_pLabel->setString(text ? text : "");
}

// The timer belongs to this node, so an owner that removes the overlay earlier with clean-up
// cancels it as well.
void CCLoadingShadowLayer::RemoveAfter(float seconds) {
    scheduleOnce(schedule_selector(CCLoadingShadowLayer::removeNow), seconds);
}

void CCLoadingShadowLayer::removeNow(float dt) {
    (void)dt;
    removeFromParentAndCleanup(true);
}

void CCLoadingShadowLayer::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kBusyPriority, true);
}

bool CCLoadingShadowLayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    return true;
}

void CCLoadingShadowLayer::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}

void CCLoadingShadowLayer::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}

// Touches are on before the layer enters, so it registers ahead of its children.
void CCLoadingShadowLayer::onEnter() {
    setTouchEnabled(true);
    CCLayer::onEnter();
}

void CCLoadingShadowLayer::onExit() {
    CCLayer::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}
