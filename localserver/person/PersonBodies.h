#pragma once
#include <cstdint>
#include <string>

#include "localserver/protocol/Messages.h"
#include "localserver/protocol/Bodies.h"

// The personal page's messages and bodies, in the server's own copy.
namespace localserver {
namespace msg {
constexpr Id kGiftCode{2, 14};      // the code, NUL-terminated
constexpr Id kRewards{2, 140};      // u16 n, n 8-byte rewards
constexpr Id kGiftRefused{2, 141};  // i32 reason
constexpr Id kNickname{5, 13};      // the nickname (UTF-8 as typed), NUL-terminated
constexpr Id kNicknameOk{5, 130};   // the accepted nickname (GBK), NUL-terminated
constexpr Id kHead{5, 14};          // u16 head picture 0 to 17
constexpr Id kHeadOk{5, 140};       // u16 head picture
constexpr int32_t kGiftFailed = 1;
constexpr int32_t kGiftUsed = 4;
}  // namespace msg

namespace body {
// A body that is one NUL-terminated text and nothing after it; false with `why` otherwise.
bool ReadWholeText(const Bytes& body, std::string& out, std::string& why);
// 2/140 with one gold reward.
Bytes GoldReward(uint16_t gold);
// 5/130: the text and its NUL.
Bytes Text(const std::string& text);
Bytes HeadId(uint16_t head);
}  // namespace body
}  // namespace localserver
