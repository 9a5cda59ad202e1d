#pragma once
#include <cstdint>

// The commands the table sends or reads itself. The handlers of each main keep their own subs.
namespace tablemsg {

constexpr uint16_t kMainBroadcast = 0;
constexpr uint16_t kMainFreeGold = 2;
constexpr uint16_t kMainRoom = 3;
constexpr uint16_t kSubEnterTable = 11;  // body: EnterTableRequest
constexpr uint16_t kSubLeaveTable = 12;  // no body
constexpr uint16_t kMainTable = 4;
constexpr uint16_t kSubReady = 10;       // no body
constexpr uint16_t kMainUser = 5;
constexpr uint16_t kMainTask = 50;
constexpr uint16_t kMainItem = 51;
constexpr uint16_t kMainCurrency = 53;
constexpr uint16_t kSubExchangeIngots = 6;  // body: i32 ingots
constexpr uint16_t kMainMiniGame = 80;
constexpr uint16_t kSubMiniGameResult = 110;
constexpr uint16_t kMainMatch = 82;
constexpr uint16_t kSubMatchInfo = 102;
constexpr uint16_t kMainGame = 100;
constexpr uint16_t kSubBlackDig = 50;    // no body
constexpr uint16_t kSubBid = 51;         // body: one byte 0..3
constexpr uint16_t kSubPlay = 52;        // body: [n][n card bytes]; n = 0 passes
constexpr uint16_t kSubEndAutoPlay = 53; // body: one byte 0

// The pump's buffer: a received body holds at most this many bytes.
constexpr uint16_t kMaxBody = 4096;
// 82/102: its first bytes are the match information.
constexpr uint16_t kMatchInfoSize = 16;

} // namespace tablemsg
