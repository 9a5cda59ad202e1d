// A seat's cards: the hand, the card back and count, the played row and its type image.
#include <algorithm>

#include "core/CGlobalData.h"
#include "core/util/LayoutScale.h"
#include "table/cards/CPokerCard.h"
#include "table/cards/CardRules.h"
#include "table/game/CZorVanGame.h"
#include "table/input/CRobotMaskingLayer.h"
#include "table/seat/CZorVanHead.h"
#include "table/seat/CZorVanPlayer.h"
#include "table/seat/SeatLayout.h"
#include "ui/labels/CCNumberLabelAtlas.h"

using namespace cocos2d;

// Sorts from the highest key to the lowest and drops null entries from the list. The keys stay on
// the cards, and cards with equal keys keep their order.
void CZorVanPlayer::SortCards(std::vector<CPokerCard*>& cards, int mode) {
    std::vector<CPokerCard*> sorted;
    sorted.reserve(cards.size());
    for (CPokerCard* card : cards) {
        if (card) sorted.push_back(card);
    }
    for (CPokerCard* card : sorted) {
        if (mode == kSortByCard) {
            card->SetSortKey(card->GetCard());
        } else if (mode == kSortByGroup) {
            int same = 0;
            for (CPokerCard* other : sorted) {
                if (CardRank(other->GetCard()) == CardRank(card->GetCard())) ++same;
            }
            // A card counts itself, so same is at least 1. Card bytes stay below 256, so a step of
            // 1000 puts larger groups first whatever their cards: byte 30 in a pair gets 2030 and
            // goes before a lone byte 60 with 1060.
            card->SetSortKey(card->GetCard() + 1000 * same);
        }
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](CPokerCard* a, CPokerCard* b) { return a->GetSortKey() > b->GetSortKey(); });
    cards.swap(sorted);
}

// --- the hand ---

void CZorVanPlayer::SetHand(const uint8_t* cards, uint8_t count) {
    // AddCards adds to what is there, so the old cards and count must go first.
    ClearHand();
    AddCards(cards, count);
    if (m_pCardBack) m_pCardBack->setVisible(true);
    if (m_pCountLabel) m_pCountLabel->setVisible(true);
}

void CZorVanPlayer::ClearHand() {
    RemoveCards(m_hand);
    // Set directly and not through SetCardCount: the label is hidden below, and AddCards writes
    // its text before SetHand shows it again.
    m_cardCount = 0;
    if (m_pCardBack) m_pCardBack->setVisible(false);
    if (m_pCountLabel) m_pCountLabel->setVisible(false);
}

void CZorVanPlayer::AddCards(const uint8_t* cards, uint8_t count) {
    // For another player's seat the bytes are not read; only the count matters there.
    if (IsMine()) {
        const float s = LayoutScale::Height();
        for (uint8_t i = 0; i < count; ++i) {
            CPokerCard* card = CPokerCard::create(cards[i]);
            if (!card) continue;  // a missing picture leaves the card out; the count still has it
            card->setScale(s);
            // This reference belongs to m_hand and comes on top of the one addChild takes.
            // LayoutHand relies on it when it takes the card out of the seat and puts it back.
            card->retain();
            addChild(card);
            m_hand.push_back(card);
        }
        SortCards(m_hand, kSortByCard);
        LayoutHand();
    }
    SetCardCount(m_cardCount + count);
}

void CZorVanPlayer::AddDealtCard(uint8_t byte) {
    if (IsMine()) {
        if (CPokerCard* card = CPokerCard::create(byte)) {
            card->setScale(LayoutScale::Height());
            card->retain();
            addChild(card);
            m_hand.push_back(card);
            // A dealt card goes to the end of the row unsorted, but the whole row is laid out
            // again because the spacing depends on the number of cards.
            LayoutHand();
        }
    }
    SetCardCount(m_cardCount + 1);
}

void CZorVanPlayer::SetCardCount(int32_t count) {
    m_cardCount = count;
    if (m_pCountLabel) m_pCountLabel->setString(std::to_string(count).c_str());
    // The methods that change my hand lay it out before they set the count, so the mask is
    // refitted after the cards have moved.
    if (IsMine() && m_info.AutoPlay == 1) RefitRobotMask();
}

void CZorVanPlayer::LayoutHand() {
    if (m_hand.empty()) return;
    const float width = CCDirector::sharedDirector()->getWinSize().width;
    const float c = m_hand.front()->getScaleY();
    const float w = kCardWidth * c;
    const size_t n = m_hand.size();
    // Cards sit at most three quarters of a width apart and move closer when the row would not
    // fit. At width 1024 and scale 1, five cards get 82.5 and start at x 347; twenty get 914 / 19,
    // about 48.1, and fill the window from x 55. A single card takes the first branch, which
    // avoids dividing by zero.
    const float d = n < 2 ? kCardSpacing * c : std::min((width - w) / (n - 1), 0.75f * w);
    const float y = kCardHeight / 2 * c;
    const float x0 = w / 2 + (width - (n - 1) * d - w) / 2;
    for (size_t i = 0; i < n; ++i) {
        CPokerCard* card = m_hand[i];
        const uint8_t raised = card->IsRaised();
        // The computed y is that of a lowered card, so the raised state is taken off while the
        // position is set and applied again afterwards.
        card->SetRaised(0);
        card->setPosition(ccp(x0 + d * i, y));
        if (raised) card->SetRaised(1);
        // Hand order is drawing order.
        removeChild(card, false);
        addChild(card);
    }
}

// Puts cards held by a drag back at the end of the hand at full size. Their references move along
// with them, so nothing is retained or released. The caller has to sort and lay out the hand
// afterwards.
void CZorVanPlayer::ReturnDraggedCards() {
    if (m_dragged.empty()) return;
    const float s = LayoutScale::Height();
    for (CPokerCard* card : m_dragged) {
        card->setScale(s);
        m_hand.push_back(card);
    }
    m_dragged.clear();
}

// --- played cards ---

void CZorVanPlayer::ClearPlayed() {
    // m_lastShown is not touched, so GetLastShownCards still gives the last play once the row is
    // gone.
    RemoveNode(m_pNoBiggerTip);
    RemoveNode(m_pPassLogo);
    RemoveCards(m_played);
    RemoveNode(m_pTypeImage);
    RemoveNode(m_pPushError);
}

// Replaces the seat's played row with new cards. With fromHand set they also leave the hand and
// the count; otherwise they are only displayed.
void CZorVanPlayer::ShowPlayed(const uint8_t* cards, uint8_t count, int showType, int fromHand, int biggest) {
    m_myTurn = 0;
    ClearPlayed();
    if (fromHand) {
        if (IsMine()) {
            // Cards played by dragging are in m_dragged, so they must be back in m_hand before the
            // search below can find them.
            ReturnDraggedCards();
            for (uint8_t i = 0; i < count; ++i) {
                auto it = std::find_if(m_hand.begin(), m_hand.end(),
                                       [&](CPokerCard* card) { return card->GetCard() == cards[i]; });
                if (it == m_hand.end()) continue;
                CPokerCard* card = *it;
                // One card goes for each byte, so a byte given twice removes two cards.
                m_hand.erase(it);
                card->RemoveSelf();
            }
            SortCards(m_hand, kSortByCard);
            LayoutHand();
        }
        SetCardCount(m_cardCount - count);
    }
    const float scale = kPlayedScale * LayoutScale::Height();
    for (uint8_t i = 0; i < count; ++i) {
        CPokerCard* card = CPokerCard::create(cards[i]);
        if (!card) continue;
        card->setScale(scale);
        card->retain();
        addChild(card);
        m_played.push_back(card);
    }
    // Made before LayoutPlayed, which gives the image its position.
    if (showType == 1) ShowPlayedType(cards, count, biggest);
    SortCards(m_played, kSortByGroup);
    LayoutPlayed();
    m_lastShown.assign(cards, cards + count);
    if (IsMine()) RemoveNode(m_pPlayButtons);
    if (IsMine()) {
        // The buttons are children of the layer just removed, so their pointers must not outlive
        // it.
        m_pPassButton = nullptr;
        m_pHintButton = nullptr;
        m_pPlayButton = nullptr;
    }
    if (m_pHead) m_pHead->StopTurnTimer();
}

void CZorVanPlayer::ShowPlayedType(const uint8_t* cards, uint8_t count, int biggest) {
    if (m_pTypeImage) return;
    const CardCombo combo = ClassifyCards(static_cast<uint8_t>(m_info.Chair), cards, count);
    const char* image = nullptr;
    if (biggest) {
        if (combo.type == kComboNone) return;
        image = combo.type == kComboPair ? "zorvan_push_pair_3.png" : "zorvan_biggest.png";
    } else {
        switch (combo.type) {
        case kComboPair:
            // For a pair, lowest picks the picture: 13 and 12 have their own, the rest share one.
            image = combo.lowest == 13 ? "zorvan_push_pair_3.png"
                                       : combo.lowest == 12 ? "zorvan_push_pair_2.png" : "zorvan_push_pair.png";
            break;
        case kComboThree: image = "zorvan_push_three.png"; break;
        case kComboFour: image = "zorvan_push_four.png"; break;
        case kComboRun: image = "zorvan_push_link.png"; break;
        case kComboPairRun: image = "zorvan_push_double_link.png"; break;
        case kComboThreeRun: image = "zorvan_push_three_link.png"; break;
        case kComboFourRun: image = "zorvan_push_four_link.png"; break;
        default: return;  // a single or no play: no image
        }
    }
    // In a bomb room the animation takes the place of the image, so m_pTypeImage stays null.
    if (combo.type == kComboFour && m_pGame && m_pGame->IsBombRoom()) {
        m_pGame->PlayBombAnimation(m_info.Chair);
        if (m_pGame->IsBombDoublingRoom() || m_pGame->IsDoublingRoom()) RunDoublingEffect();
        return;
    }
    const float s = LayoutScale::Height();
    m_pTypeImage = CCSprite::create(image);
    if (!m_pTypeImage) return;
    if (m_pGame && m_pGame->IsDoublingRoom() && IsSpecialCombo(combo)) {
        RunDoublingEffect();
        if (CCSprite* badge = CCSprite::create("zorvan_push_card_multi.png")) {
            badge->setPosition(ccp(152.5f, 47.5f));
            badge->setScale(0.8f);
            m_pTypeImage->addChild(badge);
        }
    }
    m_pTypeImage->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pTypeImage->setScale(0.1f * s);
    m_pTypeImage->runAction(CCSequence::create(CCScaleTo::create(0.3f, 1.3f * s), CCScaleTo::create(0.3f, s),
                                               nullptr));
    // Runs beside the pop-in above. The delay belongs to the image itself, so when ClearPlayed
    // removes the image early, the pending call goes too and cannot hide the image of a later
    // play. HideTypeImage also clears the pointer.
    m_pTypeImage->runAction(CCSequence::create(
        CCDelayTime::create(2.0f), CCCallFunc::create(this, callfunc_selector(CZorVanPlayer::HideTypeImage)),
        nullptr));
    addChild(m_pTypeImage);
}

void CZorVanPlayer::LayoutPlayed() {
    if (m_localSeat > 2) return;
    const SeatLayout& layout = SeatLayout::Get();
    const float width = CCDirector::sharedDirector()->getWinSize().width;
    const float cs = kPlayedScale * LayoutScale::Height();
    const float w = kCardWidth * cs;
    const float d = kCardSpacing * cs;
    const size_t n = m_played.size();
    // The count is unsigned, so n - 1 would wrap round for an empty row.
    const float span = n > 0 ? d * (n - 1) : 0;
    float x0 = 0;
    if (m_localSeat == 0) {
        // Seat 0 is centred, seat 1 ends at the right edge and seat 2 starts at the left. With
        // width 1024, height factor 1 and three cards, w is 77 and span 63, so x0 is 480.5, 922.5
        // or 38.5 before the seat's shift.
        x0 = w / 2 + (width - span - w) / 2;
    } else if (m_localSeat == 1) {
        x0 = w / 2 + width - span - w;
    } else {
        x0 = w / 2;
    }
    x0 += layout.playedShift[m_localSeat];
    const float y = layout.playedY[m_localSeat];
    for (size_t i = 0; i < n; ++i) {
        CPokerCard* card = m_played[i];
        card->setPosition(ccp(x0 + d * i, y));
        removeChild(card, false);
        addChild(card);
    }
    if (m_pTypeImage) {
        m_pTypeImage->setPosition(ccp(x0 + span / 2, y - 37.5f * cs));
        // Unlike the cards, the image has no reference beyond its parent's, so removing it would
        // free it. It is added again last to be drawn over the cards.
        m_pTypeImage->retain();
        removeChild(m_pTypeImage, false);
        addChild(m_pTypeImage);
        m_pTypeImage->release();
    }
}

void CZorVanPlayer::HideTypeImage() { RemoveNode(m_pTypeImage); }

void CZorVanPlayer::ShowPass() {
    m_myTurn = 0;
    ClearPlayed();
    if (!m_pPassLogo && m_localSeat <= 2) {
        m_pPassLogo = CCSprite::create("zorvan_passLogo.png");
        if (m_pPassLogo) {
            m_pPassLogo->setScale(LayoutScale::Height());
            m_pPassLogo->setPosition(SeatLayout::Get().logo[m_localSeat]);
            addChild(m_pPassLogo);
        }
    }
    if (IsMine()) {
        RemoveNode(m_pPlayButtons);
        m_pPassButton = nullptr;
        m_pHintButton = nullptr;
        m_pPlayButton = nullptr;
        // Dragged cards come back first, so the loop below lowers them too and the whole selection
        // is undone.
        ReturnDraggedCards();
        for (CPokerCard* card : m_hand) card->SetRaised(0);
        SortCards(m_hand, kSortByCard);
        LayoutHand();
    }
    if (m_pHead) m_pHead->StopTurnTimer();
}
