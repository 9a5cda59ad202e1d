#pragma once
#include <string>

#include "engine/base/CCObject.h"
#include "platform/ChannelSdk.h"

// The channel package's delegate: it keeps the latest login token that the package hands over
// (and has the agent check it), and after a payment asks the game server whether the recharge has
// arrived: 2/15 at once, then every 10 seconds on the engine's scheduler, at most 60 requests,
// unless a new payment restarts the count or StopPayPolling ends it. One shared instance, never
// freed. Main thread only.
class CAgentCallBack : public cocos2d::CCObject, public platform::ChannelSdkDelegate {
public:
    static constexpr int kMaxRequests = 60;
    static constexpr int kStoppedCount = 999;
    static constexpr float kRefreshInterval = 10.0f;

    static CAgentCallBack* shareAgentCallback();
    // The package, with this shared object installed as its delegate and the program's scheme.
    static platform::ChannelSdk* shareVTSdk();

    const char* GetVtTokenKey() const { return m_vttokenkey.c_str(); }
    int GetFreshCount() const { return m_freshCnt; }
    void clearPayfreshCnt() { m_freshCnt = 0; }
    void setPayfreshMaxCnt() { m_freshCnt = kStoppedCount; }
    // One 2/15; then, while fewer than 60 were sent, the next one in 10 seconds. Earlier scheduled
    // calls are cancelled, so two payments never poll twice over.
    void sendRefreshRequest(float dt = 0.0f);
    // The package reopened the program with `url` after a payment.
    void payResult(const char* url);
    void checkCode(int code) { (void)code; }
    // No advertising identifier on the desktop.
    std::string getDeviceIDFA() const { return std::string(); }

    void OnLoginWithToken(const std::string& token) override;
    void OnQuickGameWithToken(const std::string& token) override;
    void OnUserScreenClosed() override;

private:
    CAgentCallBack() = default;

    std::string m_vttokenkey;
    int m_freshCnt = 0;
};
