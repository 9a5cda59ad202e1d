#pragma once
#include "include/Agent/CAgentBase.h"

// The agent of the channel this program is built for: the only IAgent instance, made on first use
// and never freed. No channel login and payment package is wired in, so its operations keep the
// shared behaviour and do nothing where each channel must act.
class CAgent : public CAgentBase {
public:
    static CAgent* GetInstance();

    // The channel's own login screen is opened later by the login layer: the loading scene's
    // login step is over at once.
    void Login() override { OnLoginFinished(); }
    void ShowChannelCharge() override {}
    void OnAppExit() override {}
    void OnTopButton(int) override {}
    void OnEnterForeground() override {}
    // No token source: no account from it.
    int ApplyTokenResult() override { return 0; }

private:
    CAgent() = default;
};
