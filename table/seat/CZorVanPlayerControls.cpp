// My seat's controls and the marks shown around a seat during a game.
#include "core/CGlobalData.h"
#include "core/device/CDevice.h"
#include "core/util/LayoutScale.h"
#include "table/cards/CPokerCard.h"
#include "table/cards/CardRules.h"
#include "table/game/CZorVanGame.h"
#include "table/seat/CZorVanHead.h"
#include "table/seat/CZorVanPlayer.h"
#include "table/seat/SeatLayout.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/buttons/CCTimerImageButton.h"
#include "ui/labels/CCNumberLabelAtlas.h"
#include "ui/sprites/CH3Sprite.h"

using namespace cocos2d;

namespace {
CCSize WinSize() { return CCDirector::sharedDirector()->getWinSize(); }

// Grows from a tenth to 1.3 and settles at the scale in 0.6 s.
CCFiniteTimeAction* PopIn(float s) {
    // Starts from whatever scale the node has, so the caller sets the tenth beforehand.
    return CCSequence::create(CCScaleTo::create(0.3f, 1.3f * s), CCScaleTo::create(0.3f, s), nullptr);
}
}  // namespace

// --- ready ---

void CZorVanPlayer::CreateReadyUI() {
    // The button stands for the whole group: while it exists nothing is made a second time. In a
    // window of 1024 x 768 at scale 1 the button sits at y 399, the clock and its number at 311
    // and the change-table button at 219.
    if (m_pReadyButton || !IsMine()) return;
    const CCSize win = WinSize();
    const float s = LayoutScale::Height();
    // Made before the button, whose create call takes the label along with the seconds to count.
    m_pReadyNumber = CCNumberLabelAtlas::create("", "zorvan_ready_number.png", 20, 27, 18);
    if (m_pReadyNumber) {
        m_pReadyNumber->setPosition(ccp(win.width / 2, win.height / 2 - 73 * s));
        m_pReadyNumber->setAnchorPoint(ccp(0.5f, 0.5f));
        m_pReadyNumber->setScale(1.5f * s);
    }
    m_pReadyButton = CCTimerImageButton::create("zorvan_readyBtn.png", "zorvan_readyBtn.png", nullptr, this,
                                                menu_selector(CZorVanPlayer::SendReady), kReadySeconds,
                                                m_pReadyNumber);
    if (m_pReadyButton) {
        if (CCNode* selected = m_pReadyButton->getSelectedImage()) {
            // Both states use the same picture, so the pressed one is darkened to 210 / 255, about
            // 82 per cent.
            if (CCRGBAProtocol* tint = dynamic_cast<CCRGBAProtocol*>(selected)) tint->setColor(ccc3(210, 210, 210));
        }
        m_pReadyButton->setPosition(ccp(win.width / 2, win.height / 2 + 15 * s));
        m_pReadyButton->setScale(s);
    }
    m_pReadyClock = CCSprite::create("zorvan_ready_time.png");
    if (m_pReadyClock) {
        m_pReadyClock->setPosition(ccp(win.width / 2, win.height / 2 - 73 * s));
        m_pReadyClock->setScale(s);
    }
    // The owner of the table gets no button for leaving it for another.
    if (!CGlobalData::GetInstance()->IsTableOwner(CGlobalData::GetInstance()->GetUserId())) {
        m_pChangeTableButton = CCImageButton::createFromImage("zorvan_changeTableBtn.png", this,
                                                              menu_selector(CZorVanPlayer::SendChangeTable));
        if (m_pChangeTableButton) {
            m_pChangeTableButton->setPosition(ccp(win.width / 2, win.height / 2 - 165 * s));
            m_pChangeTableButton->setScale(s);
        }
    }
    if (m_pReadyClock) addChild(m_pReadyClock);
    if (m_pReadyButton) addChild(m_pReadyButton);
    if (m_pChangeTableButton) addChild(m_pChangeTableButton);
    // Added after the clock, since both have the same centre and the digits must be drawn on top.
    if (m_pReadyNumber) addChild(m_pReadyNumber);
}

void CZorVanPlayer::RemoveReadyUI() {
    // The button was given the number label when it was made, so it goes before the label does.
    RemoveNode(m_pReadyButton);
    RemoveNode(m_pReadyClock);
    RemoveNode(m_pChangeTableButton);
    RemoveNode(m_pReadyNumber);
}

void CZorVanPlayer::ShowReadyLogo() {
    // Only draws the logo and leaves the flag alone, so SetUser can call it for a record that is
    // already ready.
    if (m_pReadyLogo || m_localSeat > 2) return;
    m_pReadyLogo = CCSprite::create("zorvan_readyLogo.png");
    if (!m_pReadyLogo) return;
    m_pReadyLogo->setScale(LayoutScale::Height());
    m_pReadyLogo->setPosition(SeatLayout::Get().logo[m_localSeat]);
    addChild(m_pReadyLogo);
}

void CZorVanPlayer::SetReady(bool ready) {
    // A repeated state changes nothing. Going back to not ready takes the logo off but does not
    // build the ready buttons again; SetUser does that.
    if (ready == m_info.Ready) return;
    m_info.Ready = ready;
    if (ready) {
        if (IsMine()) RemoveReadyUI();
        ShowReadyLogo();
    } else {
        RemoveNode(m_pReadyLogo);
    }
}

// --- black dig and bids ---

CCLayer* CZorVanPlayer::ActionLayer() {
    // Made on first use and shared by the black-dig offer and the bid buttons, so that ShowBid can
    // drop both with one removal. After that the pointer is null and the next call makes a fresh
    // layer.
    if (!m_pActionLayer) {
        m_pActionLayer = CCLayer::create();
        addChild(m_pActionLayer);
    }
    return m_pActionLayer;
}

void CZorVanPlayer::ShowBlackDigOffer() {
    if (!IsMine()) return;
    CCLayer* layer = ActionLayer();
    // Hiding removes the nodes; a later offer makes them again.
    if (m_pBlackDigButton) {
        m_pBlackDigButton->setVisible(true);
        if (m_pBubble) m_pBubble->setVisible(true);
        if (m_pBubblePointer) m_pBubblePointer->setVisible(true);
        if (m_pBubbleLabel) m_pBubbleLabel->setVisible(true);
        return;
    }
    const float s = LayoutScale::Height();
    const float x = 750 * LayoutScale::Width();
    m_pBlackDigButton = CCImageButton::createFromImage("zorvan_black_dig.png", this,
                                                       menu_selector(CZorVanPlayer::SendBlackDig));
    // Without the button there is no offer, so the bubble and its text are left out as well.
    if (!m_pBlackDigButton) return;
    m_pBlackDigButton->setPosition(ccp(x, 325 * s));
    m_pBlackDigButton->setScale(s);
    // An endless pulse of half a second: 0.3 s up to 1.1 times the size and 0.2 s back.
    m_pBlackDigButton->runAction(CCRepeatForever::create(static_cast<CCActionInterval*>(
        CCSequence::create(CCScaleTo::create(0.3f, 1.1f * s), CCScaleTo::create(0.2f, s), nullptr))));
    layer->addChild(m_pBlackDigButton);
    m_pBubble = CH3Sprite::create("game_hall_button_tip_back_l.png", "game_hall_button_tip_back_m.png",
                                  "game_hall_button_tip_back_r.png", 100);
    if (m_pBubble) {
        m_pBubble->setScale(s);
        m_pBubble->setAnchorPoint(ccp(0.5f, 0.5f));
        m_pBubble->setPosition(ccp(x, 225 * s));
        layer->addChild(m_pBubble);
    }
    m_pBubblePointer = CCSprite::create("game_hall_button_tip_back_bottom.png");
    if (m_pBubblePointer) {
        m_pBubblePointer->setScale(s);
        // The bubble hangs below the button, at 225 against 325, so its pointer is turned over to
        // face upwards from 250.
        m_pBubblePointer->setFlipY(true);
        m_pBubblePointer->setPosition(ccp(x, 250 * s));
        layer->addChild(m_pBubblePointer);
    }
    m_pBubbleLabel = CCLabelTTF::create("选择黑挖底倍翻9倍", "Arial", 26);
    if (m_pBubbleLabel) {
        m_pBubbleLabel->setScale(s);
        m_pBubbleLabel->setPosition(ccp(x, 225 * s));
        layer->addChild(m_pBubbleLabel);
        if (m_pBubble) {
            // The bubble can be fitted only once the text is measured: a text 240 wide gives 240 +
            // 64 = 304. Both nodes carry the same scale, so the unscaled sizes can be added
            // directly and the margin grows with the text.
            m_pBubble->setContentSize(CCSizeMake(m_pBubbleLabel->getContentSize().width + 64,
                                                 m_pBubble->getContentSize().height));
        }
    }
}

// Takes out the four parts but keeps the action layer, because the bid buttons may stand on the
// same layer.
void CZorVanPlayer::HideBlackDigOffer() {
    if (m_pBlackDigButton) m_pBlackDigButton->stopAllActions();
    RemoveNode(m_pBlackDigButton);
    RemoveNode(m_pBubble);
    RemoveNode(m_pBubblePointer);
    RemoveNode(m_pBubbleLabel);
}

void CZorVanPlayer::OnBlackDigChosen(uint16_t chair) {
    HideBlackDigOffer();
    // 0xFFFF stands for no chair: the offer is withdrawn and no tip appears.
    if (chair == 0xFFFF) return;
    CCSprite* tip = CCSprite::create("zorvan_black_dig_tip.png");
    if (!tip) return;
    const CCSize win = WinSize();
    const float s = LayoutScale::Height();
    tip->setPosition(ccp(win.width / 2, win.height - 175 * s));
    tip->setAnchorPoint(ccp(0.5f, 0.5f));
    tip->setScale(0.1f * s);
    // The tip is kept in no member, so it removes itself: 0.6 s of growing and settling plus 1.5 s
    // of waiting, 2.1 s in all.
    tip->runAction(CCSequence::create(PopIn(s), CCDelayTime::create(1.5f), CCRemoveSelf::create(), nullptr));
    addChild(tip);
}

CCImageButton* CZorVanPlayer::MakeButton(CCNode* parent, const char* image, const char* disabled,
                                         SEL_MenuHandler handler, float x, float y) {
    // The seat is the target of the handler while the given parent holds the button. The returned
    // pointer is therefore only borrowed, and whoever removes the parent has to null it.
    CCImageButton* button = CCImageButton::createWithDisabledImage(image, this, handler, disabled);
    if (!button) return nullptr;
    button->setPosition(ccp(x, y));
    button->setScale(LayoutScale::Height());
    parent->addChild(button);
    return button;
}

void CZorVanPlayer::ShowBidButtons(int highest) {
    // With a game set, the clock starts on the heads of all its seats, not only on this one;
    // without a game only this head can be reached.
    if (m_pGame) {
        for (int seat = 0; seat < CZorVanGame::kSeatCount; ++seat) {
            if (CZorVanPlayer* player = m_pGame->GetPlayer(seat)) {
                if (player->m_pHead) player->m_pHead->StartTurnTimer(kTurnSeconds);
            }
        }
    } else if (m_pHead) {
        m_pHead->StartTurnTimer(kTurnSeconds);
    }
    if (!IsMine()) return;
    CCLayer* layer = ActionLayer();
    // Buttons from an earlier call go first, so a changed highest bid does not stack a second set
    // on the layer.
    for (CCImageButton*& button : m_pBidButtons) RemoveNode(button);
    const float s = LayoutScale::Height();
    const float sx = LayoutScale::Width();
    const float y = 217.5f * s;
    m_pBidButtons[0] = MakeButton(layer, "zorvan_no_dig.png", "zorvan_no_dig.png",
                                  menu_selector(CZorVanPlayer::SendBid0), 295 * sx, y);
    m_pBidButtons[1] = MakeButton(layer, "zorvan_once_dig.png", "zorvan_once_dig_s.png",
                                  menu_selector(CZorVanPlayer::SendBid1), 452.5f * sx, y);
    m_pBidButtons[2] = MakeButton(layer, "zorvan_double_dig.png", "zorvan_double_dig_s.png",
                                  menu_selector(CZorVanPlayer::SendBid2), 610 * sx, y);
    m_pBidButtons[3] = MakeButton(layer, "zorvan_forever_dig.png", "zorvan_forever_dig.png",
                                  menu_selector(CZorVanPlayer::SendBid3), 767.5f * sx, y);
    // A bid must beat the highest so far. At 0 all are open, at 1 the first is off, at 2 only the
    // third is left, and at 3 only button 0, which is not limited, can still be tapped.
    if (m_pBidButtons[1]) m_pBidButtons[1]->setEnabled(highest == 0);
    if (m_pBidButtons[2]) m_pBidButtons[2]->setEnabled(highest < 2);
    if (m_pBidButtons[3]) m_pBidButtons[3]->setEnabled(highest < 3);
}

void CZorVanPlayer::ShowBid(int bid) {
    // An image still standing ends the call before the buttons and the timer are dealt with, so
    // HideBid has to run before the next bidding.
    if (m_pBidImage) return;
    const char* image = nullptr;
    switch (bid) {
    case 0: image = "zorvan_dig0.png"; break;
    case 1: image = "zorvan_dig1.png"; break;
    case 2: image = "zorvan_dig2.png"; break;
    case 3: image = "zorvan_dig3.png"; break;
    case 6: image = "zorvan_dig3_double.png"; break;
    // Other values show no image, but the clean-up below still takes place.
    default: break;
    }
    if (image && m_localSeat <= 2) {
        m_pBidImage = CCSprite::create(image);
        if (m_pBidImage) {
            m_pBidImage->setScale(LayoutScale::Height());
            m_pBidImage->setPosition(SeatLayout::Get().bid[m_localSeat]);
            addChild(m_pBidImage);
        }
    }
    RemoveNode(m_pReadyLogo);
    if (IsMine()) {
        RemoveNode(m_pActionLayer);
        // These nodes went with their layer, so the pointers are only nulled; RemoveNode would
        // call into nodes that are gone.
        for (CCImageButton*& button : m_pBidButtons) button = nullptr;
        m_pBlackDigButton = nullptr;
        m_pBubble = nullptr;
        m_pBubblePointer = nullptr;
        m_pBubbleLabel = nullptr;
    }
    if (m_pHead) m_pHead->StopTurnTimer();
}

void CZorVanPlayer::HideBid() { RemoveNode(m_pBidImage); }

// --- the game ---

void CZorVanPlayer::EnableCardTouch() {
    m_cardTouch = 1;
    // Cards in this list are dropped, not returned to the hand as ReturnDraggedCards would do, so
    // a drag under way loses its cards here.
    RemoveCards(m_dragged);
}

void CZorVanPlayer::SetLord(bool lord, bool blackDig) {
    m_lord = lord ? 1 : 0;
    if (m_pHead) m_pHead->SetLord(lord, blackDig);
}

void CZorVanPlayer::ShowChatPhrase(int32_t id) {
    if (m_pHead) m_pHead->ShowChat(id);
}

void CZorVanPlayer::ShowNoBiggerTip() {
    if (m_pNoBiggerTip) return;
    m_pNoBiggerTip = CCSprite::create("zorvan_no_bigger_card_tip.png");
    if (!m_pNoBiggerTip) return;
    // Anchored at the bottom centre, so 313 is the height of its lower edge and it grows upwards
    // with the scale.
    m_pNoBiggerTip->setAnchorPoint(ccp(0.5f, 0));
    m_pNoBiggerTip->setScale(LayoutScale::Height());
    m_pNoBiggerTip->setPosition(ccp(WinSize().width / 2, 313 * LayoutScale::Height()));
    addChild(m_pNoBiggerTip);
}

void CZorVanPlayer::ShowPlayButtons(bool mustLead) {
    if (m_pHead) m_pHead->StartTurnTimer(kTurnSeconds);
    m_myTurn = 1;
    // Only an answering turn clears the seat's earlier cards and marks. It has to happen before
    // ShowNoBiggerTip, because ClearPlayed removes that tip too.
    if (!mustLead) ClearPlayed();
    if (!IsMine()) return;
    if (!mustLead && m_pGame) {
        std::vector<uint8_t> cards;
        for (CPokerCard* card : m_hand) cards.push_back(card->GetCard());
        // Cards being dragged are still mine to play; without them an existing answer could be
        // missed.
        for (CPokerCard* card : m_dragged) cards.push_back(card->GetCard());
        const CardAnalysis hand = AnalyseCards(static_cast<uint8_t>(m_info.Chair), cards.data(),
                                               static_cast<uint8_t>(cards.size()));
        const CardCombo answer = FindBiggerCombo(m_pGame->GetLastPlay(), hand, m_pGame->IsBombRoom());
        // This only informs the player; passing is still left to the button.
        if (answer.type == kComboNone) ShowNoBiggerTip();
    }
    m_mustLead = mustLead ? 1 : 0;
    // A layer left from an earlier turn is used again. The three buttons stand 217 apart, with the
    // hint at 512, the middle of the 1024 design width.
    if (!m_pPlayButtons) {
        m_pPlayButtons = CCLayer::create();
        addChild(m_pPlayButtons);
        const float sx = LayoutScale::Width();
        const float y = 237.5f * LayoutScale::Height();
        m_pPassButton = MakeButton(m_pPlayButtons, "zorvan_pass.png", "zorvan_pass_s.png",
                                   menu_selector(CZorVanPlayer::OnPass), 295 * sx, y);
        m_pHintButton = MakeButton(m_pPlayButtons, "zorvan_tip.png", "zorvan_tip_s.png",
                                   menu_selector(CZorVanPlayer::OnTip), 512 * sx, y);
        m_pPlayButton = MakeButton(m_pPlayButtons, "zorvan_push.png", "zorvan_push_s.png",
                                   menu_selector(CZorVanPlayer::OnPush), 729 * sx, y);
    }
    // Set on every turn: the layer may outlive a lead into an answer.
    if (m_pPassButton) m_pPassButton->setEnabled(!mustLead);
    // A lead has no play to beat, so there is nothing to pass on and nothing to look up a hint
    // for.
    if (m_pHintButton) m_pHintButton->setEnabled(!mustLead);
    // Comes last, when the play button exists and m_mustLead holds the value for this turn.
    UpdatePushButton();
}

// ShowPlayedType calls this for a play that doubles; the badge on the type image is made there,
// not here.
void CZorVanPlayer::RunDoublingEffect() {
    // The device vibrates only while its switch is on.
    CDevice::GetInstance()->Vibrate();
}
