/*
 * Keeps a callback as a target and a member function pointer beside an enabled and a selected
 * flag, and calls it from activate with the item itself as the argument. The constructor leaves
 * the item disabled; only a successful initWithTarget enables it.
 */
#include "engine/menu/CCMenuItem.h"

NS_CC_BEGIN

CCMenuItem::CCMenuItem() : m_bSelected(false), m_bEnabled(false), m_pListener(nullptr), m_pfnSelector(nullptr) {}

CCMenuItem::~CCMenuItem() = default;

CCMenuItem* CCMenuItem::create() { return create(nullptr, nullptr); }

CCMenuItem* CCMenuItem::create(CCObject* target, SEL_MenuHandler selector) {
    return CreateAutoreleased(new CCMenuItem(), [&](CCMenuItem* item) { return item->initWithTarget(target, selector); });
}

bool CCMenuItem::initWithTarget(CCObject* target, SEL_MenuHandler selector) {
    if (!CCNodeRGBA::init()) return false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pListener = target;
    m_pfnSelector = selector;
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

CCRect CCMenuItem::rect() {
    // At position (100, 50) with size (40, 20) and the centre anchor, the origin is (100 - 20, 50
    // - 10) = (80, 40). Scale and rotation play no part.
    return CCRect(m_obPosition.x - m_obContentSize.width * m_obAnchorPoint.x,
                  m_obPosition.y - m_obContentSize.height * m_obAnchorPoint.y, m_obContentSize.width,
                  m_obContentSize.height);
}

void CCMenuItem::activate() {
    // An item without a target or a selector is inert, enabled or not.
    if (m_bEnabled && m_pListener && m_pfnSelector) (m_pListener->*m_pfnSelector)(this);
}

void CCMenuItem::selected() { m_bSelected = true; }

void CCMenuItem::unselected() { m_bSelected = false; }

void CCMenuItem::setEnabled(bool enabled) { m_bEnabled = enabled; }

void CCMenuItem::setTarget(CCObject* target, SEL_MenuHandler selector) {
    m_pListener = target;
    m_pfnSelector = selector;
}

NS_CC_END
