// The deal animation: card backs fly from a deck at the window centre to the seats, one every
// 1/32 s for 48 cards, starting at chair 0. 100/10 or a new deal stops a running one; the deck is
// made again for every deal, since the last card of a deal takes it out of the card layer.
#include "core/CGlobalData.h"
#include "table/cards/CPokerCard.h"
#include "table/game/CZorVanGame.h"
#include "table/seat/CZorVanPlayer.h"

using namespace cocos2d;

namespace {
constexpr float kDealCardScale = 0.8f;
}  // namespace

void CZorVanGame::RemoveDeck() {
    if (!m_pDeck) return;
    m_pDeck->removeFromParentAndCleanup(true);
    m_pDeck = nullptr;
}

void CZorVanGame::PlayDealAnimation() {
    StopDealAnimation();
    m_nextDealSeat = 0;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        CZorVanPlayer* player = m_pPlayers[seat];
        if (!player) continue;
        player->SetCardCount(0);
        player->SetHand(nullptr, 0);
        if (player->GetChair() == 0) m_nextDealSeat = static_cast<uint8_t>(seat);
    }
    const float s = CGlobalData::GetInstance()->GetHeightScale();
    if (m_pDeck) {
        m_pDeck->setVisible(true);
    } else if ((m_pDeck = CPokerCard::create(kCardBack)) != nullptr) {
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        m_deckPosition = ccp(win.width / 2, win.height / 2);
        m_pDeck->setPosition(m_deckPosition);
        m_pDeck->setScale(kDealCardScale * s);
        m_pCardLayer->addChild(m_pDeck);
    }
    m_dealRunning = 1;
    m_cardsDealt = 0;
    m_flyingCards.reserve(kDealCards);
    PlayEffectUnlessMuted("zorvan_send_card.mp3");
    schedule(schedule_selector(CZorVanGame::OnDealTick), kDealInterval, kDealCards, 0);
}

void CZorVanGame::OnDealTick(float) {
    if (!m_dealRunning || m_cardsDealt >= kDealCards) return;
    const uint8_t seat = m_nextDealSeat;
    if (CZorVanPlayer* player = GetPlayer(seat)) {
        if (CPokerCard* card = CPokerCard::create(kCardBack)) {
            const float s = CGlobalData::GetInstance()->GetHeightScale();
            card->setPosition(m_deckPosition);
            card->setScale(kDealCardScale * s);
            const CCPoint target = seat == 0 ? player->GetHandPosition() : player->GetHeadPosition();
            // The seat travels in the callback's data pointer.
            void* data = reinterpret_cast<void*>(static_cast<uintptr_t>(seat));
            card->runAction(CCSequence::create(
                CCMoveTo::create(kDealFlight, target),
                CCCallFuncND::create(this, callfuncND_selector(CZorVanGame::OnDealCardArrived), data), nullptr));
            m_pCardLayer->addChild(card);
            card->retain();  // the flying list's reference
            m_flyingCards.push_back(card);
        }
    }
    m_nextDealSeat = static_cast<uint8_t>((m_nextDealSeat + 1) % kSeatCount);
    if (++m_cardsDealt >= kDealCards) RemoveDeck();
}

void CZorVanGame::OnDealCardArrived(CCNode* card, void* localSeat) {
    if (card) card->setVisible(false);
    if (!m_dealRunning) return;
    const int seat = static_cast<int>(reinterpret_cast<uintptr_t>(localSeat));
    if (CZorVanPlayer* player = GetPlayer(seat)) player->AddDealtCard(kCardBack);
}

void CZorVanGame::StopDealAnimation() {
    if (!m_dealRunning) return;
    m_dealRunning = 0;
    unschedule(schedule_selector(CZorVanGame::OnDealTick));
    RemoveDeck();
    for (CPokerCard* card : m_flyingCards) {
        card->stopAllActions();
        card->removeFromParentAndCleanup(true);
        card->release();
    }
    m_flyingCards.clear();
}
