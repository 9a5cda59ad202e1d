#pragma once
#include <cstddef>
#include <cstdint>

// The subs of the hall-side mains that the table serves, and the two bodies only the table reads.
namespace hallsidemsg {

// Main 0.
constexpr uint16_t kSubSpeaker = 110;
constexpr uint16_t kSubItemUsedBroadcast = 111;
constexpr uint16_t kSubHighMultiple = 113;
constexpr uint16_t kSubCleanSweep = 114;
constexpr uint16_t kSubRelogin = 120;  // no body
// Main 2.
constexpr uint16_t kSubFreeGoldOk = 100;  // no body
constexpr uint16_t kSubRechargeOk = 150;  // nothing at the table
// Main 3.
constexpr uint16_t kSubAskSeat = 15;  // sent, no body
constexpr uint16_t kSubTableRemoved = 141;
constexpr uint16_t kSubTableList = 151;
constexpr uint16_t kSubTableChanged = 152;
constexpr uint16_t kSubTableState = 153;
// Main 5.
constexpr uint16_t kSubProfile = 101;
constexpr uint16_t kSubGold = 102;
constexpr uint16_t kSubLevelUp = 110;
constexpr uint16_t kSubShareReward = 142;
// Main 50.
constexpr uint16_t kSubMissionsFailed = 201;  // no body
constexpr uint16_t kSubMissionList = 202;
constexpr uint16_t kSubMissionUpdate = 203;
constexpr uint16_t kSubGiftList = 205;
constexpr uint16_t kSubRefreshLimit = 401;  // no body
// Main 51.
constexpr uint16_t kSubUseItem = 2;  // sent: UseItemRequest
constexpr uint16_t kSubItemBought = 101;
constexpr uint16_t kSubItemUseFailed = 102;
constexpr uint16_t kSubItemUsed = 103;
constexpr uint16_t kSubItemBonus = 104;
// Main 53.
constexpr uint16_t kSubWealth = 100;
constexpr uint16_t kSubExchangeDone = 106;
constexpr uint16_t kSubTimedItems = 107;
constexpr uint16_t kSubSeatItems = 108;

// 51/104: u32 user id, i32 item id, i32 kind (8 or 9 are served), i32 amount.
constexpr size_t kItemBonusSize = 16;
// 53/108: u32 user id, u32 n, then n (i32 item id, i32 count); n is bounded by the body.
constexpr size_t kSeatItemsHeader = 8;
constexpr size_t kSeatItemEntry = 8;

}  // namespace hallsidemsg
