#pragma once
#include <cstdint>

// The messages the shop and the buy dialog send.
namespace shopmsg {

constexpr uint16_t kMainReward = 2;
constexpr uint16_t kSubPageOpened = 13;  // 2/13: i32 page code
constexpr int32_t kPageShop = 1;

constexpr uint16_t kMainProp = 51;
constexpr uint16_t kSubBuy = 1;  // 51/1: i32 currency, i32 item id, i32 count; answered 51/101 or 51/100

} // namespace shopmsg
