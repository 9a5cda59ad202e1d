/*
 * Holds menu items and turns a touch into the activation of the item it is released on. A touch
 * that begins on a visible, enabled item takes the menu from waiting to tracking; moves change the
 * selected item, and an end, a cancel or onExit brings it back to waiting. The selected item is a
 * plain pointer to a child, so the removal methods clear it before the child can go away. Items
 * enter through addChild, which turns other nodes away, and the align methods spread them around
 * the menu's origin.
 */
#include "engine/menu/CCMenu.h"

#include <cstdarg>

#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/touch/CCTouch.h"
#include "engine/touch/CCTouchDispatcher.h"

NS_CC_BEGIN

namespace {
const float kDefaultPadding = 5;
}

CCMenu::CCMenu() : m_bEnabled(false), m_eState(kCCMenuStateWaiting), m_pSelectedItem(nullptr) {}

CCMenu::~CCMenu() = default;

CCMenu* CCMenu::create() { return createWithArray(nullptr); }

CCMenu* CCMenu::create(CCMenuItem* item, ...) {
    CCArray* items = CCArray::create();
    va_list args;
    va_start(args, item);
    // The argument list must end with a null pointer, the only thing that stops this loop; a null
    // first item gives an empty menu.
    for (CCMenuItem* i = item; i; i = va_arg(args, CCMenuItem*)) items->addObject(i);
    va_end(args);
    return createWithArray(items);
}

CCMenu* CCMenu::createWithItem(CCMenuItem* item) { return create(item, nullptr); }

CCMenu* CCMenu::createWithArray(CCArray* items) {
    return CreateAutoreleased(new CCMenu(), [&](CCMenu* menu) { return menu->initWithArray(items); });
}

bool CCMenu::init() { return initWithArray(nullptr); }

bool CCMenu::initWithArray(CCArray* items) {
    if (!CCLayerRGBA::init()) return false;
    // registerWithTouchDispatcher reads the priority, so it is set before touch is enabled.
    setTouchPriority(kCCMenuHandlerPriority);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    m_bEnabled = true;

    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    // With the anchor ignored, the position places the menu's bottom left corner. In a 480 x 320
    // window that corner goes to (240, 160), so an item at (0, 0) appears in the middle of the
    // window.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setContentSize(size);
    setPosition(CCPoint(size.width / 2, size.height / 2));

    if (items) {
        int z = 0;
        for (CCObject* o : items->data()) {
            // z grows only for real items, so they get 0, 1, 2 and so on in array order, without
            // gaps.
            if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(o)) addChild(item, z++);
        }
    }
    m_pSelectedItem = nullptr;
    m_eState = kCCMenuStateWaiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCMenu::addChild(CCNode* child) { addChild(child, child ? child->getZOrder() : 0); }

void CCMenu::addChild(CCNode* child, int zOrder) { addChild(child, zOrder, child ? child->getTag() : kCCNodeTagInvalid); }

void CCMenu::addChild(CCNode* child, int zOrder, int tag) {
    // The cast also yields null for a null child, which is refused in the same way.
    if (!dynamic_cast<CCMenuItem*>(child)) {
        CCLog("a menu takes only menu items");
        return;
    }
    CCLayerRGBA::addChild(child, zOrder, tag);
}

void CCMenu::removeChild(CCNode* child, bool cleanup) {
    // The menu stays in the tracking state; a later move can select another item, and an end with
    // none selected just returns to waiting.
    if (child && child == m_pSelectedItem) m_pSelectedItem = nullptr;
    CCLayerRGBA::removeChild(child, cleanup);
}

void CCMenu::removeAllChildrenWithCleanup(bool cleanup) {
    m_pSelectedItem = nullptr;
    CCLayerRGBA::removeAllChildrenWithCleanup(cleanup);
}

void CCMenu::onExit() {
    // If the menu left the scene in mid-touch and stayed in tracking, ccTouchBegan would refuse
    // new touches after it came back.
    if (m_eState == kCCMenuStateTrackingTouch) {
        if (m_pSelectedItem) {
            m_pSelectedItem->unselected();
            m_pSelectedItem = nullptr;
        }
        m_eState = kCCMenuStateWaiting;
    }
    CCLayerRGBA::onExit();
}

void CCMenu::registerWithTouchDispatcher() {
    // The last argument makes the menu swallow the touches it claims, so targeted delegates after
    // it don't get them.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void CCMenu::setHandlerPriority(int newPriority) {
    m_nTouchPriority = newPriority;
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    // The dispatcher knows the menu only while it is running with touch enabled; otherwise the
    // stored value is used at the next registration.
    if (isRunning() && isTouchEnabled()) dispatcher->setPriority(newPriority, this);
}

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch) {
    const CCPoint location = touch->getLocation();
    if (!m_pChildren) return nullptr;
    // Where items overlap, the one earlier in the child list wins.
    for (CCObject* o : m_pChildren->data()) {
        CCMenuItem* item = dynamic_cast<CCMenuItem*>(o);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const CCPoint local = item->convertToNodeSpace(location);
        CCRect r = item->rect();
        // The touch is already in the item's own space, where its box starts at (0, 0), so only
        // the size of rect() is used.
        r.origin = CCPointZero;
        if (r.containsPoint(local)) return item;
    }
    return nullptr;
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    // The state check also turns away a second finger while the first is being tracked.
    if (m_eState != kCCMenuStateWaiting || !m_bVisible || !m_bEnabled) return false;
    // The visible flag belongs to each node alone, so a menu under a hidden ancestor has to look
    // up the parent chain.
    for (CCNode* c = m_pParent; c; c = c->getParent()) {
        if (!c->isVisible()) return false;
    }
    m_pSelectedItem = itemForTouch(touch);
    if (!m_pSelectedItem) return false;
    m_eState = kCCMenuStateTrackingTouch;
    m_pSelectedItem->selected();
    return true;
}

void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (m_eState != kCCMenuStateTrackingTouch) return;
    // Null once the touch slides off the items: the old one is unselected, but tracking goes on,
    // so sliding back selects again.
    CCMenuItem* current = itemForTouch(touch);
    if (current == m_pSelectedItem) return;
    if (m_pSelectedItem) m_pSelectedItem->unselected();
    m_pSelectedItem = current;
    if (m_pSelectedItem) m_pSelectedItem->selected();
}

void CCMenu::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (m_eState != kCCMenuStateTrackingTouch) return;
    CCMenuItem* item = m_pSelectedItem;
    // Reset before the item's callbacks run, so that if they take the menu out of the scene,
    // onExit finds nothing left to undo.
    m_pSelectedItem = nullptr;
    m_eState = kCCMenuStateWaiting;
    if (!item) return;
    // The item may remove itself, or the menu, when activated.
    item->retain();
    item->unselected();
    // Tested again at the release point, since the touch may have left the item without a move, or
    // the item may have been disabled meanwhile.
    if (itemForTouch(touch) == item) item->activate();
    // After activate() only the retained item is used, because the menu itself may be gone.
    item->release();
}

void CCMenu::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    if (m_eState != kCCMenuStateTrackingTouch) return;
    if (m_pSelectedItem) m_pSelectedItem->unselected();
    m_pSelectedItem = nullptr;
    m_eState = kCCMenuStateWaiting;
}

void CCMenu::alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }

void CCMenu::alignItemsVerticallyWithPadding(float padding) {
    if (!m_pChildren || m_pChildren->count() == 0) return;
    // Starts at -padding because the loop adds one padding too many. Heights 40 and 60 with
    // padding 5 give 105, so y starts at 52.5 and the items land at 32.5 and -22.5, first item on
    // top.
    float height = -padding;
    for (CCObject* o : m_pChildren->data()) {
        CCNode* child = static_cast<CCNode*>(o);
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height / 2.0f;
    for (CCObject* o : m_pChildren->data()) {
        CCNode* child = static_cast<CCNode*>(o);
        const float h = child->getContentSize().height * child->getScaleY();
        // The position is the middle of the item's slot, which suits items anchored at their
        // centre.
        child->setPosition(CCPoint(0, y - h / 2.0f));
        y -= h + padding;
    }
}

void CCMenu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }

void CCMenu::alignItemsHorizontallyWithPadding(float padding) {
    if (!m_pChildren || m_pChildren->count() == 0) return;
    float width = -padding;
    for (CCObject* o : m_pChildren->data()) {
        CCNode* child = static_cast<CCNode*>(o);
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    // Widths 50 and 30 with padding 5 give 85, so x starts at -42.5 and the items land at -17.5
    // and 27.5, first item on the left.
    float x = -width / 2.0f;
    for (CCObject* o : m_pChildren->data()) {
        CCNode* child = static_cast<CCNode*>(o);
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(CCPoint(x + w / 2.0f, 0));
        x += w + padding;
    }
}

NS_CC_END
