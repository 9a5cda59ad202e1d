#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/ChargeReward.h"

class IAgent;

// One button of the recharge page: the channel's goods and the server's first-charge offer on it.
struct ChargeItem {
    int32_t goodsId = 0;
    std::string name;
    std::string desc;
    int32_t price = 0;  // in the channel's price unit
    std::string icon;
    std::string firstChargeIcon;
    int32_t firstCharge = 0;  // non-zero: the first-charge bonus is still available
    std::vector<ChargeReward> firstChargeRewards;
};

// The goods list 2/160: u32 n, then per entry i32 goods id, i32 first-charge flag, u32 m and
// max(m, 1) 16-byte rewards (with m = 0 the one record is skipped). False, and `out` empty, when
// the list runs past its body or names goods the agent does not know (the list is dropped whole).
bool ReadChargeItems(IAgent* agent, const uint8_t* body, size_t length, std::vector<ChargeItem>& out);
