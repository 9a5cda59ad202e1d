#pragma once
#include <cstdint>

// Main 4 as the table reads it: the subs, the body sizes and the kick-card result codes.
namespace seatmsg {

constexpr uint16_t kSubPlayerReady = 100;  // u16 table id, u16 chair, u32 user id
constexpr uint16_t kSubReward = 110;       // u16 kind, u16 amount, 4 bytes not read
constexpr uint16_t kSubPlayerSit = 120;    // SeatInfo
constexpr uint16_t kSubPlayerLeave = 121;  // u16 table id, u16 chair, u32 user id
constexpr uint16_t kSubSeatNumbers = 151;  // see OnSeatNumbers
constexpr uint16_t kSubKicked = 160;       // u32 kicker, u32 kicked
constexpr uint16_t kSubKickResult = 161;   // u32 kicker, u32 target, i32 code
constexpr uint16_t kSubVoiceNotice = 180;  // u32 sender, u32 file number, u16 length, ...
constexpr uint16_t kSubChatPhrase = 210;   // u16 chair, 2 bytes not read, i32 phrase id
// One piece of a voice note asked for with 4/14 (the record of 81/150: u32 sender, u32 file number,
// u32 total, u16 count, u16 index, u16 length, the bytes); the panel reads it.
constexpr uint16_t kSubVoicePiece = 150;

// Exact sizes.
constexpr uint16_t kTableUserSize = 8;
constexpr uint16_t kRewardSize = 8;
constexpr uint16_t kSeatNumbersSize = 60;
// Least sizes: what each handler reads; the rest of the body is not ours.
constexpr uint16_t kKickedSize = 8;
constexpr uint16_t kKickResultSize = 12;
constexpr uint16_t kVoiceNoticeSize = 10;
constexpr uint16_t kChatPhraseSize = 8;

// 4/161.
constexpr int32_t kKickNoTarget = 1;
constexpr int32_t kKickHigherMember = 2;
constexpr int32_t kKickAfterRound = 4;
constexpr int32_t kKickOwner = 8;
constexpr int32_t kKickSameMember = 32;

// The room whose low-stakes way out is not offered in the charge tip.
constexpr uint16_t kHighStakesServerId = 10037;

} // namespace seatmsg
