#pragma once
#include <cstdint>

class IAgent;

// Picks the channel's goods for `need` price units and starts its payment: the first goods whose
// price covers the need is paid once; when none does, the last goods is paid (as often as the need
// holds it when the channel buys several at once). Goods priced 0 or less are never picked. No
// agent or no goods: nothing is paid.
void QuickRecharge(IAgent* agent, int32_t need);
// The same with the program's agent (CGlobalData::GetAgent).
void QuickRecharge(int32_t need);
