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
constexpr uint16_t kSubMatchState = 100;
constexpr uint16_t kSubMatchResult = 101;
constexpr uint16_t kSubMatchInfo = 102;
constexpr uint16_t kMainGame = 100;
constexpr uint16_t kSubBlackDig = 50;    // no body
constexpr uint16_t kSubBid = 51;         // body: one byte 0..3
constexpr uint16_t kSubPlay = 52;        // body: byte n, n cards (n = 0: a pass)
constexpr uint16_t kSubEndAutoPlay = 53; // body: one byte 0
// What the server sends in main 100.
constexpr uint16_t kSubRoomMode = 7;
constexpr uint16_t kSubDeal = 8;
constexpr uint16_t kSubBlackDigDone = 9;
constexpr uint16_t kSubStart = 10;
constexpr uint16_t kSubBidDone = 11;
constexpr uint16_t kSubLordDecided = 13;
constexpr uint16_t kSubPlayDone = 14;
constexpr uint16_t kSubShowHands = 16;
constexpr uint16_t kSubRoundEnd = 17;
constexpr uint16_t kSubSnapshot = 18;
constexpr uint16_t kSubAutoPlay = 19;
constexpr uint16_t kSubChatPhrase = 22;

// The pump's buffer: a received body holds at most this many bytes.
constexpr uint16_t kMaxBody = 4096;
// 82/102: its first bytes are the match information.
constexpr uint16_t kMatchInfoSize = 16;

} // namespace tablemsg
