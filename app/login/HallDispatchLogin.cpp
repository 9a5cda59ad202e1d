// Main 1, the hall-server login. Every message of this main first resets the connect-failure count
// and, except 1/111, sets the state word to 4 (logging in). The busy overlay of the login layer goes
// before every handler but 1/100's: 1/101 removes it too, so that its error box can be tapped.
#include <cstring>
#include <string>
#include <vector>

#include "app/login/CCLoginLayer.h"
#include "app/login/HallMessageIds.h"
#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/PacketReader.h"
#include "core/net/ISocket.h"
#include "core/user/IUser.h"
#include "data/ManagerRegistry.h"
#include "data/locallog/CLocalLogMgr.h"
#include "data/server/IServerManager.h"
#include "data/stats/CountPlayerNumberImpl.h"
#include "hall/lobby/CCGameHallView.h"

// Carries a player from the user id query to a logged-in hall, one server reply at a time.
// OnLoginMsg picks the handler: a good id reply stores the id and sends the login request, and the
// reply to that request either ends the login, shows an error box or redirects to another server,
// where connecting starts over. The steps share no local state; user id, server record, phase and
// state word live in CGlobalData between messages. A successful login also refreshes the hall
// view, loads the user's local log and accepts missions on offer.
USING_NS_CC;

namespace {

const char kPasswordWrong[] = "亲，密码错误,请确认后重新登录";
const char kLoginFailed[] = "亲，登录失败,请重新登录";
const char kSomethingWrong[] = "哎呦,出错了,请联系客服哦";
const char kNoServerText[] = "亲，重新登录试试^_^";
const char kFirstChargeLine[] = "温馨提示：首充送豪礼，你充我送，金币送不停，每种金额各送一次";
// Despite the key's name, the value counts successful logins, and it stops rising at
// kFirstChargeLogins. It isn't keyed by user, so all accounts on a device share it.
const char kRunCountKey[] = "RunGameCnt";
const int kFirstChargeLogins = 3;
const int32_t kBroadcastColour = -1;
const int kStatsLoginOk = 4;
const int kStatsLoginFailed = 5;
// Types are tried in this order, and each adds at most one mission to the request.
const int kMissionTypes[] = {0, 1};

// Codes of the id query only. The login reply numbers its errors differently: 1 means a wrong
// password here but a general login failure in LoginFailedText, where a wrong password is 4.
const char* QueryFailedText(int32_t code) {
    if (code == 1) return kPasswordWrong;
    if (code == 2 || code == 4096) return kLoginFailed;
    return kSomethingWrong;
}

const char* LoginFailedText(int32_t code) {
    if (code == 4) return kPasswordWrong;
    if (code == 1 || code == 2) return kLoginFailed;
    return kSomethingWrong;
}

// The i32 at the start of a body; false (logged) when the body is too short for it.
bool ReadCode(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length, int32_t& code) {
    PacketReader reader(body, size_t{length});
    if (reader.ReadI32(code)) return true;
    CCLog("hall: %u/%u of %u bytes dropped", mainCmd, subCmd, length);
    return false;
}

} // namespace

void CCLoginLayer::OnLoginMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    // A message from the server proves that the connection works, so even an unlisted sub command
    // clears the count.
    m_nConnectFailures = 0;
    // OnLoginOk is left out because it sets the hall state itself, once the profile has been read.
    if (subCmd != hallmsg::kSubLoginOk) CGlobalData::GetInstance()->SetState(CGlobalData::kStateLoggingIn);
    switch (subCmd) {
    case hallmsg::kSubQueryIdOk:
        // The overlay stays up because the login isn't over: the handler sends the next request at
        // once.
        OnQueryIdOk(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubQueryIdFailed:
        RemoveBusy(this);
        OnQueryIdFailed(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubLoginRedirect:
        RemoveBusy(this);
        OnLoginRedirect(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubLoginOk:
        RemoveBusy(this);
        OnLoginOk(mainCmd, subCmd, body, length);
        break;
    case hallmsg::kSubLoginFailed:
        RemoveBusy(this);
        OnLoginFailed(mainCmd, subCmd, body, length);
        break;
    default: break;
    }
}

void CCLoginLayer::OnQueryIdOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    int32_t userId = 0;
    if (!ReadCode(mainCmd, subCmd, body, length, userId)) return;
    CGlobalData* global = CGlobalData::GetInstance();
    // Stored before SendLogin, so that the id is in place when the request is made. OnLoginOk also
    // falls back on it when there is no user object.
    global->SetUserId(userId);
    global->SendLogin();
    CCLog("query id success!--------");
}

void CCLoginLayer::OnQueryIdFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    int32_t code = 0;
    if (!ReadCode(mainCmd, subCmd, body, length, code)) return;
    const char* text = QueryFailedText(code);
    CCLog("query id failed with error : %d __ %s ------------", code, text);
    ShowErrorBox(text);
}

// Body: four address bytes, then port and server id as 16-bit values, 8 bytes in all. Server id is
// read last.
void CCLoginLayer::OnLoginRedirect(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    uint8_t address[4] = {};
    uint16_t port = 0;
    uint16_t serverId = 0;
    reader.ReadBytes(address, sizeof address);
    reader.ReadU16(port);
    if (!reader.ReadU16(serverId)) {
        CCLog("hall: %u/%u of %u bytes dropped", mainCmd, subCmd, length);
        return;
    }
    CGlobalData* global = CGlobalData::GetInstance();
    // The old connection goes before the record lookup, so an unknown server id leaves the hall
    // disconnected with the error box showing.
    if (global->GetConnectState() == ISocket::kStateConnected) global->CloseSocket(0);

    IServerManager* servers = static_cast<IServerManager*>(GetManager(MANAGER_SERVER));
    ServerRecord record;
    if (!servers || servers->GetServerRecord(serverId, record) != 1) {
        ShowErrorBox(kNoServerText);
        return;
    }
    // Must precede ConnectToServer, which takes host and port from the current record when address
    // and port are both 0.
    global->SetServer(record);
    global->SetResumeMark(CGlobalData::kResumeAfterLoss);
    global->SetAutoSeat(0);
    global->SetLoginPhase(2);
    uint32_t ip = 0;  // the four bytes as they came: network order
    // Copying keeps the byte order on any processor: bytes 1, 2, 3, 4 stay in that order in
    // memory, where building the number by shifts would depend on the CPU.
    std::memcpy(&ip, address, sizeof ip);
    ConnectToServer(ip, port);
}

void CCLoginLayer::OnLoginOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    CGlobalData* global = CGlobalData::GetInstance();
    // A profile that can't be read is no login: the state stays "logging in" and nothing is shown.
    if (global->OnLoginProfile(mainCmd, subCmd, body, length) != 1) return;
    CountPlayerNumberImpl::GetInstance()->ReportEvent(kStatsLoginOk);
    global->SetState(CGlobalData::kStateHall);

    if (m_pHallView) {
        m_pHallView->OnLoginOk();
        // Runs one update by hand, with a step of a full second, instead of waiting for the next
        // scheduled one.
        m_pHallView->update(1.0f);
    }
    IUser* user = global->GetUser();
    CLocalLogMgr::GetInstance()->LoadForUser(user ? user->GetUserId() : global->GetUserId());

    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    const int runs = defaults->getIntegerForKey(kRunCountKey, 0);
    // Stored counts 0, 1 and 2 pass and become 1, 2 and 3; the fourth login reads 3 and skips the
    // block. The count rises even when no tip is pending, so the tip can only appear within the
    // first three logins.
    if (runs < kFirstChargeLogins) {
        defaults->setIntegerForKey(kRunCountKey, runs + 1);
        defaults->flush();
        if (global->IsFirstChargeTipPending()) {
            // Cleared before the line is added, so a later login doesn't repeat the tip unless the
            // flag is set again.
            global->SetFirstChargeTipPending(0);
            AddBroadcastLine(kFirstChargeLine, kBroadcastColour);
        }
    }
    AcceptOfferedMissions();
}

// Sends one request for all picked missions: a 16-bit count, then the ids. Ids 12 and 40 give 2,
// 12, 40, six bytes. Without a user nothing is sent.
void CCLoginLayer::AcceptOfferedMissions() {
    CGlobalData* global = CGlobalData::GetInstance();
    IUser* user = global->GetUser();
    if (!user) return;
    std::vector<uint16_t> ids;
    for (int type : kMissionTypes) {
        // A type the user already has a mission of is passed over, so a repeated login doesn't ask
        // for a second one.
        if (user->HasMissionOfType(type)) continue;
        // -1: nothing on offer; 0: no mission table to pick from, and no mission to accept.
        const int id = user->PickOfferedMission(type);
        if (id > 0) ids.push_back(static_cast<uint16_t>(id));
    }
    if (ids.empty()) return;
    PacketBuffer out;
    out.AppendU16(static_cast<uint16_t>(ids.size()));
    for (uint16_t id : ids) out.AppendU16(id);
    global->SendMsg(hallmsg::kMainTask, hallmsg::kSubAcceptMissions, out.GetData(), out.GetLength());
}

void CCLoginLayer::OnLoginFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    int32_t code = 0;
    if (!ReadCode(mainCmd, subCmd, body, length, code)) return;
    // Reported only after the code was read, so a body too short for it isn't counted as a failed
    // login.
    CountPlayerNumberImpl::GetInstance()->ReportEvent(kStatsLoginFailed);
    ShowErrorBox(LoginFailedText(code));
}
