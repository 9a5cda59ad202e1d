#pragma once
#include <cstdint>

// The messages the bag sends.
namespace bagmsg {

constexpr uint16_t kMainReward = 2;
constexpr uint16_t kSubPageOpened = 13;  // 2/13: i32 page code
constexpr int32_t kPageBag = 3;

constexpr uint16_t kMainProp = 51;
constexpr uint16_t kSubUseItem = 2;   // UseItemRequest; answered by 51/103 or 51/102
constexpr uint16_t kSubExchange = 3;  // ExchangeRequest; answered by 51/107

} // namespace bagmsg
