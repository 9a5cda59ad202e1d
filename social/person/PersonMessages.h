#pragma once
#include <cstdint>
#include <string>

// The messages the personal page and its dialogs send, and their bodies.
namespace personmsg {

constexpr uint16_t kMainReward = 2;
constexpr uint16_t kSubPageOpened = 13;  // 2/13: i32 page code
constexpr int32_t kPagePersonal = 2;
constexpr uint16_t kSubGiftCode = 14;  // 2/14: GiftCodeRequest; answered by 2/141 (2/140 rewards)

constexpr uint16_t kMainUser = 5;
constexpr uint16_t kSubNickname = 13;  // 5/13: the new nickname, NUL-terminated; answered by 5/130
constexpr uint16_t kSubHead = 14;      // 5/14: HeadChangeRequest; answered by 5/140

} // namespace personmsg
