/*
 * Builds the table's stack of layers, feeds it server messages and handles its seats and the ways
 * out. Each frame, update takes at most one message into a shared buffer, and the main command
 * selects the member function that gets it. Each seat slot holds its own reference to a player,
 * besides the card layer's. The running-game flag decides whether leaving asks first or sends the
 * request at once. Entering and leaving the scene must stay paired, because they push and pop this
 * layer on the back-key stack.
 */
#include "table/game/CZorVanGame.h"

#include "core/CGlobalData.h"
#include "engine/SimpleAudioEngine.h"
#include "table/background/CZorVanBK.h"
#include "table/cards/CPokerCard.h"
#include "table/background/CZorVanRuleTip.h"
#include "table/background/CZorVanUI.h"
#include "table/effects/CZorvanAnimPlayer.h"
#include "table/result/CCOneGameEndView.h"
#include "table/game/EnterTableRequest.h"
#include "table/game/TableSeams.h"
#include "table/help/CZorVanHelp.h"
#include "table/records/SeatInfo.h"
#include "table/seat/CZorVanPlayer.h"
#include "table/top/CZorVanTop.h"
#include "ui/animation/AnimateSaxDelegator.h"
#include "ui/dialogs/CGamingExitComfirm.h"
#include "ui/keypad/CCKeyPadVectorNode.h"
#include "ui/layers/CCMainLayer.h"

using namespace cocos2d;

namespace {
const char kPokerSheet[] = "poker.plist";
const char kBackgroundMusic[] = "zorvan_background.mp3";
const char kBombSheet[] = "zorvan_bomb_anim.plist";
const char kBombAnimationFile[] = "zorvan_bomb_anim.xml";
}  // namespace

CZorVanGame* CZorVanGame::create() {
    return CreateAutoreleased(new CZorVanGame(), [](CZorVanGame* g) { return g->init(); });
}

CZorVanGame::CZorVanGame() {
    // The card frames and the looping music last from construction, before init builds any child,
    // to the destructor.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kPokerSheet);
    CocosDenshion::SimpleAudioEngine::sharedEngine()->playBackgroundMusic(kBackgroundMusic, true);
}

CZorVanGame::~CZorVanGame() {
    for (CPokerCard* card : m_flyingCards) card->release();
    m_flyingCards.clear();
    for (CZorVanPlayer*& player : m_pPlayers) {
        // SeatPlayer retained each player, so every filled slot owes one release here.
        if (player) player->release();
        player = nullptr;
    }
    // A table scene that replaced this one may already have set its own layer.
    if (CGlobalData::HasInstance() && CGlobalData::GetInstance()->GetTableLayer() == this) {
        CGlobalData::GetInstance()->SetTableLayer(nullptr);
    }
    CocosDenshion::SimpleAudioEngine::sharedEngine()->stopBackgroundMusic();
    if (m_bombLoaded) {
        AnimateSaxDelegator::UnloadFile(kBombAnimationFile);
        CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kBombSheet);
    }
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kPokerSheet);
}

bool CZorVanGame::init() {
    if (!CCLayer::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float s = CGlobalData::GetInstance()->GetHeightScale();

    // Children with the default z are drawn in the order they are added, so moving a block below
    // changes what covers what. The quick chat (100) and the effects player (101) stay above them.
    m_pBackground = CZorVanBK::create();
    if (m_pBackground) addChild(m_pBackground);
    m_pTopBar = CZorVanTop::create();
    if (m_pTopBar) {
        m_pTopBar->SetReturnCallback(this, menu_selector(CZorVanGame::OnTopBarReturn));
        addChild(m_pTopBar);
    }
    m_pOverlay = CZorVanUI::create();
    if (m_pOverlay) addChild(m_pOverlay);
    m_pCardLayer = CCLayer::create();
    addChild(m_pCardLayer);
    AddSpeakerLayer();
    const TableSeams& seams = GetTableSeams();
    m_pMainLayer = CCMainLayer::create();
    addChild(m_pMainLayer);
    m_pMatchLayer = CCLayer::create();
    addChild(m_pMatchLayer);
    m_pMemberLayer = CCLayer::create();
    addChild(m_pMemberLayer);
    m_pHelp = CZorVanHelp::create();
    if (m_pHelp) {
        addChild(m_pHelp);
        // The flags are still the initial 241 (0xF1) here: bit 5 is set and bits 1 and 2 are
        // clear, so the help starts with doubling on and bombs off.
        m_pHelp->SetRoomMode(m_roomFlags);
    }
    m_pEffectsLayer = CCLayer::create();
    addChild(m_pEffectsLayer);
    m_pRuleTip = CZorVanRuleTip::create();
    if (m_pRuleTip) addChild(m_pRuleTip);

    if (seams.makeQuickChat) m_pQuickChatFrame = seams.makeQuickChat(ccp(win.width / 2, 769 * s), this);
    if (m_pQuickChatFrame) m_pQuickChat = m_pQuickChatFrame->GetPanel();
    if (m_pQuickChat) {
        m_pQuickChat->setVisible(false);
        // Hiding a layer does not stop its touches, so they are turned off separately.
        if (CCLayer* panel = dynamic_cast<CCLayer*>(m_pQuickChat)) panel->setTouchEnabled(false);
        addChild(m_pQuickChat, kQuickChatZ);
    }
    // This comes late because the chat frame and the effects layer must be made first; without a
    // quick-chat maker the frame passed is null.
    if (m_pTopBar) m_pTopBar->SetChatFrame(m_pQuickChatFrame, m_pEffectsLayer);

    m_pAnimPlayer = CZorvanAnimPlayer::create();
    if (m_pAnimPlayer) {
        addChild(m_pAnimPlayer);
        m_pAnimPlayer->setZOrder(kAnimPlayerZ);
    }

    scheduleOnce(schedule_selector(CZorVanGame::OnTipTimer), 1.0f);
    scheduleUpdate();
    setKeypadEnabled(true);
    BuildMatchPanel();
    return true;
}

void CZorVanGame::onEnter() {
    CCLayer::onEnter();
    CGlobalData::GetInstance()->SetTableLayer(this);
    // The engine's per-object id is the key: onExit pops the same value and keyBackClicked
    // compares it with the top.
    CCKeyPadVectorNode::GetInstance()->Push(static_cast<int>(m_uID));
}

void CZorVanGame::onExit() {
    CCKeyPadVectorNode::GetInstance()->Pop(static_cast<int>(m_uID));
    CCLayer::onExit();
}

void CZorVanGame::update(float dt) {
    (void)dt;
    PumpMessages();
}

// --- the pump ---

CZorVanGame::Handler CZorVanGame::HandlerOf(uint16_t mainCmd) {
    switch (mainCmd) {
    case tablemsg::kMainBroadcast: return &CZorVanGame::OnBroadcastMsg;
    case tablemsg::kMainFreeGold: return &CZorVanGame::OnFreeGoldMsg;
    case tablemsg::kMainRoom: return &CZorVanGame::OnRoomMsg;
    case tablemsg::kMainTable: return &CZorVanGame::OnTableMsg;
    case tablemsg::kMainUser: return &CZorVanGame::OnUserMsg;
    case tablemsg::kMainTask: return &CZorVanGame::OnTaskMsg;
    case tablemsg::kMainItem: return &CZorVanGame::OnItemMsg;
    case tablemsg::kMainCurrency: return &CZorVanGame::OnCurrencyMsg;
    case tablemsg::kMainMatch: return &CZorVanGame::OnMatchMsg;
    case tablemsg::kMainGame: return &CZorVanGame::OnGameMsg;
    default: return nullptr;
    }
}

void CZorVanGame::PumpMessages() {
    uint16_t mainCmd = 0;
    uint16_t subCmd = 0;
    uint16_t length = 0;
    if (!CGlobalData::GetInstance()->PopMessage(&mainCmd, &subCmd, m_pumpBuffer, &length)) return;
    // Caps the length that handlers see at the buffer's size. The body they get points into this
    // buffer, which the next message overwrites, so a handler must copy whatever it keeps.
    if (length > sizeof(m_pumpBuffer)) length = sizeof(m_pumpBuffer);
    // The result matters only to an open end panel; without one, or with another sub command, the
    // message is dropped.
    if (mainCmd == tablemsg::kMainMiniGame) {
        if (subCmd == tablemsg::kSubMiniGameResult && m_pEndPanel) m_pEndPanel->OnMiniGameResult(m_pumpBuffer, static_cast<size_t>(length));
        return;
    }
    if (Handler handler = HandlerOf(mainCmd)) (this->*handler)(mainCmd, subCmd, m_pumpBuffer, length);
}

// --- seats ---

uint16_t CZorVanGame::LocalSeatOfChair(uint16_t chair, uint16_t myChair) {
    // Adding 3 before subtracting keeps the difference from going negative. Seen from chair 2,
    // chair 0 gives (0 + 3 - 2) % 3 = 1, the right seat, and chair 2 itself gives 0.
    return static_cast<uint16_t>((chair + kSeatCount - myChair % kSeatCount) % kSeatCount);
}

int CZorVanGame::SeatPlayer(const SeatInfo& record, uint16_t localSeat) {
    // A taken seat is never overwritten: the caller gets 0 and must have the slot emptied first.
    if (localSeat >= kSeatCount || m_pPlayers[localSeat]) return 0;
    CZorVanPlayer* player = CZorVanPlayer::create();
    if (!player) return 0;
    m_pPlayers[localSeat] = player;
    m_pCardLayer->addChild(player);
    player->SetGame(this);
    player->SetQuickChat(m_pQuickChat);
    player->SetUser(record, localSeat);
    player->retain();
    // My seat is drawn above the others.
    if (localSeat != 0 && m_pPlayers[0]) {
        CZorVanPlayer* mine = m_pPlayers[0];
        // Removing and re-adding makes my player the last child of its z, so it is drawn last. The
        // extra reference covers the moment without a parent, and passing false keeps its running
        // actions and timers.
        mine->retain();
        m_pCardLayer->removeChild(mine, false);
        m_pCardLayer->addChild(mine);
        mine->release();
    }
    return 1;
}

CZorVanPlayer* CZorVanGame::GetPlayer(int localSeat) const {
    return localSeat >= 0 && localSeat < kSeatCount ? m_pPlayers[localSeat] : nullptr;
}

CZorVanPlayer* CZorVanGame::FindPlayerByChair(uint16_t chair) const {
    // Compares the chair each player holds rather than the slot index, so the search works without
    // knowing my own chair.
    for (CZorVanPlayer* player : m_pPlayers) {
        if (player && player->GetChair() == chair) return player;
    }
    return nullptr;
}

CZorVanPlayer* CZorVanGame::FindPlayerBySeat(uint16_t localSeat) const {
    for (CZorVanPlayer* player : m_pPlayers) {
        if (player && player->GetLocalSeat() == localSeat) return player;
    }
    return nullptr;
}

// --- ways off the table ---

void CZorVanGame::OpenExitConfirm() {
    if (CGamingExitComfirm* confirm = CGamingExitComfirm::create(nullptr, nullptr)) addChild(confirm);
}

void CZorVanGame::OnTopBarReturn(cocos2d::CCObject*) { OnReturn(); }

// Unlike LeaveTable, this leaves an open result panel in place.
void CZorVanGame::OnReturn() {
    if (m_gameRunning) {
        OpenExitConfirm();
        return;
    }
    CGlobalData::GetInstance()->SendCmd(tablemsg::kMainRoom, tablemsg::kSubLeaveTable);
}

void CZorVanGame::RemoveEndPanel() {
    if (!m_pEndPanel) return;
    m_pEndPanel->removeFromParentAndCleanup(true);
    // The removal can free the panel, and PumpMessages tests this pointer before handing over a
    // result.
    m_pEndPanel = nullptr;
}

void CZorVanGame::LeaveTable() {
    RemoveEndPanel();
    CGlobalData::GetInstance()->SendCmd(tablemsg::kMainRoom, tablemsg::kSubLeaveTable);
}

void CZorVanGame::SendEnterAnyTable() {
    const std::vector<uint8_t> body = EnterTableRequest().Encode();
    CGlobalData::GetInstance()->SendMsg(tablemsg::kMainRoom, tablemsg::kSubEnterTable, body.data(),
                                        static_cast<int>(body.size()));
}

void CZorVanGame::ResetTopBar() {
    // The task banner belongs to the overlay, so it is hidden even when there is no top bar.
    if (m_pOverlay) m_pOverlay->HideTask();
    if (!m_pTopBar) return;
    const uint8_t none[4] = {0, 0, 0, 0};
    m_pTopBar->ShowBottomCards(none, 0);
    m_pTopBar->SetBaseScore(0);
    m_pTopBar->SetMultiple(0);
}

void CZorVanGame::ChangeTable() {
    RemoveEndPanel();
    ResetTopBar();
    SendEnterAnyTable();
}

void CZorVanGame::Continue() {
    // A player kicked during the game leaves now instead of getting ready; the flag is cleared so
    // that this happens once.
    if (!m_gameRunning && m_kickedAfterGame) {
        m_kickedAfterGame = 0;
        LeaveTable();
        return;
    }
    RemoveEndPanel();
    for (CZorVanPlayer* player : m_pPlayers) {
        if (player) player->ClearForNextGame();
    }
    ResetTopBar();
    if (m_pPlayers[0]) {
        CGlobalData::GetInstance()->SendCmd(tablemsg::kMainTable, tablemsg::kSubReady);
    } else {
        SendEnterAnyTable();
    }
}

void CZorVanGame::keyBackClicked() {
    CCKeyPadVectorNode* stack = CCKeyPadVectorNode::GetInstance();
    stack->UpdateReady();
    // Only the layer on top of the stack answers the key, so one press does not also act on the
    // table beneath whatever was pushed over it.
    if (!stack->IsReady() || stack->Top() != static_cast<int>(m_uID)) return;
    if (m_gameRunning) {
        OpenExitConfirm();
    } else {
        LeaveTable();
    }
}

void CZorVanGame::AddSpeakerLayer() {
    const TableSeams& seams = GetTableSeams();
    // Without a maker the pointer stays null and the table simply has no loudspeaker.
    if (seams.makeSpeakerLayer) m_pSpeakerLayer = seams.makeSpeakerLayer();
    if (m_pSpeakerLayer) addChild(m_pSpeakerLayer);
}
