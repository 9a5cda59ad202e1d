#include "ui/layers/CCInterfaceFrameLayer.h"

#include "ui/buttons/TouchAcceptance.h"
#include "ui/keypad/CCKeyPadVectorNode.h"
#include "ui/layers/BackKey.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/TouchPriority.h"

USING_NS_CC;

namespace {
const int kDialogPriority = TouchPriority::kScreen;
const GLubyte kVeilOpacity = 150;
}

CCInterfaceFrameLayer::CCInterfaceFrameLayer() : m_pFrameNode(nullptr), m_bSwallowTouches(false) {}

bool CCInterfaceFrameLayer::init() {
    const bool ok = CCLayerColor::init();
    if (ok) {
        m_pFrameNode = nullptr;
        setColor(ccc3(0, 0, 0));
        setOpacity(kVeilOpacity);
    }
    m_nTouchPriority = kDialogPriority;
    m_bSwallowTouches = true;
    return ok;
}

void CCInterfaceFrameLayer::enterStage(int priority, bool swallows) {
    CCKeyPadVectorNode::GetInstance()->Push(static_cast<int>(m_uID));
    // Before the children enter, so that their own delegates, registered later at the same
    // priority, are asked first.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, priority, swallows);
    CCLayer::onEnter();
    setKeypadEnabled(true);
}

void CCInterfaceFrameLayer::onEnter() { enterStage(m_nTouchPriority, m_bSwallowTouches); }

void CCInterfaceFrameLayer::onExit() {
    CCLayer::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    setKeypadEnabled(false);
    CCKeyPadVectorNode::GetInstance()->Pop(static_cast<int>(m_uID));
}

void CCInterfaceFrameLayer::registerWithTouchDispatcher() {}

bool CCInterfaceFrameLayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!isVisible()) return false;
    if (!m_pFrameNode) return true;
    if (IsTouchInside(m_pFrameNode, touch)) return true;
    // The dispatcher holds the dialog until the dispatch is over, so the claim stays valid.
    CCMainLayer::ClosePopup(this);
    return true;
}

void CCInterfaceFrameLayer::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}

void CCInterfaceFrameLayer::keyBackClicked() {
    HandleBackKey(this, [this] {
        // A parent of another kind keeps the dialog open, but the press is used up all the same.
        CCNode* parent = getParent();
        if (!parent || dynamic_cast<CCMainLayer*>(parent)) CCMainLayer::ClosePopup(this);
    });
}

void CCInterfaceFrameLayer::keyMenuClicked() {}
