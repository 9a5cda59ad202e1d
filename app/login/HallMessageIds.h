#pragma once
#include <cstdint>

// The main and sub commands that reach the hall dispatcher, one named constant per pair the
// dispatcher routes. The login requests themselves are in core/login/LoginMessages.h.
namespace hallmsg {

constexpr uint16_t kMainSystem = 0;
constexpr uint16_t kSubTopTip = 100;       // 0/100: one text
constexpr uint16_t kSubSpeaker = 110;      // 0/110: loudspeaker line (core/records/Broadcasts.h)
constexpr uint16_t kSubItemUsed = 111;     // 0/111: an item used on a player
constexpr uint16_t kSubVipEnter = 112;     // 0/112: a member enters
constexpr uint16_t kSubHighMultiple = 113;  // 0/113: a high multiple
constexpr uint16_t kSubCleanSweep = 114;   // 0/114: a clean sweep
constexpr uint16_t kSubRelogin = 120;      // 0/120: log in again, no body

constexpr uint16_t kMainLogin = 1;
constexpr uint16_t kSubQueryIdOk = 100;      // 1/100: i32 user id
constexpr uint16_t kSubQueryIdFailed = 101;  // 1/101: i32 reason
constexpr uint16_t kSubLoginRedirect = 110;  // 1/110: u32 address (network order), u16 port, u16 server id
constexpr uint16_t kSubLoginOk = 111;        // 1/111: the login profile
constexpr uint16_t kSubLoginFailed = 112;    // 1/112: i32 reason

constexpr uint16_t kMainReward = 2;
constexpr uint16_t kSubFreeGoldRefused = 101;
constexpr uint16_t kSubRewards = 140;
constexpr uint16_t kSubGiftCodeResult = 141;

constexpr uint16_t kMainRoom = 3;
constexpr uint16_t kSubRoomLoginOk = 100;      // 3/100: the room login profile
constexpr uint16_t kSubRoomLoginFailed = 101;  // 3/101: i32 reason
constexpr uint16_t kSubEnterTableOk = 110;     // 3/110: u16 table id, u16 seat
constexpr uint16_t kSubEnterTableFailed = 111;  // 3/111: i32 reason
constexpr uint16_t kSubLeftRoom = 120;          // 3/120: no body
constexpr uint16_t kSubRoomReloginFailed = 121;  // 3/121: i32 reason
constexpr uint16_t kSubCreateTableFailed = 140;
constexpr uint16_t kSubTableRemoved = 141;
constexpr uint16_t kSubTableList = 151;
constexpr uint16_t kSubTableChanged = 152;
constexpr uint16_t kSubTableState = 153;

constexpr uint16_t kMainUser = 5;
constexpr uint16_t kMainTask = 50;
constexpr uint16_t kSubAcceptMissions = 2;  // 50/2, sent: u16 count, count u16 mission ids
constexpr uint16_t kMainProp = 51;
constexpr uint16_t kMainGoods = 53;
constexpr uint16_t kMainMiniGame = 80;
constexpr uint16_t kMainContest = 81;
// Mains 80 and 81: the mini-game results and the voice contest.
constexpr uint16_t kSubRouletteSpin = 110;     // 80/110: the roulette's result, read by the roulette
constexpr uint16_t kSubMiniGameResult = 120;   // 80/120: i32 result code, 16 bytes for the game
constexpr int32_t kMiniGameRoulette = 1000;    // 80/120's result code of the roulette
constexpr uint16_t kSubContestPage = 100;      // 81/100: i32 page, i32 list version
constexpr uint16_t kSubContestSignedUp = 110;  // 81/110: no body
constexpr uint16_t kSubContestLists = 120;     // 81/120: read by the contest lists
constexpr uint16_t kSubContestVotes = 130;     // 81/130: read by the contest lists
constexpr uint16_t kSubVoteAccepted = 140;     // 81/140: i32 user, i32 vote kind
constexpr uint16_t kSubVoteRefused = 141;      // 81/141: i32 reason
constexpr uint16_t kSubVoicePiece = 150;       // 81/150: read by the contest lists

} // namespace hallmsg
