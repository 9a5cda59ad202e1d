#include "commerce/charge/QuickRecharge.h"

#include "core/CGlobalData.h"
#include "include/Agent/IAgent.h"

void QuickRecharge(IAgent* agent, int32_t need) {
    if (!agent) return;
    const int n = agent->GetGoodsCount();
    // The last payable goods seen: the fallback when no goods covers the need. Goods without a
    // positive price would make the multi-buy count divide by zero, and can't be paid anyway.
    const AgentGoods* last = nullptr;
    for (int i = 0; i < n; ++i) {
        const AgentGoods* g = agent->GetGoods(i);
        if (!g || g->price <= 0) continue;
        if (g->price >= need) {
            agent->Pay(g->id, 1, g->price);
            return;
        }
        last = g;
    }
    if (!last) return;
    int count = 1;
    if (agent->IsSupportMultiBuy()) count = need / last->price;
    agent->Pay(last->id, count, last->price);
}

void QuickRecharge(int32_t need) { QuickRecharge(CGlobalData::GetAgent(), need); }
