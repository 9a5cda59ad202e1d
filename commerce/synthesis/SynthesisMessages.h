#pragma once
#include <cstdint>

// The messages the synthesis page sends.
namespace synthesismsg {

constexpr uint16_t kMainReward = 2;
constexpr uint16_t kSubPageOpened = 13;  // 2/13: i32 page code
constexpr int32_t kPageSynthesis = 8;

constexpr uint16_t kMainProp = 51;
constexpr uint16_t kSubStart = 105;  // i32 recipe id; answered by 51/106

} // namespace synthesismsg
