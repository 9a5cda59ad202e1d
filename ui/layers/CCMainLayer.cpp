#include "ui/layers/CCMainLayer.h"

USING_NS_CC;

CCMainLayer* CCMainLayer::create() {
    return CreateAutoreleased(new CCMainLayer(), [&](CCMainLayer* layer) { return layer->CCLayer::init(); });
}

CCMainLayer::CCMainLayer() : m_bChildTouchEnabled(true) {}

void CCMainLayer::OnChildClosed(int childId) { (void)childId; }

void CCMainLayer::ClosePopup(CCNode* popup) {
    if (!popup) return;
    // The opener may take the popup off the stage itself when told, letting go of its last
    // reference before the removal below.
    popup->retain();
    if (CCMainLayer* parent = dynamic_cast<CCMainLayer*>(popup->getParent())) {
        parent->OnChildClosed(static_cast<int>(popup->m_uID));
    }
    popup->removeFromParentAndCleanup(true);
    popup->release();
}
