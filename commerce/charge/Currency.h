#pragma once
#include <cstdint>

// The currency code of a purchase, as ShopGoods and the buy request carry it. Any other code is
// the third currency (小J).
enum class Currency : int32_t {
    kIngots = 1,
    kGold = 4,
};
