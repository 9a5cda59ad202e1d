/*
 * Receives the package's events and runs the polling after a payment. A login token is stored and
 * passed to CAgent, while sendRefreshRequest sends through CAgent and schedules itself again.
 */
#include "include/Agent/CAgentCallBack.h"

#include "data/settings/BuildSettings.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCScheduler.h"
#include "include/Agent/CAgent.h"

USING_NS_CC;

CAgentCallBack* CAgentCallBack::shareAgentCallback() {
    static CAgentCallBack* s_instance = new CAgentCallBack();
    return s_instance;
}

platform::ChannelSdk* CAgentCallBack::shareVTSdk() {
    platform::ChannelSdk* sdk = platform::GetChannelSdk();
    // Installed on every access, so no caller can reach the package through here before its
    // delegate is set.
    sdk->SetDelegate(shareAgentCallback());
    sdk->SetUrlScheme(GetBuildSettings().urlScheme);
    return sdk;
}

void CAgentCallBack::sendRefreshRequest(float dt) {
    (void)dt;
    CCLog("------update charge sendRefreshRequest------");
    CAgent::GetInstance()->SendChargeUpdate();
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    scheduler->unscheduleAllForTarget(this);
    // Counted after sending: the 60th request makes the count 60 and schedules nothing, about 590
    // seconds after the first.
    ++m_freshCnt;
    if (m_freshCnt < kMaxRequests) {
        scheduler->scheduleSelector(schedule_selector(CAgentCallBack::sendRefreshRequest), this, kRefreshInterval, 0,
                                    0.0f, false);
    }
}

void CAgentCallBack::payResult(const char* url) {
    CCLog("-----------payresult-------");
    checkCode(shareVTSdk()->CheckPayResult(url ? url : ""));
}

void CAgentCallBack::OnLoginWithToken(const std::string& token) {
    // Must be stored first, because CheckToken reads it back from this object.
    m_vttokenkey = token;
    CAgent::GetInstance()->CheckToken();
}

void CAgentCallBack::OnQuickGameWithToken(const std::string& token) { OnLoginWithToken(token); }

void CAgentCallBack::OnUserScreenClosed() { CCLog("------update charge ------"); }
