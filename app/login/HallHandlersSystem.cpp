// The handlers of main 0, the server's broadcasts to everybody or to this player: toasts on the
// login layer, lines for the speaker log and the hall's ticker, and the server's call to log in
// again. A body that doesn't hold exactly its fields is dropped (logged) and changes nothing.
#include <string>

#include "app/login/CCLoginLayer.h"
#include "core/CGlobalData.h"
#include "core/net/ISocket.h"
#include "core/records/Broadcasts.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/locallog/CLocalLogMgr.h"
#include "hall/lobby/CCGameHallView.h"
#include "include/Agent/IAgent.h"

USING_NS_CC;

namespace {

const int32_t kBroadcastColour = -1;
const int32_t kPhaseHall = 1;
const int32_t kPhaseRoom = 2;

void Dropped(uint16_t mainCmd, uint16_t subCmd, uint16_t length) {
    CCLog("hall: %u/%u of %u bytes dropped", mainCmd, subCmd, length);
}

} // namespace

void CCLoginLayer::AddBroadcastLine(const std::string& text, int32_t colour) {
    CLocalLogMgr::GetInstance()->AddSpeakerLog(text.c_str(), colour);
    if (m_pHallView) m_pHallView->AddSpeakerMessage(text.c_str(), colour);
}

void CCLoginLayer::OnTopTipMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    std::string text;
    if (!ReadTopTip(body, length, text)) return Dropped(mainCmd, subCmd, length);
    ShowToast(GbkToUtf8(text).c_str());
}

void CCLoginLayer::OnSpeakerMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    SpeakerMessage message;
    if (!SpeakerMessage::Read(body, length, message)) return Dropped(mainCmd, subCmd, length);
    // A player's text is theirs: the log keeps its length only.
    CCLog("hall: loudspeaker line of %u bytes", static_cast<unsigned>(message.text.size()));
    AddBroadcastLine(BuildSpeakerLine(message), message.colour);
}

void CCLoginLayer::OnItemUsedMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    ItemUsedMessage message;
    if (!ItemUsedMessage::Read(body, length, message)) return Dropped(mainCmd, subCmd, length);
    IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    const ItemInfo* item = items ? items->GetItem(message.itemId) : nullptr;
    if (!item) return;  // an item this installation doesn't know: nothing to tell
    AddBroadcastLine(BuildItemUsedLine(message, item->name), kBroadcastColour);
}

void CCLoginLayer::OnVipEnterMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    VipEnterMessage message;
    if (!VipEnterMessage::Read(body, length, message)) return Dropped(mainCmd, subCmd, length);
    std::string line;
    if (BuildVipEnterLine(message, line)) AddBroadcastLine(line, kBroadcastColour);
}

void CCLoginLayer::OnHighMultipleMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    HighMultipleMessage message;
    if (!HighMultipleMessage::Read(body, length, message)) return Dropped(mainCmd, subCmd, length);
    ShowToast(BuildHighMultipleText(message).c_str());
}

void CCLoginLayer::OnCleanSweepMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    CleanSweepMessage message;
    if (!CleanSweepMessage::Read(body, length, message)) return Dropped(mainCmd, subCmd, length);
    ShowToast(BuildCleanSweepText(message).c_str());
}

void CCLoginLayer::OnRelogin(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd, (void)subCmd, (void)body, (void)length;  // no body
    RemoveBusy(this);
    CGlobalData* global = CGlobalData::GetInstance();
    const int32_t phase = global->GetLoginPhase();
    if (phase == kPhaseRoom) {
        ConnectToServer(0, 0);  // the stored room server again, with its room login
        return;
    }
    if (phase != kPhaseHall) return;
    if (m_pHallView) m_pHallView->CloseSubViews();

    IAgent* agent = Agent();
    if (agent && !agent->IsAnonymous() && agent->IsPlatformLogin() && !agent->IsLoggedIn()) {
        // The channel's account must sign in again before the game login.
        if (global->HasUser()) global->ClearUser();
        if (global->GetConnectState() == ISocket::kStateConnected) global->CloseSocket(0);
        agent->ShowLoginView();
        return;
    }
    StartGameLogin();
}
