#pragma once
#include <string>
#include <vector>

#include "commerce/bag/CCBackPackUnit.h"  // BagFixture.h uses it
#include "core/CGlobalData.h"
#include "include/Agent/CAgentBase.h"
#include "tests/commerce/BagFixture.h"

namespace commercetest {

// A channel whose goods, multi-buy switch and price unit the test sets; it notes every payment.
class PayAgent : public CAgentBase {
public:
    struct Payment {
        int goodsId;
        int count;
        int unitPrice;
    };
    void ShowChannelCharge() override {}
    void OnAppExit() override {}
    void OnTopButton(int) override {}
    void OnEnterForeground() override {}
    int ApplyTokenResult() override { return 0; }
    void Pay(int goodsId, int count, int unitPrice) override { payments.push_back({goodsId, count, unitPrice}); }

    void SetGoods(const std::vector<int>& prices, bool multiBuy) {
        m_vecGoods.clear();
        int id = 101;
        for (int price : prices) {
            AgentGoods g;
            g.id = id++;
            g.name = "G" + std::to_string(g.id);
            g.price = price;
            m_vecGoods.push_back(g);
        }
        m_bSupportMultiBuy = multiBuy;
        m_strPriceUnit = "RMB";
    }
    std::vector<AgentGoods>& goods() { return m_vecGoods; }

    std::vector<Payment> payments;
};

// The commerce fixture with the channel above installed as the program's agent.
class ChargeTest : public BagTest {
protected:
    ChargeTest() { CGlobalData::SetAgent(&agent); }
    ~ChargeTest() override { CGlobalData::SetAgent(nullptr); }

    PayAgent agent;
};

} // namespace commercetest
