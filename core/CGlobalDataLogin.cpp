// CGlobalData's login steps: the three login requests and the two profile replies.
#include <string>
#include <utility>

#include "engine/base/CCLog.h"
#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/login/LoginMessages.h"
#include "core/login/ProfileParser.h"
#include "core/net/ISocket.h"
#include "core/user/CUser.h"
#include "data/ManagerRegistry.h"
#include "data/mission/IMissionManager.h"
#include "include/Agent/IAgent.h"

using cocos2d::CCLog;

namespace {

const char kNoDeviceIdText[] = "无法读取本机标识，暂时不能登录";

CGlobalData::ErrorBoxOpener& ErrorBoxOpenerSeam() {
    static CGlobalData::ErrorBoxOpener opener;
    return opener;
}
// Returns the pointer by reference so that SetAgent can assign through it; the agent has to
// outlive its use here.
IAgent*& AgentSeam() {
    static IAgent* agent = nullptr;
    return agent;
}

} // namespace

void CGlobalData::SetErrorBoxOpener(ErrorBoxOpener opener) { ErrorBoxOpenerSeam() = std::move(opener); }
void CGlobalData::SetAgent(IAgent* agent) { AgentSeam() = agent; }
IAgent* CGlobalData::GetAgent() { return AgentSeam(); }

void CGlobalData::SetLoginStep(int step) {
    // A step asked for in the wrong state is dropped, not queued, so the caller has to ask again
    // once the state fits. Steps 1 and 3 leave their checks to the functions they call.
    const int32_t state = GetState();
    switch (step) {
    case 1:
        SendAccountQuery();
        break;
    case 2:
        if (state == kStateHall || state == kStateRoom) SendCmd(login::kMainRoomStep, login::kSubRoomStep);
        break;
    case 3:
        SendGameLogin();
        break;
    case 4:
        if (state == kStateRoom) SendCmd(login::kMainGame, login::kSubAutoSeat);
        break;
    default:
        break;
    }
}

void CGlobalData::SendAccountQuery() {
    IAgent* agent = AgentSeam();
    if (!agent) {
        CCLog("login: no channel agent, account query not sent");
        return;
    }
    if (!agent->IsLoggedIn()) {
        if (agent->IsAnonymous()) {
            // Without a device id there is no account; the buffers hold nothing that may be sent.
            if (agent->MakeAnonymousAccount() != 1) {
                CCLog("login: no device id, account query not sent");
                if (ErrorBoxOpenerSeam()) ErrorBoxOpenerSeam()(kNoDeviceIdText);
                return;
            }
        } else {
            // Nothing here waits for the login view: the account query has to be asked for again
            // after the channel's login.
            if (agent->IsPlatformLogin()) agent->ShowLoginView();
            return;
        }
    }
    // Kept before the connection check, so a call made offline still leaves the password that
    // SendLogin and SendGameLogin put in their requests.
    const char* password = agent->GetPassword();
    const char* account = agent->GetAccount();
    m_password = password ? password : "";
    m_account = account ? account : "";
    if (GetConnectState() != ISocket::kStateConnected) return;

    m_channelId = static_cast<uint16_t>(agent->GetAgentId());
    // 5 is only the starting capacity; the buffer grows when the appended fields need more.
    PacketBuffer body(5);
    login::BuildAccountQuery(body, m_channelId, static_cast<uint16_t>(m_loginWord), m_account.c_str(),
                             m_password.c_str());
    SendMsg(login::kMainLogin, login::kSubAccountQuery, body.GetData(), body.GetLength());
}

// Uses the channel id, login word, user id and password stored earlier, so those have to be set
// before it.
int32_t CGlobalData::SendLogin() {
    PacketBuffer body;
    login::BuildLoginRequest(body, m_channelId, static_cast<uint16_t>(m_loginWord), m_userId, m_password.c_str());
    return SendMsg(login::kMainLogin, login::kSubHallLogin, body.GetData(), body.GetLength());
}

void CGlobalData::SendGameLogin() {
    // Same body as SendLogin under another command, but this one checks the connection itself and
    // reports nothing to the caller.
    if (GetConnectState() != ISocket::kStateConnected) return;
    PacketBuffer body;
    login::BuildLoginRequest(body, m_channelId, static_cast<uint16_t>(m_loginWord), m_userId, m_password.c_str());
    SendMsg(login::kMainGame, login::kSubGameLogin, body.GetData(), body.GetLength());
}

int CGlobalData::OnLoginProfile(uint16_t mainCmd, uint16_t subCmd, const void* body, int length) {
    IMissionManager* missions = static_cast<IMissionManager*>(GetManager(MANAGER_MISSION));
    // Parsed into a local first, so a refused body leaves the stored user as it was.
    UserProfile profile;
    if (!login::ParseLoginProfile(body, length, missions, profile)) {
        CCLog("login: %u/%u profile of %d bytes refused", mainCmd, subCmd, length);
        return 0;
    }
    SetUserProfile(profile);
    return 1;
}

int CGlobalData::OnGameLoginProfile(uint16_t mainCmd, uint16_t subCmd, const void* body, int length) {
    // InfoE and the sign-in day are not in this profile: the user's own values stay.
    UserProfile profile;
    // SetUserProfile hands over the whole record, so without this copy the two values would be
    // replaced by those of a new UserProfile.
    if (m_user) {
        profile.infoE = m_user->GetInfoE();
        profile.signInDay = m_user->GetInfoF();
    }
    if (!login::ParseGameLoginProfile(body, length, profile)) {
        CCLog("login: %u/%u profile of %d bytes refused", mainCmd, subCmd, length);
        return 0;
    }
    SetUserProfile(profile);
    // Step 4 sends only in kStateRoom, so the state has to be set before this reply is handled.
    if (m_autoSeat) SetLoginStep(4);
    return 1;
}
