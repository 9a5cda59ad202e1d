#pragma once
#include <cstdint>
#include <string>

// Goods offered by the buy dialog.
struct ShopGoods {
    std::string name;     // the item's name from the item table
    int32_t itemId = 0;
    int32_t price = 0;    // unit price
    int32_t currency = 0; // 1 ingots, 4 gold
};
