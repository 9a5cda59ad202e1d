#pragma once
#include "include/Agent/CAgentBase.h"

// The shared agent with the channel's own operations stubbed; the token result is chosen by the test.
class TestAgent : public CAgentBase {
public:
    void ShowChannelCharge() override {}
    void OnAppExit() override {}
    void OnTopButton(int) override {}
    void OnEnterForeground() override {}
    int ApplyTokenResult() override { return tokenResult; }

    int tokenResult = 0;
};
