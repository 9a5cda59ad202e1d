#pragma once
#include <cstddef>
#include <cstdint>

// The answer to a free-gold claim, as the hall's result dialog shows it.
struct FreeGoldResult {
    static const size_t kWireSize = 12;

    uint16_t code = 0;         // 0 granted, 1 already claimed, 2 the day's claims used up, 3 gold above the limit
    uint16_t claimsToday = 0;
    uint16_t claimsPerDay = 0;
    uint16_t goldGranted = 0;
    int32_t minutesToNext = 0;

    // Reads the 12-byte little-endian form; 0 and out untouched unless the body is exactly that long.
    static int Read(const unsigned char* data, size_t length, FreeGoldResult& out);
};
