#pragma once
#include <cstdint>

// The messages the hall page itself sends.
namespace hallpage {

constexpr uint16_t kMainHall = 2;
constexpr uint16_t kSubPageOpened = 13;  // 2/13: i32 page code (CCGameHallView::PageCode)
constexpr uint16_t kSubHotButton = 17;   // 2/17: no body

constexpr uint16_t kMainTask = 50;
constexpr uint16_t kSubAcceptMissions = 2;  // 50/2: u16 count, count u16 mission ids

} // namespace hallpage
