#pragma once
#include <cstdint>
#include <string>

#include "include/Agent/CAgentBase.h"

namespace cocos2d {
class CCNode;
}

// The agent of the channel this program is built for: the only IAgent instance, made on first use
// and never freed. It speaks to the channel's package (platform::ChannelSdk): the package's user
// screen for the login, the token that it hands back checked at the token page and turned into the
// game login's account and password, and payments, after which CAgentCallBack polls the game server
// for the charge. Main thread only (the token page's answer comes in a frame, too).
class CAgent : public CAgentBase {
public:
    // The longest password that 1/11 can carry: a sent body holds at most 4083 bytes, of which the
    // request's fixed fields take 16 and the password's NUL one.
    static constexpr size_t kMaxPasswordLength = 4083 - 16 - 1;
    static constexpr size_t kTokenAccountLength = 7;
    static constexpr int kTokenReadTimeout = 150;  // seconds
    static constexpr int kGameNumber = 9425;

    static CAgent* GetInstance();

    void Init() override;
    // The channel's own login screen is opened later by the login layer: the loading scene's
    // login step is over at once.
    void Login() override { OnLoginFinished(); }
    void StartAnalytics() override;
    void ShowLoginView() override;
    void ShowChannelCharge() override {}
    void Pay(int goodsId, int count, int unitPrice) override;
    void OnAppExit() override {}
    void OnTopButton(int param) override;
    void OnEnterForeground() override {}
    void CheckToken() override;
    std::string GetTokenResponse() override { return m_tokenResponse; }
    std::string GetTokenAccount() override { return m_tokenAccount; }
    void StopPayPolling() override;
    int ApplyTokenResult() override;
    // The password may be longer than the shared buffer (a token answer): held as a string, up to
    // what 1/11 carries.
    const char* GetPassword() override { return m_password.c_str(); }
    bool SetPassword(const char* password) override;

    // The token page's answer (the engine's HTTP client hands it over in a frame).
    void OnTokenResponse(cocos2d::CCNode* client, void* response);
    // Takes an answer body as the token response and account, then OnTokenVerified.
    void TakeTokenAnswer(const std::string& body);
    // 2/15 through the hook; CAgentCallBack's polling.
    void SendChargeUpdate();
    // The next order number: the seconds since 1970 followed by three digits of a counter, so two
    // payments in one second never share a number (decimal digits only).
    std::string NextOrderNumber();

private:
    CAgent() = default;

    std::string m_password;
    std::string m_tokenResponse;
    std::string m_tokenAccount;
    int64_t m_lastOrder = 0;
};
