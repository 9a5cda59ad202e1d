#pragma once
#include <cstdint>

// The main and sub commands that reach the hall dispatcher, one named constant per pair the
// dispatcher routes. The login requests themselves are in core/login/LoginMessages.h.
namespace hallmsg {

constexpr uint16_t kMainSystem = 0;

constexpr uint16_t kMainLogin = 1;
constexpr uint16_t kSubQueryIdOk = 100;      // 1/100: i32 user id
constexpr uint16_t kSubQueryIdFailed = 101;  // 1/101: i32 reason
constexpr uint16_t kSubLoginRedirect = 110;  // 1/110: u32 address (network order), u16 port, u16 server id
constexpr uint16_t kSubLoginOk = 111;        // 1/111: the login profile
constexpr uint16_t kSubLoginFailed = 112;    // 1/112: i32 reason

constexpr uint16_t kMainReward = 2;
constexpr uint16_t kSubFreeGoldOk = 100;        // 2/100: no body
constexpr uint16_t kSubFreeGoldRefused = 101;   // 2/101: i32 reason
constexpr uint16_t kSubRewards = 140;           // 2/140: u16 n, n 8-byte rewards
constexpr uint16_t kSubGiftCodeResult = 141;    // 2/141: i32 reason
constexpr uint16_t kSubRechargeOk = 150;        // 2/150: read by the hall view
constexpr uint16_t kSubProductList = 160;       // 2/160: read by the recharge screen
constexpr uint16_t kSubFreeGoldResult = 170;    // 2/170: the 12-byte free-gold result

constexpr uint16_t kMainRoom = 3;
constexpr uint16_t kSubRoomLoginOk = 100;      // 3/100: the room login profile
constexpr uint16_t kSubRoomLoginFailed = 101;  // 3/101: i32 reason
constexpr uint16_t kSubEnterTableOk = 110;     // 3/110: u16 table id, u16 seat
constexpr uint16_t kSubEnterTableFailed = 111;  // 3/111: i32 reason
constexpr uint16_t kSubLeftRoom = 120;          // 3/120: no body
constexpr uint16_t kSubRoomReloginFailed = 121;  // 3/121: i32 reason
constexpr uint16_t kSubCreateTableFailed = 140;  // 3/140: i32 reason
constexpr uint16_t kSubTableRemoved = 141;       // 3/141: u16 table id
constexpr uint16_t kSubTableList = 151;          // 3/151: u16 n, u16 mode, n member tables
constexpr uint16_t kSubTableChanged = 152;       // 3/152: one member table
constexpr uint16_t kSubTableState = 153;         // 3/153: u16 table id, u16 state flags, u16 players

constexpr uint16_t kMainUser = 5;
constexpr uint16_t kMainTask = 50;
constexpr uint16_t kSubAcceptMissions = 2;  // 50/2, sent: u16 count, count u16 mission ids
constexpr uint16_t kMainProp = 51;
constexpr uint16_t kMainGoods = 53;
constexpr uint16_t kMainMiniGame = 80;
constexpr uint16_t kMainContest = 81;

} // namespace hallmsg
