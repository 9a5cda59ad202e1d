#pragma once
#include "include/Agent/CAgentBase.h"

// The agent of the channel this program is built for: the only IAgent instance, made on first use
// and never freed. The channel's own login and payment package is not wired in yet, so its
// operations keep the shared behaviour and do nothing where each channel must act.
class CAgent : public CAgentBase {
public:
    static CAgent* GetInstance();

    void ShowChannelCharge() override {}
    void OnAppExit() override {}
    void OnTopButton(int) override {}
    void OnEnterForeground() override {}
    // No token source yet: no account from it.
    int ApplyTokenResult() override { return 0; }

private:
    CAgent() = default;
};
