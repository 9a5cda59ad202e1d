#include "ui/overlay/CCReceiveLayer.h"

USING_NS_CC;

CCReceiveLayer* CCReceiveLayer::create() {
    CCReceiveLayer* layer = new CCReceiveLayer();
    if (layer->initWithColor(ccc4(0, 0, 0, 0))) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

CCReceiveLayer::CCReceiveLayer() { m_nTouchPriority = -128; }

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
    for (CCNode* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    const CCPoint p = convertTouchToNodeSpace(touch);
    const CCSize size = getContentSize();
    return CCRect(0, 0, size.width, size.height).containsPoint(p);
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
