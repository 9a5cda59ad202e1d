#pragma once
#include <cstdint>

// What the sign-in window sends.
namespace signinmsg {
constexpr uint16_t kMainTask = 50;
constexpr uint16_t kSubClaim = 1;  // 50/1: no body
constexpr uint16_t kMainProp = 51;
constexpr uint16_t kSubBuy = 1;    // 51/1: i32 currency, i32 item id, i32 count
constexpr int32_t kCurrencyIngots = 1;
} // namespace signinmsg
