#pragma once
#include <cstddef>
#include <cstdint>

// One reward of a recharge or a product, as the recharge messages carry it.
struct ChargeReward {
    static const size_t kWireSize = 16;

    int32_t kind = 0;  // 0 gold, 1 ingots, 2 小J, 3 experience, 4 item
    int32_t amount = 0;
    int32_t itemId = 0;
    int32_t reserved = 0;

    // Reads the 16-byte little-endian form; 0 and out untouched when fewer than 16 bytes are given.
    static int Read(const unsigned char* data, size_t length, ChargeReward& out);
};
