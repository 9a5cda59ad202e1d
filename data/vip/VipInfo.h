#pragma once
#include <cstdint>
#include <vector>

// One prize of a sign-in day.
struct VipSignPrize {
    int32_t type = 0;
    int32_t cnt = 0;
    int32_t param1 = 0;
    int32_t percent = 0;
    int32_t share = 0;
};

// The prizes of one sign-in day, in file order.
struct VipSignPrizeDay {
    int32_t id = 0;
    std::vector<VipSignPrize> prizes;
};

// One membership kind and what it grants.
struct VipInfo {
    int32_t type = 0;
    int32_t rights = 0;  // bit flags
    int32_t speakerColor = 0;
    int32_t saleDiscount = 0;  // percent of the shop price this kind pays
    int32_t missionRefreshCnt = 0;
    std::vector<VipSignPrizeDay> signPrizes;  // days in order of their first appearance
};
