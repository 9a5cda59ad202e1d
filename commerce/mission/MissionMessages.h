#pragma once
#include <cstdint>

// What the mission card sends.
namespace missionmsg {
constexpr uint16_t kMainTask = 50;
constexpr uint16_t kSubClaim = 3;    // 50/3: u16 mission id, u16 0
constexpr uint16_t kSubRefresh = 4;  // 50/4: u16 mission id
} // namespace missionmsg
