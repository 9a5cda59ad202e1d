// My hand's touches, the pass, hint and play buttons and the auto-play mask.
#include <algorithm>
#include <cmath>

#include "core/CGlobalData.h"
#include "core/util/LayoutScale.h"
#include "table/cards/CPokerCard.h"
#include "table/cards/CardRules.h"
#include "table/game/CZorVanGame.h"
#include "table/game/GameRequests.h"
#include "table/game/TableMessages.h"
#include "table/input/CRobotMaskingLayer.h"
#include "table/seat/CZorVanHead.h"
#include "table/seat/CZorVanPlayer.h"
#include "table/seat/HintCycle.h"
#include "ui/buttons/CCImageButton.h"

using namespace cocos2d;

namespace {
bool Contains(const std::vector<CPokerCard*>& cards, const CPokerCard* card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}
}  // namespace

long CZorVanPlayer::NowSeconds() {
    cc_timeval now;
    CCTime::gettimeofdayCocos2d(&now, nullptr);
    return now.tv_sec;
}

// Searches from the end of the hand, so where neighbouring cards overlap the later one wins. Cards
// in m_dragged are not searched.
CPokerCard* CZorVanPlayer::CardAt(const CCPoint& point) const {
    for (auto it = m_hand.rbegin(); it != m_hand.rend(); ++it) {
        if ((*it)->ContainsPoint(point)) return *it;
    }
    return nullptr;
}

// --- touches ---

bool CZorVanPlayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (m_cardTouch != 1) return false;
    const CCPoint point = touch->getLocation();
    if (CPokerCard* card = CardAt(point)) {
        card->ShowMask();
        // Both ends of the sweep start at the same point, so a tap without movement reaches
        // CollectSweptCards with equal x values and picks a single card.
        m_touchStart = m_touchPoint = point;
        return true;
    }
    // Two taps beside the cards within one clock second put every card back.
    const long now = NowSeconds();
    // The clock counts whole seconds: taps at 10.1 and 10.8 both read 10 and lower the cards,
    // while taps at 10.9 and 11.1 read 10 and 11 and only restart the wait.
    if (now - m_lastTapTime < 1) {
        LowerAllCards();
    } else {
        m_lastTapTime = now;
    }
    return false;
}

// A touch is a sweep while the finger is over cards and becomes a drag the first time it is over
// none. The change is one way: m_dragMode stays 1 until the touch ends or is cancelled.
void CZorVanPlayer::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)event;
    const CCPoint point = touch->getLocation();
    if (m_dragMode == 1) {
        LayoutDraggedCards(point, false);
    } else if (!CardAt(point)) {
        // m_touchPoint is not moved here, so PickUpCards collects the sweep up to the last point
        // that still lay on a card.
        m_dragMode = 1;
        PickUpCards(point);
    } else {
        HideAllMasks();
        m_touchPoint = point;
        for (CPokerCard* card : CollectSweptCards()) card->ShowMask();
    }
}

void CZorVanPlayer::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (m_dragMode == 1) {
        m_dragMode = 0;
        PlayBySwipe(touch->getLocation());
        return;
    }
    HideAllMasks();
    for (CPokerCard* card : CollectSweptCards()) card->SetRaised(card->IsRaised() ? 0 : 1);
    UpdatePushButton();
}

void CZorVanPlayer::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    // A lost touch changes nothing, but picked-up cards must not stay off the hand.
    HideAllMasks();
    if (m_dragMode == 1) {
        m_dragMode = 0;
        MergeDraggedCards();
    }
}

// Probes CardAt along a horizontal line at the height of the first touch, so the finger's vertical
// movement does not change the result. Returns each card once, and nothing when the line meets no
// card.
std::vector<CPokerCard*> CZorVanPlayer::CollectSweptCards() {
    std::vector<CPokerCard*> swept;
    auto add = [&](float x) {
        CPokerCard* card = CardAt(ccp(x, m_touchStart.y));
        if (card && !Contains(swept, card)) swept.push_back(card);
    };
    if (m_touchStart.x != m_touchPoint.x) {
        const float lo = std::min(m_touchStart.x, m_touchPoint.x);
        const float hi = std::max(m_touchStart.x, m_touchPoint.x);
        // In a small window the step would round to 0 and the walk would never end.
        const int step = std::max(1, static_cast<int>(std::floor(kSweepStep * LayoutScale::Height())));
        for (int x = static_cast<int>(hi); x >= lo; x -= step) add(static_cast<float>(x));
        // The walk can step over the left end: from 130 to 100 in steps of 20 it probes 130 and
        // 110, then stops at 90, so 100 is probed separately.
        add(lo);
    } else {
        add(m_touchStart.x);
    }
    // Hand order, whichever way the finger went.
    std::vector<CPokerCard*> ordered;
    for (CPokerCard* card : m_hand) {
        if (Contains(swept, card)) ordered.push_back(card);
    }
    return ordered;
}

void CZorVanPlayer::HideAllMasks() {
    for (CPokerCard* card : m_hand) card->HideMask();
    for (CPokerCard* card : m_dragged) card->HideMask();
}

// Moves the chosen cards from m_hand to m_dragged. If cards are already raised, they are the
// choice and only the card under the first touch may join them; otherwise the sweep decides.
void CZorVanPlayer::PickUpCards(const CCPoint& point) {
    HideAllMasks();
    std::vector<CPokerCard*> picked = GetRaisedCardPointers();
    if (picked.empty()) {
        picked = CollectSweptCards();
    } else if (CPokerCard* start = CardAt(m_touchStart)) {
        if (!Contains(picked, start)) picked.push_back(start);
    }
    for (CPokerCard* card : picked) card->SetRaised(1);
    // The button is judged while the picked cards are still in m_hand and raised. Between the
    // erase below and the push into m_dragged, GetRaisedCards would miss them.
    UpdatePushButton();
    SortCards(picked, kSortByCard);
    m_hand.erase(std::remove_if(m_hand.begin(), m_hand.end(),
                                [&](CPokerCard* card) { return Contains(picked, card); }),
                 m_hand.end());
    SortCards(m_hand, kSortByCard);
    LayoutHand();
    const float scale = kPlayedScale * LayoutScale::Height();
    for (CPokerCard* card : picked) {
        card->setScale(scale);
        m_dragged.push_back(card);
    }
    LayoutDraggedCards(point, true);
}

// Centres the row on the finger. With w 100, d 30 and three cards the row is 160 wide, so x0 is
// point.x - 80 + 50 and the cards stand at -30, 0 and +30 from the finger.
void CZorVanPlayer::LayoutDraggedCards(const CCPoint& point, bool reAdd) {
    if (m_dragged.empty()) return;
    const float c = m_dragged.front()->getScaleY();
    const float w = kCardWidth * c;
    const float d = kCardSpacing * c;
    const size_t n = m_dragged.size();
    const float x0 = point.x - (w + d * (n - 1)) / 2 + w / 2;
    for (size_t i = 0; i < n; ++i) {
        CPokerCard* card = m_dragged[i];
        card->setPosition(ccp(x0 + d * i, point.y));
        if (reAdd) {
            // Adding a card again puts it last in arrival order, so the row is drawn in its own
            // order above siblings of the same z order. Passing false keeps the card's actions.
            removeChild(card, false);
            addChild(card);
        }
    }
}

void CZorVanPlayer::MergeDraggedCards() {
    if (m_dragged.empty()) return;
    ReturnDraggedCards();
    SortCards(m_hand, kSortByCard);
    LayoutHand();
}

void CZorVanPlayer::PlayBySwipe(const CCPoint& point) {
    // The cards go back before anything is decided, so the hand is whole whether the play is sent,
    // refused or dropped.
    MergeDraggedCards();
    // A release at or below the line leaves the cards raised in the hand.
    if (point.y <= kPlayLine * LayoutScale::Height() || m_myTurn != 1) return;
    if (IsPlayable(GetRaisedCards())) {
        OnPush(nullptr);
    } else {
        ShowPushError();
    }
}

// --- the selection ---

std::vector<uint8_t> CZorVanPlayer::GetRaisedCards() const {
    std::vector<uint8_t> cards;
    for (CPokerCard* card : m_hand) {
        if (card->IsRaised()) cards.push_back(card->GetCard());
    }
    // PickUpCards took these out of m_hand, so no card counts twice, and each counts as chosen
    // whatever its raised flag.
    for (CPokerCard* card : m_dragged) cards.push_back(card->GetCard());
    return cards;
}

std::vector<CPokerCard*> CZorVanPlayer::GetRaisedCardPointers() const {
    std::vector<CPokerCard*> cards;
    for (CPokerCard* card : m_hand) {
        if (card->IsRaised()) cards.push_back(card);
    }
    return cards;
}

// Only raises: cards already up stay up and the play button is not refreshed, so OnTip lowers the
// hand before and updates the button after. A byte not in the hand is passed over.
void CZorVanPlayer::RaiseCardsByBytes(const uint8_t* cards, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        auto it = std::find_if(m_hand.begin(), m_hand.end(),
                               [&](CPokerCard* card) { return card->GetCard() == cards[i]; });
        if (it != m_hand.end()) (*it)->SetRaised(1);
    }
}

void CZorVanPlayer::LowerAllCards() {
    for (CPokerCard* card : m_hand) card->SetRaised(0);
    UpdatePushButton();
}

bool CZorVanPlayer::IsPlayable(const std::vector<uint8_t>& cards) const {
    const CardCombo play = ClassifyCards(static_cast<uint8_t>(m_info.Chair), cards);
    if (play.type == kComboNone) return false;
    if (m_mustLead) return true;
    if (!m_pGame) return false;
    return CanBeat(m_pGame->GetLastPlay(), play, m_pGame->IsBombRoom()) == 1;
}

// --- the play buttons ---

void CZorVanPlayer::UpdatePushButton() {
    if (m_myTurn != 1 || !m_pPlayButton) return;
    const std::vector<uint8_t> raised = GetRaisedCards();
    m_pPlayButton->setEnabled(!raised.empty() && IsPlayable(raised));
}

void CZorVanPlayer::OnPass(CCObject* sender) {
    (void)sender;
    if (!IsMine()) return;
    const std::vector<uint8_t> body = gamerequest::Pass();
    CGlobalData::GetInstance()->SendMsg(tablemsg::kMainGame, tablemsg::kSubPlay, body.data(),
                                        static_cast<int>(body.size()));
}

// Sends the chosen cards and leaves the hand as it is. The rules are not checked here: PlayBySwipe
// does that before calling, and UpdatePushButton disables the button for an unplayable choice.
void CZorVanPlayer::OnPush(CCObject* sender) {
    (void)sender;
    if (!IsMine()) return;
    const std::vector<uint8_t> cards = GetRaisedCards();
    if (cards.empty()) return;
    const std::vector<uint8_t> body = gamerequest::Play(cards);
    if (body.empty()) return;
    CGlobalData::GetInstance()->SendMsg(tablemsg::kMainGame, tablemsg::kSubPlay, body.data(),
                                        static_cast<int>(body.size()));
}

void CZorVanPlayer::OnTip(CCObject* sender) {
    (void)sender;
    if (!IsMine()) return;
    // Only the hand row counts: cards held by a drag are not offered.
    std::vector<uint8_t> hand;
    hand.reserve(m_hand.size());
    for (CPokerCard* card : m_hand) hand.push_back(card->GetCard());
    const CardAnalysis analysis =
        AnalyseCards(static_cast<uint8_t>(m_info.Chair), hand.data(), static_cast<uint8_t>(hand.size()));
    const CardCombo last = m_pGame ? m_pGame->GetLastPlay() : CardCombo();
    const int bomb = m_pGame ? m_pGame->IsBombRoom() : 0;
    const CardCombo hint = NextHint(m_previousHint, last, analysis, bomb);
    if (hint.type == kComboNone) {
        OnPass(nullptr);
        return;
    }
    m_previousHint = hint;
    // A pick never holds more cards than the hand.
    std::vector<uint8_t> picked(std::max<size_t>(hand.size(), 1));
    const size_t n = PickComboCards(hand.data(), hand.size(), m_previousHint, picked.data(), picked.size());
    LowerAllCards();
    RaiseCardsByBytes(picked.data(), n);
    UpdatePushButton();
}

void CZorVanPlayer::ResetHint() {
    m_previousHint = CardCombo();
    m_previousHint.chair = static_cast<uint8_t>(m_info.Chair);
}

void CZorVanPlayer::ShowPushError() {
    // While an error is on screen another adds nothing and does not restart its time.
    if (m_pPushError) return;
    m_pPushError = CCSprite::create("zorvan_pusherror_text.png");
    if (!m_pPushError) return;
    m_pushErrorTime = NowSeconds();
    const float s = LayoutScale::Height();
    m_pPushError->setAnchorPoint(ccp(0.5f, 0));
    m_pPushError->setScale(s);
    m_pPushError->setPosition(ccp(CCDirector::sharedDirector()->getWinSize().width / 2, s));
    addChild(m_pPushError);
}

// --- auto-play ---

void CZorVanPlayer::SetAutoPlay(uint8_t flag) {
    // The head gets the flag for any seat; the mask follows only for my own, and any value but 1
    // hides it.
    if (m_pHead) m_pHead->SetAutoPlay(flag == 1);
    m_info.AutoPlay = flag;
    if (!IsMine()) return;
    if (flag == 1) {
        ShowRobotMask();
    } else {
        HideRobotMask();
    }
}

void CZorVanPlayer::ShowRobotMask() {
    if (!m_pRobotMask) return;
    RefitRobotMask();
    m_pRobotMask->setVisible(true);
    m_pRobotMask->SetTouchesOn(true);
}

void CZorVanPlayer::HideRobotMask() {
    if (!m_pRobotMask) return;
    m_pRobotMask->setVisible(false);
    // A hidden cocos2d-x layer can still receive touches, so they are switched off separately.
    m_pRobotMask->SetTouchesOn(false);
}

// Stretches the mask from the left edge of the first card to the right edge of the last. With half
// a card at 50 and cards at 200 and 600, x is 150 and width 500. An empty hand keeps the old fit.
void CZorVanPlayer::RefitRobotMask() {
    if (!m_pRobotMask || m_hand.empty()) return;
    const float s = LayoutScale::Height();
    const float x = m_hand.front()->getPositionX() - kHalfCard * s;
    const float width = m_hand.back()->getPositionX() + kHalfCard * s - x;
    m_pRobotMask->setPositionX(x);
    m_pRobotMask->setContentSize(CCSizeMake(width, kCardHeight * s));
    if (CCImageButton* cancel = m_pRobotMask->GetCancelButton()) cancel->setPositionX(width / 2);
}
