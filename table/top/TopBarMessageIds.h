#pragma once
#include <cstdint>

// The messages the table's top bar sends.
namespace topmsg {
constexpr uint16_t kMainTable = 3;
constexpr uint16_t kSubLeaveTable = 12;  // no body
constexpr uint16_t kMainMission = 50;
constexpr uint16_t kSubAcceptMissions = 2;  // u16 count, then one u16 mission id each
} // namespace topmsg
