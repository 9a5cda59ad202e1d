/*
 * Turns a card byte into a sprite with a dark overlay that is switched on and off. init picks the
 * frame by the byte and fails, making create return null, when there is none. The overlay is a
 * child, so it moves and scales with the card.
 */
#include "table/cards/CPokerCard.h"

#include "table/cards/CardFace.h"

USING_NS_CC;

namespace {
const float kRaiseDistance = 150.0f * 0.2f;
const GLubyte kMaskOpacity = 100;
}

CPokerCard* CPokerCard::create(uint8_t card) {
    return CreateAutoreleased(new CPokerCard(), [&](CPokerCard* pokerCard) { return pokerCard->init(card); });
}

CPokerCard::~CPokerCard() = default;

bool CPokerCard::init(uint8_t card) {
    m_card = card;
    // The sort key starts as the card byte until SetSortKey replaces it.
    m_sortKey = card;
    m_raised = 0;
    const std::string frame = GetFrameName();
    if (frame.empty() || !initWithSpriteFrameName(frame.c_str())) {
        return false;
    }
    const CCSize size = getContentSize();
    m_mask = CCLayerColor::create(ccc4(0, 0, 0, kMaskOpacity), size.width, size.height);
    if (!m_mask) {
        return false;
    }
    m_mask->ignoreAnchorPointForPosition(false);
    m_mask->setAnchorPoint(CCPointZero);
    m_mask->setPosition(CCPointZero);
    m_mask->setVisible(false);
    addChild(m_mask);
    return true;
}

std::string CPokerCard::GetFrameName() const { return GetCardFrameName(m_card); }

bool CPokerCard::SetRaised(uint8_t flag) {
    if (flag == m_raised) {
        return false;
    }
    m_raised = flag;
    // At a vertical scale of 0.5 the step is 15 points. Raising and lowering each use the scale of
    // the moment, so it must not change in between or the card won't return to its old height.
    const float step = kRaiseDistance * getScaleY();
    setPositionY(getPositionY() + (flag == 1 ? step : -step));
    return true;
}

void CPokerCard::ShowMask() {
    if (m_mask) m_mask->setVisible(true);
}

void CPokerCard::HideMask() {
    if (m_mask) m_mask->setVisible(false);
}

bool CPokerCard::IsMaskShown() const { return m_mask && m_mask->isVisible(); }

bool CPokerCard::ContainsPoint(const CCPoint& worldPoint) {
    // In the card's own space its position, scale and raise are already accounted for.
    const CCPoint local = convertToNodeSpace(worldPoint);
    const CCSize size = getContentSize();
    return CCRect(0, 0, size.width, size.height).containsPoint(local);
}

void CPokerCard::RemoveSelf() {
    removeFromParentAndCleanup(false);
    // Must come last: it may delete the card, so no member may be used after it. It needs the
    // holder's earlier retain.
    release();
}
