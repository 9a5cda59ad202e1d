#pragma once
#include <cstdint>

// The amount a quick recharge must cover, in goods price units (100 ingots = 1 unit). The two
// rules differ on shortfalls that are not multiples of 100; callers rely on each as it stands.

// From a shortfall in ingots: at least 1, rounded up.
inline int32_t NeedFromShortfall(int32_t ingots) { return ingots < 1 ? 1 : (ingots + 99) / 100; }

// From a price and the ingot balance: truncated toward zero (0 for a shortfall under 100).
inline int32_t NeedFromPrice(int32_t price, int32_t ingots) { return (price - ingots) / 100; }
