#pragma once
#include "include/Agent/CAgentBase.h"

namespace pictures {

// The channel agent of the sample screens: the base's answers, nothing shown or paid.
class SampleAgent : public CAgentBase {
public:
    SampleAgent() {
        m_bGoodsSupport = true;
        m_bShowLobbyTitle = true;
    }
    void Login() override {}
    void StartAnalytics() override {}
    void ShowChannelCharge() override {}
    void OnAppExit() override {}
    void OnTopButton(int) override {}
    void OnEnterForeground() override {}
    int ApplyTokenResult() override { return 0; }
};

SampleAgent& Agent();

} // namespace pictures
