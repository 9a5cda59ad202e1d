/*
 * Carries a list row's touch from press to release. A press inside a shown row is claimed and
 * tints it; the release clears the tint and runs the row handler if the finger is still inside.
 * The row is registered for touches from onEnter to onExit.
 */
#include "ui/widgets/CCListBoxItem.h"

#include "ui/widgets/CCListBox.h"

USING_NS_CC;

namespace {
const GLubyte kPressedOpacity = 100;
}

CCListBoxItem::CCListBoxItem() : m_nIndex(0), m_pRowTarget(nullptr), m_pRowHandler(nullptr) {}

CCListBoxItem* CCListBoxItem::create() {
    CCListBoxItem* item = new CCListBoxItem();
    if (!item->initWithColor(ccc4(0, 0, 0, 0))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

void CCListBoxItem::SetRowCallback(CCObject* target, SEL_CallFuncO handler) {
    m_pRowTarget = target;
    m_pRowHandler = handler;
}

void CCListBoxItem::onEnter() {
    // With swallowing on, a press claimed by a row goes no further, so the box behind it isn't
    // asked.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, CCListBox::kTouchPriority, true);
    CCLayerColor::onEnter();
    // The list box places rows by their top edge.
    setAnchorPoint(ccp(0, 1));
    // A layer ignores its anchor by default; without this the top-left anchor wouldn't affect the
    // position.
    ignoreAnchorPointForPosition(false);
}

void CCListBoxItem::onExit() {
    CCLayerColor::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

bool CCListBoxItem::containsTouch(CCTouch* touch) {
    const CCSize& size = getContentSize();
    return CCRect(0, 0, size.width, size.height).containsPoint(convertTouchToNodeSpace(touch));
}

bool CCListBoxItem::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    CCNode* list = getParent();
    // A hidden parent doesn't clear a row's own visible flag, so the list must be asked too, or
    // rows of a closed list would take taps.
    if (!isVisible() || !list || !list->isVisible()) return false;
    if (!containsTouch(touch)) return false;
    setColor(ccBLACK);
    setOpacity(kPressedOpacity);
    return true;
}

void CCListBoxItem::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    setOpacity(0);
    if (containsTouch(touch) && m_pRowTarget && m_pRowHandler) (m_pRowTarget->*m_pRowHandler)(this);
}
