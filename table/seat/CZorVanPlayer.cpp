/*
 * Builds a seat's nodes, answers taps on its head, sends the table messages of my seat and takes
 * everything down again. SetUser comes first: it stores the record and the local seat number, on
 * which IsMine, the layout lookups and the send methods all depend. Taps on the head go on to the
 * game layer or a table seam, while ready, table change, black dig and bids go straight out
 * through CGlobalData. Other calls update the stored record and pass the change to the head if
 * there is one. Clear gives up the seat, Reset and ClearForNextGame only empty it between games.
 */
#include "table/seat/CZorVanPlayer.h"

#include "core/CGlobalData.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "engine/SimpleAudioEngine.h"
#include "table/cards/CPokerCard.h"
#include "table/effects/CItemExtendView.h"
#include "table/game/CZorVanGame.h"
#include "table/game/EnterTableRequest.h"
#include "table/game/GameRequests.h"
#include "table/game/TableMessages.h"
#include "table/game/TableSeams.h"
#include "table/input/CRobotMaskingLayer.h"
#include "table/seat/CZorVanHead.h"
#include "table/seat/SeatLayout.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/buttons/CCTimerImageButton.h"
#include "ui/labels/CCNumberLabelAtlas.h"
#include "ui/overlay/CTopTip.h"

using namespace cocos2d;

namespace {
// Shared by every seat: the buy offer alternates between the two beauty items.
int g_beautyOfferCount = 0;
const ccColor3B kGold = {255, 215, 0};
}  // namespace

CZorVanPlayer* CZorVanPlayer::create() {
    return CreateAutoreleased(new CZorVanPlayer(), [](CZorVanPlayer* p) { return p->init(); });
}

CZorVanPlayer::CZorVanPlayer() = default;

CZorVanPlayer::~CZorVanPlayer() {
    RemoveCards(m_hand);
    RemoveCards(m_played);
    RemoveCards(m_dragged);
}

bool CZorVanPlayer::init() { return CCLayer::init(); }

void CZorVanPlayer::registerWithTouchDispatcher() {
    // Priority 0 with swallowing on: a touch that ccTouchBegan claims is not passed on to later
    // delegates.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

// --- set-up ---

void CZorVanPlayer::SetUser(const SeatInfo& record, uint16_t localSeat) {
    // Both members are set before anything is built, because IsMine, CreateHead and CreateCardBack
    // read them.
    m_info = record;
    m_localSeat = localSeat;
    if (IsMine()) {
        setTouchEnabled(true);
        CreateHead();
        CreateReadyUI();
    } else {
        CreateHead();
        CreateCardBack();
    }
    // Called directly, since SetReady would return at once: the copied record already holds the
    // flag.
    if (m_info.Ready) ShowReadyLogo();
    if (IsMine() && !m_pRobotMask) {
        m_pRobotMask = CRobotMaskingLayer::create();
        if (m_pRobotMask) {
            m_pRobotMask->setColor(ccc3(0, 0, 0));
            m_pRobotMask->setOpacity(128);
            m_pRobotMask->setContentSize(CCSizeMake(1024 * LayoutScale::Width(), 150 * LayoutScale::Height()));
            m_pRobotMask->setAnchorPoint(ccp(0, 0));
            m_pRobotMask->setVisible(false);
            // Order 1 keeps the mask above the cards, which LayoutHand adds again and again at the
            // default order 0.
            addChild(m_pRobotMask, 1);
        }
    }
    scheduleUpdate();
}

void CZorVanPlayer::CreateHead() {
    // Seats 0 to 2 have a place in the layout, so kNoSeat stops here too. An existing head is kept
    // and the calls below do not run again, so Clear has to come before the seat goes to another
    // user.
    if (m_pHead || m_localSeat > 2) return;
    m_pHead = CZorVanHead::create(static_cast<uint8_t>(m_localSeat), &m_info);
    if (!m_pHead) return;
    m_pHead->SetVoiceCallback(this, callfunc_selector(CZorVanPlayer::OnVoiceIcon));
    m_pHead->SetAvatarCallback(this, callfunc_selector(CZorVanPlayer::OnAvatar));
    m_pHead->SetItemExtendCallback(this, callfunc_selector(CZorVanPlayer::OnItemExtend));
    m_pHead->setPosition(SeatLayout::Get().head[m_localSeat]);
    m_pHead->setScale(LayoutScale::Height());
    m_pHead->SetName(m_info.Nickname.c_str());
    m_pHead->SetHeadId(m_info.HeadId);
    m_pHead->SetGold(m_info.Gold);
    if (IsMine()) {
        std::vector<int32_t> items;
        if (IUser* user = CGlobalData::GetInstance()->GetUser()) {
            for (const ItemCount& item : user->GetItems()) items.push_back(item.itemId);
        }
        // Needs m_pHead already set, as SetBeautyItems hands the filtered list on to it.
        SetBeautyItems(items);
    }
    addChild(m_pHead);
}

void CZorVanPlayer::SetBeautyItems(const std::vector<int32_t>& itemIds) {
    m_beautyItems.clear();
    IItemManager* table = dynamic_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    for (int32_t id : itemIds) {
        // The limit counts accepted items, not ids read: of ten ids with two of another type, all
        // eight beauties still get in. Unknown ids are skipped, and without an item manager the
        // list ends up empty.
        if (static_cast<int>(m_beautyItems.size()) >= kMaxBeautyItems) break;
        const ItemInfo* info = table ? table->GetItem(id) : nullptr;
        if (info && info->type == kBeautyItemType) m_beautyItems.push_back(id);
    }
    if (m_pHead) m_pHead->SetItemExtends(m_beautyItems.data(), static_cast<int32_t>(m_beautyItems.size()));
}

void CZorVanPlayer::CreateCardBack() {
    if (m_pCardBack || m_localSeat == 0 || m_localSeat > 2) return;
    const float s = LayoutScale::Height();
    const CCPoint at = SeatLayout::Get().cardBack[m_localSeat];
    // Both parts are made before either member is set, so a failure leaves both null and a later
    // call can try again.
    CCSprite* back = CCSprite::create("zorvan_card_back.png");
    CCNumberLabelAtlas* label = CCNumberLabelAtlas::create("20", "lord_head_card_num.png", 28, 40, 25);
    if (!back || !label) return;  // without its count the back is dropped too
    m_pCardBack = back;
    m_pCardBack->setPosition(at);
    m_pCardBack->setScale(s);
    m_pCardBack->setVisible(false);
    addChild(m_pCardBack);
    m_pCountLabel = label;
    m_pCountLabel->setPosition(at);
    m_pCountLabel->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pCountLabel->setScale(0.9f * s);
    m_pCountLabel->setVisible(false);
    addChild(m_pCountLabel);
}

void CZorVanPlayer::SetGameStats(const int32_t stats[8]) {
    // The parameter is a plain pointer despite its [8], so the caller must supply eight values.
    for (int i = 0; i < 8; ++i) m_info.GameStats[i] = stats[i];
}

void CZorVanPlayer::SetGold(int32_t gold) {
    // The record is updated even without a head; CreateHead reads the gold from it later.
    m_info.Gold = gold;
    if (m_pHead) m_pHead->SetGold(gold);
}

void CZorVanPlayer::SetVoiceFile(int32_t file) {
    m_voiceFile = file;
    if (m_pHead) m_pHead->ShowVoiceIcon(true);
}

CCPoint CZorVanPlayer::GetHeadPosition() const {
    return m_localSeat <= 2 ? SeatLayout::Get().head[m_localSeat] : CCPointZero;
}

CCPoint CZorVanPlayer::GetHandPosition() const {
    if (m_localSeat == 0) {
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        // The centre of a lowered hand row, at the height LayoutHand uses: with a height factor of
        // 0.5 that is 150 / 2 * 0.5 = 37.5.
        return ccp(win.width / 2, kCardHeight / 2 * LayoutScale::Height());
    }
    return m_localSeat <= 2 ? SeatLayout::Get().cardBack[m_localSeat] : CCPointZero;
}

// --- the head's taps ---

void CZorVanPlayer::OnVoiceIcon() {
    if (const auto& play = GetTableSeams().playOrRequestVoice) play(m_pQuickChat, m_info.UserId, m_voiceFile);
}

void CZorVanPlayer::OnAvatar() {
    if (m_pGame) m_pGame->ShowHeadMenu(m_info.Chair);
}

void CZorVanPlayer::OnItemExtend() {
    if (!m_pGame) return;
    if (m_beautyItems.empty()) {
        CTopTip::Show(IsMine() ? "你还没有美人，快拥有一个吧！" : "对方还没有美人哦", m_pGame, kGold, "public_toptip.png");
        if (!CGlobalData::GetInstance()->IsMuted()) {
            CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(
                IsMine() ? "item_extend_local_have_zero.mp3" : "item_extend_other_have_zero.mp3");
        }
        if (IsMine()) {
            // The count before the increment decides: 0 gives 42, 1 gives 43, 2 gives 42 again.
            // Being outside the class, it runs on when a seat is made anew.
            const int32_t item = (g_beautyOfferCount++ % 2 == 0) ? 42 : 43;
            CGlobalData::GetInstance()->OpenShopBuyFrame(item, CGlobalData::kCurrencyIngots);
        }
        return;
    }
    if (CItemExtendView* view =
            CItemExtendView::create(m_beautyItems.data(), static_cast<int>(m_beautyItems.size()))) {
        m_pGame->addChild(view);
    }
}

// --- messages my seat sends ---

void CZorVanPlayer::SendReady(CCObject* sender) {
    (void)sender;
    // The flag is only read here; SetReady changes it and swaps the button for the logo.
    if (!IsMine() || m_info.Ready) return;
    CGlobalData::GetInstance()->SendCmd(tablemsg::kMainTable, tablemsg::kSubReady);
}

void CZorVanPlayer::SendChangeTable(CCObject* sender) {
    (void)sender;
    if (!IsMine()) return;
    const std::vector<uint8_t> body = EnterTableRequest().Encode();
    CGlobalData::GetInstance()->SendMsg(tablemsg::kMainRoom, tablemsg::kSubEnterTable, body.data(),
                                        static_cast<int>(body.size()));
}

void CZorVanPlayer::SendBlackDig(CCObject* sender) {
    (void)sender;
    if (!IsMine()) return;
    const std::vector<uint8_t> body = gamerequest::BlackDig();
    CGlobalData::GetInstance()->SendMsg(tablemsg::kMainGame, tablemsg::kSubBlackDig, body.data(),
                                        static_cast<int>(body.size()));
}

// Menu selectors carry only the sender, so SendBid0 to SendBid3 each supply their number.
// ShowBidButtons decides which of them can be tapped.
void CZorVanPlayer::SendBid(uint8_t bid) {
    if (!IsMine()) return;
    const std::vector<uint8_t> body = gamerequest::Bid(bid);
    CGlobalData::GetInstance()->SendMsg(tablemsg::kMainGame, tablemsg::kSubBid, body.data(),
                                        static_cast<int>(body.size()));
}

// --- clearing ---

void CZorVanPlayer::Clear() {
    // From here IsMine is false and the seat checks refuse to build anything until SetUser gives a
    // new place.
    m_localSeat = kNoSeat;
    m_lord = 0;
    m_cardCount = 0;
    RemoveNode(m_pHead);
    RemoveReadyUI();
    RemoveNode(m_pReadyLogo);
    RemoveNode(m_pBidImage);
    RemoveNode(m_pPassLogo);
    RemoveCards(m_hand);
    RemoveCards(m_played);
    RemoveNode(m_pCardBack);
    RemoveNode(m_pCountLabel);
}

void CZorVanPlayer::Reset() {
    ClearHand();
    ClearPlayed();
    HideBid();
    m_lord = 0;
    m_myTurn = 0;
    m_mustLead = 0;
    m_previousHint = CardCombo();
    // The last play belongs to the whole table, so one seat clears it for all.
    if (IsMine() && m_pGame) m_pGame->ClearLastPlay();
}

// Lighter than Reset: the lord flag, the turn flags and the previous hint stay as they are.
void CZorVanPlayer::ClearForNextGame() {
    RemoveNode(m_pPassLogo);
    // A bid image left from the last game would make the next bidding show nothing.
    HideBid();
    ClearHand();
    ClearPlayed();
}

void CZorVanPlayer::RemoveCards(std::vector<CPokerCard*>& cards) {
    std::vector<CPokerCard*> taken;
    // Emptying the list first means that nothing reached from RemoveSelf can find a card in it
    // that is on its way out.
    taken.swap(cards);
    for (CPokerCard* card : taken) card->RemoveSelf();
}

void CZorVanPlayer::update(float dt) {
    (void)dt;
    if (!m_pPushError) return;
    cc_timeval now;
    CCTime::gettimeofdayCocos2d(&now, nullptr);
    // Whole seconds are compared: with a start of 10 the message stays through second 11 and goes
    // at 12, so it lasts between one and two seconds.
    if (now.tv_sec - m_pushErrorTime > 1) RemoveNode(m_pPushError);
}
