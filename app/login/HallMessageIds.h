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
constexpr uint16_t kSubUserInfo = 101;     // 5/101: the profile update (core/records/UserUpdates.h)
constexpr uint16_t kSubGold = 102;         // 5/102: i32 gold
constexpr uint16_t kSubLevelUp = 110;      // 5/110: LevelUpInfo
constexpr uint16_t kSubNickname = 130;     // 5/130: the whole body is the nickname
constexpr uint16_t kSubHeadPicture = 140;  // 5/140: u16 head picture id
constexpr uint16_t kSubShareReward = 142;  // 5/142: u16, u16

constexpr uint16_t kMainTask = 50;
constexpr uint16_t kSubAcceptMissions = 2;  // 50/2, sent: u16 count, count u16 mission ids
constexpr uint16_t kSubSignInOk = 101;            // 50/101: SignInResult
constexpr uint16_t kSubSignInFailed = 102;        // 50/102: no body read
constexpr uint16_t kSubMissionListFailed = 201;   // 50/201: no body read
constexpr uint16_t kSubMissionList = 202;         // 50/202: MissionListUpdate
constexpr uint16_t kSubMissionRefreshed = 203;    // 50/203: one wire mission record
constexpr uint16_t kSubMissionSubmitFailed = 204;  // 50/204: no body read
constexpr uint16_t kSubGiftList = 205;            // 50/205: u16, u16 n, n rewards
constexpr uint16_t kSubRefreshLimit = 401;        // 50/401: no body read

constexpr uint16_t kMainProp = 51;
constexpr uint16_t kSubBuyItemFailed = 100;    // 51/100: i32 reason
constexpr uint16_t kSubBuyItemOk = 101;        // 51/101: BuyItemResult
constexpr uint16_t kSubUseItemFailed = 102;    // 51/102: i32 reason
constexpr uint16_t kSubUseItemOk = 103;        // 51/103: UseItemResult
constexpr uint16_t kSubSynthesisResult = 106;  // 51/106: SynthesisResult, passed on to the hall view
constexpr uint16_t kSubExchangeResult = 107;   // 51/107: ExchangeResult

constexpr uint16_t kMainGoods = 53;
constexpr uint16_t kSubWealth = 100;           // 53/100: the balances and items
constexpr uint16_t kSubIngotExchangeOk = 106;  // 53/106: i32 ingots
constexpr uint16_t kSubTimedItems = 107;       // 53/107: u32 n, n TimedItem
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
