// The hall's rooms: the room cards and quick start, the entry rules, the step that connects to a
// room, and the switch between the room cards and the member tables.
#include "hall/lobby/CCGameHallView.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "core/login/LoginMessages.h"
#include "core/net/CClientSocket.h"
#include "core/net/ISocket.h"
#include "core/user/IUser.h"
#include "data/ManagerRegistry.h"
#include "data/server/ServerManager.h"
#include "hall/lobby/CCGameRoomView.h"
#include "hall/lobby/CEnterMiniRoomOnlyDlg.h"
#include "hall/lobby/HallScreenSeams.h"
#include "hall/lobby/RoomCardEntry.h"
#include "ui/buttons/CButton.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/buttons/CTipButton.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/overlay/CTipLayer.h"
#include "ui/overlay/CTopTip.h"
#include "ui/windows/CMessageBox.h"

USING_NS_CC;

namespace {

const ccColor3B kToastColour = {255, 215, 0};
const char kSinglePlayerText[] = "单机模式暂不开放！";
const char kReloginText[] = "亲，重新登录试试^_^";
const char kConnectFailedText[] = "亲，连接失败了耶,请重新连接";
const char kTooRichFormat[] = "该场只允许金币低于%d的玩家进入，\n请选择更高级的房间吧！";
const uint16_t kSubLeaveRoom = 12;  // 3/12, no body
const int32_t kStateLeavingRoom = 11;
const int32_t kStateLeftMemberRoom = 9;
const int kNewPlayerGames = 4;  // games played up to this keep a player in the ordinary room

// The static cast doesn't check the type but passes null through, so callers test the result.
// QuickStart casts on to ServerManager for the calls that walk the list.
IServerManager* Servers() { return static_cast<IServerManager*>(GetManager(MANAGER_SERVER)); }

bool FindRecord(int32_t roomId, ServerRecord& out) {
    IServerManager* servers = Servers();
    // The range is checked before the id is narrowed to 16 bits; otherwise 65537 would turn into 1
    // and find another room's record.
    if (!servers || roomId < 0 || roomId > 0xFFFF) return false;
    return servers->GetServerRecord(static_cast<uint16_t>(roomId), out) == 1;
}

IUser* CurrentUser() {
    CGlobalData* global = CGlobalData::GetInstance();
    return global->HasUser() ? global->GetUser() : nullptr;
}

void SetShown(CCNode* node, bool shown) {
    if (node) node->setVisible(shown);
}

// The field is cleared before the node goes, so it never points to a removed node, and a second
// call does nothing.
void RemoveNode(CCNode*& node) {
    if (!node) return;
    CCNode* gone = node;
    node = nullptr;
    gone->removeFromParentAndCleanup(true);
}

} // namespace

void CCGameHallView::CreateRoomCards() {
    // Does nothing while the cards stand, so ShowRoomList may call it at any time. The field is
    // set only on success, so a failed attempt can be repeated.
    if (m_pRoomView) return;
    CCGameRoomView* view = CCGameRoomView::create(rooms::BuiltInCards(), rooms::kBuiltInCount);
    if (!view) return;
    // The view stores the handler as a member of the base class, hence the cast. It calls it on
    // the hall with the room id taken from the card's tag.
    view->SetCallback(this, static_cast<CCGameRoomView::Callback>(&CCGameHallView::OnRoomCardClicked));
    m_pMainGroup->addChild(view);
    m_pRoomView = view;
}

void CCGameHallView::CreateQuickStartButton() {
    if (m_pQuickStart) return;
    CCImageButton* button = CCImageButton::createFromImage("game_hall_quick_start.png", this,
                                                           menu_selector(CCGameHallView::OnQuickStartClicked));
    if (!button) return;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    button->setPosition(ccp(win.width / 2, win.height / 2));
    button->setScale(CGlobalData::GetInstance()->GetHeightScale());
    m_pMainGroup->addChild(button);
    m_pQuickStart = button;
}

void CCGameHallView::OnQuickStartClicked(CCObject* sender) {
    (void)sender;
    QuickStart();
}

void CCGameHallView::OnRoomCardClicked(int32_t roomId) {
    // The single-player card has a built-in id instead of a server room, so it's caught before the
    // entry rules and only shows a toast.
    if (roomId == rooms::kSinglePlayerId) {
        CTopTip::Show(kSinglePlayerText, this, kToastColour, "public_toptip.png");
        return;
    }
    EnterRoom(roomId);
}

void CCGameHallView::ShowOkBox(const char* text) {
    CMessageBox* box = CMessageBox::create(text, "bg9grid_2_", "tipdlg_tip_title.png", CMessageBox::kTitleImage);
    if (!box) return;
    box->SetButton(0, "common_btn_0.png", "确定", nullptr, nullptr);
    addChild(box);
}

// Checks the entry rules in order: few games played, too little gold, too much gold. The first
// that applies shows its dialog and ends the attempt; only a player who passes all of them reaches
// ConnectRoom.
void CCGameHallView::EnterRoom(int32_t roomId) {
    if (!CheckConnection() || !Servers()) return;
    ServerRecord record;
    IUser* user = CurrentUser();
    if (!FindRecord(roomId, record) || !user) return;

    const GameStats stats = user->GetGameStats();
    // A total of 4 games still stops the player and 5 doesn't. The classic room is exempt, so the
    // dialog's own way out, EnterLowStakesRoom, can't run into this rule again.
    if (roomId != rooms::kClassicRoomId && stats[1] + stats[2] + stats[3] <= kNewPlayerGames) {
        if (CEnterMiniRoomOnlyDlg* dialog = CEnterMiniRoomOnlyDlg::create()) {
            dialog->SetCallback(this, callfunc_selector(CCGameHallView::EnterLowStakesRoom));
            addChild(dialog);
        }
        return;
    }

    const int32_t gold = user->GetGold();
    if (gold < record.minGold) {
        const int32_t shortfall = record.minGold - gold;
        // Rounds up to whole ingots. If an ingot were worth 100 gold, a shortfall of 250 would
        // need (250 + 99) / 100 = 3 of them.
        const int32_t ingotsNeeded = (shortfall + CGlobalData::kGoldPerIngot - 1) / CGlobalData::kGoldPerIngot;
        ServerRecord classic;
        // The classic room is offered only when it isn't the one just refused and the player's
        // gold covers its minimum.
        const int offerLowStakes =
            roomId != rooms::kClassicRoomId && FindRecord(rooms::kClassicRoomId, classic) && gold >= classic.minGold;
        const int32_t ingots = user->GetYuanbao();
        // The amount differs by mode: a recharge names the ingots still missing, an exchange the
        // ingots to change. With 3 needed, owning 1 asks for a recharge of 2, while owning 5 asks
        // for an exchange of 3.
        if (ingots < ingotsNeeded) {
            ShowChargeTip(kChargeRecharge, offerLowStakes, ingotsNeeded - ingots, shortfall);
        } else {
            ShowChargeTip(kChargeExchange, offerLowStakes, ingotsNeeded, shortfall);
        }
        return;
    }
    // Both limits are inclusive: gold equal to minGold or to maxGold gets in.
    if (record.maxGold < gold) {
        char text[160];
        std::snprintf(text, sizeof text, kTooRichFormat, record.maxGold);
        ShowOkBox(text);
        return;
    }
    // Automatic seating is on for every room type but the member tables, where 0 is passed.
    ConnectRoom(roomId, record.type != CGlobalData::kMemberTableRoomType ? 1 : 0);
}

// Takes the first room in list order whose limits include the player's gold, not the best one. If
// none fits, the classic room is tried. EnterRoom applies its rules either way, so a quick start
// can still end in a dialog.
void CCGameHallView::QuickStart() {
    ServerManager* servers = dynamic_cast<ServerManager*>(Servers());
    IUser* user = CurrentUser();
    if (!servers || !user) return;
    const int32_t gold = user->GetGold();
    int32_t chosen = rooms::kClassicRoomId;
    for (size_t i = 0; i < servers->GetServerCount(); ++i) {
        const ServerRecord* record = servers->GetServerAt(i);
        // The hall's own server is in the same list but isn't a room to play in.
        if (!record || record->id == rooms::kHallServerId) continue;
        if (record->minGold <= gold && gold <= record->maxGold) {
            chosen = record->id;
            break;
        }
    }
    EnterRoom(chosen);
}

// Handles both entering a room and, under kLeaveRoomId, leaving one. The busy overlay is put up
// only if a message was really queued, since otherwise no answer would come to take it away.
void CCGameHallView::ConnectRoom(int32_t roomId, uint8_t autoSeat) {
    ServerRecord record;
    if (!FindRecord(roomId, record)) {
        ShowOkBox(kReloginText);
        return;
    }
    CGlobalData* global = CGlobalData::GetInstance();
    // Set before the connection is checked, so the chosen server stays set even when the attempt
    // ends with the failure box.
    global->SetServer(record);
    if (global->GetConnectState() != ISocket::kStateConnected) {
        ShowOkBox(kConnectFailedText);
        return;
    }
    // Read once, ahead of the setters below, so the decision and the log line both use the state
    // found on entry.
    const int32_t state = global->GetState();
    bool queued = false;
    if (roomId == rooms::kLeaveRoomId) {
        if (state == CGlobalData::kStateRoom || state == kStateLeavingRoom) {
            global->SetLoginPhase(1);
            // SendCmd gives 0 on success, so that value is what counts as queued.
            queued = global->SendCmd(login::kMainGame, kSubLeaveRoom) == 0;
        }
    } else {
        // The seat choice and the phase are set before the login step, so they're in place when
        // the step starts.
        global->SetAutoSeat(autoSeat);
        global->SetLoginPhase(2);
        // The room step is refused outside the hall and room states; then nothing is asked.
        queued = state == CGlobalData::kStateHall || state == CGlobalData::kStateRoom;
        global->SetLoginStep(2);
        // The room server is reached once the room step has left: the room login closes the
        // hall's connection, and a message still queued would go with it.
        if (queued) WaitForRoomStep();
    }
    if (!queued) {
        CCLog("hall: nothing sent for room %d in state %d, no busy overlay", roomId, state);
        return;
    }
    // The login layer's own connecting overlay may stand already; one overlay under the tag.
    CCNode* parent = getParent();
    if (parent && !parent->getChildByTag(kBusyTag)) {
        if (CTipLayer* busy = CTipLayer::create(1, 1, 0)) parent->addChild(busy, 0, kBusyTag);
    }
}

// Both fields are reset before scheduling; values left from an earlier wait would end this one too
// soon.
void CCGameHallView::WaitForRoomStep() {
    m_fRoomStepWait = 0;
    m_bRoomStepLeft = false;
    schedule(schedule_selector(CCGameHallView::OnRoomStepTimer));
}

// Runs each frame until the queue has been seen empty on two frames in a row or the time limit is
// reached. With one message queued on frame 1 and none on frames 2 and 3, frame 2 sets the flag
// and frame 3 connects. A message queued in between clears the flag again.
void CCGameHallView::OnRoomStepTimer(float dt) {
    m_fRoomStepWait += dt;
    ISocket* socket = CClientSocket::GetInstance()->GetSocket();
    // Without a socket there's nothing left to send, so that counts as empty.
    const bool empty = !socket || socket->GetSendQueueCount() == 0;
    // The writer takes a message off the queue before it writes it: one more frame after the
    // queue emptied.
    if (!(empty && m_bRoomStepLeft) && m_fRoomStepWait < kRoomStepWaitLimit) {
        m_bRoomStepLeft = empty;
        return;
    }
    // Stopped before connecting, so one wait leads to one connection attempt.
    unschedule(schedule_selector(CCGameHallView::OnRoomStepTimer));
    HallScreenSeams& seams = GetHallScreenSeams();
    if (!seams.connectRoomServer) {
        CCLog("hall: no room connection registered, only the room step was sent");
        return;
    }
    seams.connectRoomServer();
    // A room server that can't be reached leaves no answer to wait for (the login layer says so).
    CCNode* parent = getParent();
    if (CGlobalData::GetInstance()->GetConnectState() != ISocket::kStateConnected && parent &&
        parent->getChildByTag(kBusyTag)) {
        parent->removeChildByTag(kBusyTag, true);
    }
}

void CCGameHallView::EnterLowStakesRoom() { EnterRoom(rooms::kClassicRoomId); }

// Goes straight to ConnectRoom without the entry rules. EnterRoom has already compared the gold
// with the classic room's minimum before offering this way.
void CCGameHallView::OnLowStakesRoom() {
    if (CurrentUser()) ConnectRoom(rooms::kClassicRoomId, 1);
}

void CCGameHallView::ShowChargeTip(int mode, int offerLowStakes, int32_t amount, int32_t shortfall) {
    HallScreenSeams& seams = GetHallScreenSeams();
    if (!seams.makeChargeTip) {
        CCLog("hall: no money prompt registered");
        return;
    }
    // Left empty, the function tells the prompt that there's no classic room to offer. When set,
    // it holds a plain pointer to the hall and mustn't be called after the hall is gone.
    std::function<void()> lowStakes;
    if (offerLowStakes == 1) lowStakes = [this] { OnLowStakesRoom(); };
    if (CCNode* tip = seams.makeChargeTip(mode, amount, shortfall, lowStakes)) addChild(tip);
}

// The room cards and the quick start are removed, while the other parts are only hidden.
// ShowRoomList therefore has to create the first two again but just shows the rest.
void CCGameHallView::ShowTableList() {
    m_bTableListShown = true;
    SetShown(m_pNoticeButton, false);
    SetShown(m_pHotButton, false);
    if (CTipButton* settings = dynamic_cast<CTipButton*>(m_pSettingsButton)) SetShown(settings->GetTip(), false);
    SetShown(m_pReturnButton, true);
    RemoveNode(m_pRoomView);
    RemoveNode(m_pQuickStart);
    SetShown(m_pSpeakerGroup, false);
    SetShown(m_pMissionStrip, false);
    CreateTableList();
}

void CCGameHallView::CreateTableList() {
    // The old list goes first, so each call makes a fresh one; if none can be made, the field
    // stays null.
    RemoveNode(m_pTableView);
    HallScreenSeams& seams = GetHallScreenSeams();
    CCNode* view = seams.makeTableView ? seams.makeTableView() : nullptr;
    if (!view) {
        CCLog("hall: no member-table list registered");
        return;
    }
    m_pMainGroup->addChild(view);
    m_pTableView = view;
}

// Safe to repeat while the cards are up, as both creators return at once when their part exists.
// CloseSubViews relies on that.
void CCGameHallView::ShowRoomList() {
    m_bTableListShown = false;
    SetShown(m_pNoticeButton, true);
    SetShown(m_pHotButton, true);
    SetShown(m_pReturnButton, false);
    RemoveNode(m_pTableView);
    SetShown(m_pSpeakerGroup, true);
    SetShown(m_pMissionStrip, true);
    CreateRoomCards();
    CreateQuickStartButton();
}

// Only asks the server to let the player leave; the tables aren't swapped for the room cards here.
// Phase and state are set before the command goes out, so an answer finds them in place.
void CCGameHallView::OnReturnClicked() {
    CGlobalData* global = CGlobalData::GetInstance();
    if (!global->IsMemberTableRoom()) return;
    global->SetLoginPhase(1);
    global->SetState(kStateLeftMemberRoom);
    global->SendCmd(login::kMainGame, kSubLeaveRoom);
}
