/*
 * Turns a menu item into an on/off switch that flips when the finger goes down on another node.
 * SetOn and ccTouchBegan follow the same order: store m_bOn, show() the matching picture, then
 * activate() the target, which can therefore already read the new state through IsOn().
 */
#include "ui/TouchPriority.h"
#include "ui/buttons/CCToggleButtonRect.h"

#include "ui/buttons/TouchAcceptance.h"

USING_NS_CC;

namespace {
const int kTogglePriority = TouchPriority::kScreen;
} // namespace

CCToggleButtonRect::CCToggleButtonRect() : m_nTouchPriority(kTogglePriority), m_bOn(false), m_pHitNode(nullptr) {}

CCToggleButtonRect::~CCToggleButtonRect() { CC_SAFE_RELEASE(m_pHitNode); }

CCToggleButtonRect* CCToggleButtonRect::create(const char* normalFile, const char* selectedFile, CCNode* hitNode,
                                               CCObject* target, SEL_MenuHandler selector) {
    if (!hitNode) return nullptr;
    CCToggleButtonRect* toggle = new CCToggleButtonRect();
    if (!toggle->initWithNormalImage(normalFile, selectedFile, nullptr, target, selector)) {
        // The hit node isn't retained yet, so the destructor finds a null m_pHitNode and releases
        // nothing.
        delete toggle;
        return nullptr;
    }
    hitNode->retain();
    toggle->m_pHitNode = hitNode;
    toggle->autorelease();
    return toggle;
}

void CCToggleButtonRect::show() {
    if (m_bOn) {
        selected();
    } else {
        unselected();
    }
}

void CCToggleButtonRect::SetOn(int flag) {
    m_bOn = flag == 1;
    show();
    // cocos2d-x calls the target only while the item is enabled; a disabled toggle just changes
    // its state and picture.
    activate();
}

void CCToggleButtonRect::onEnter() {
    CCToggleButton::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
}

void CCToggleButtonRect::onExit() {
    CCToggleButton::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

bool CCToggleButtonRect::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    // Visibility is asked of the toggle and its ancestors, not of the hit node: a hidden hit node
    // still takes touches.
    if (!isEnabled() || !isVisible() || !AncestorsAllowTouch(this, false)) return false;
    if (!IsTouchInside(m_pHitNode, touch)) return false;
    m_bOn = !m_bOn;
    show();
    activate();
    return true;
}

void CCToggleButtonRect::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}
