#pragma once
#include <cstdint>

// One named constant per main/sub pair that the local server reads or writes. The bodies are laid
// out in localserver/protocol/Bodies.h.
namespace localserver::msg {

struct Id {
    uint16_t main;
    uint16_t sub;
};
constexpr bool Is(const Id& id, uint16_t main, uint16_t sub) { return id.main == main && id.sub == sub; }

// System (both servers).
constexpr Id kEcho{0, 1};       // server asks, the client sends the same body back
constexpr Id kHeartbeat{0, 2};  // client: u32 clock, u32 0; the answer repeats the body

// Hall server.
constexpr Id kAccountQuery{1, 10};
constexpr Id kHallLogin{1, 11};
constexpr Id kAccountFound{1, 100};
constexpr Id kAccountRefused{1, 101};
constexpr Id kRedirect{1, 110};
constexpr Id kHallLoginOk{1, 111};
constexpr Id kHallLoginRefused{1, 112};
constexpr Id kLeaveForRoom{2, 12};  // no body, no answer
constexpr Id kTopTip{0, 100};          // the hall's toast
constexpr Id kSpeaker{0, 110};         // a loudspeaker line
constexpr Id kAcceptMissions{50, 2};   // the missions the player takes on; answered by 50/202
constexpr Id kMissionList{50, 202};    // the player's offered and running missions
constexpr Id kUseItem{51, 2};          // UseItem; answered 51/103 and 53/100, or 51/102
constexpr Id kExchange{51, 3};         // Exchange; answered 51/107 (and 53/100 when submitted)
constexpr Id kUseItemRefused{51, 102};
constexpr Id kItemUsed{51, 103};
constexpr Id kExchangeResult{51, 107};
constexpr Id kWealth{53, 100};
constexpr Id kFreeGoldOk{2, 100};   // no body
constexpr Id kFreeGoldResult{2, 170};
constexpr Id kChargeUpdate{2, 15};     // has a recharge arrived? No body; answered with 2/150 per charge
constexpr Id kRechargeArrived{2, 150};

// Room server.
constexpr Id kRoomLogin{3, 10};
constexpr Id kEnterTable{3, 11};
constexpr Id kLeaveRoom{3, 12};
constexpr Id kSeatMe{3, 15};
constexpr Id kRoomLoginOk{3, 100};
constexpr Id kRoomLoginRefused{3, 101};
constexpr Id kSeated{3, 110};
constexpr Id kSeatRefused{3, 111};
// Member tables (rooms of type 6).
constexpr Id kCreateTable{3, 14};
constexpr Id kCreateTableRefused{3, 140};
constexpr Id kTableRemoved{3, 141};
constexpr Id kTableList{3, 151};
constexpr Id kTableChanged{3, 152};
constexpr Id kTableState{3, 153};

// Table seats.
constexpr Id kReady{4, 10};
constexpr Id kPlayerReady{4, 100};
constexpr Id kPlayerSit{4, 120};
constexpr Id kPlayerLeave{4, 121};

// One game (main 100): server to client.
constexpr uint16_t kGame = 100;
constexpr Id kRoomFlags{100, 7};
constexpr Id kDeal{100, 8};
constexpr Id kBlackDigDone{100, 9};
constexpr Id kStart{100, 10};
constexpr Id kBidDone{100, 11};
constexpr Id kLordDecided{100, 13};
constexpr Id kPlayDone{100, 14};
constexpr Id kShowHands{100, 16};
constexpr Id kResult{100, 17};
constexpr Id kSnapshot{100, 18};
constexpr Id kAutoPlay{100, 19};
// Client to server.
constexpr Id kBlackDig{100, 50};
constexpr Id kBid{100, 51};
constexpr Id kPlay{100, 52};
constexpr Id kEndAutoPlay{100, 53};

// Values the login bodies carry.
constexpr int32_t kGameId = 1003;
constexpr uint16_t kLoginWord = 1;

// Refusal codes the server uses (the client maps each to its text).
constexpr int32_t kQueryBadPassword = 1;    // 1/101
constexpr int32_t kQueryFailed = 2;         // 1/101
constexpr int32_t kLoginFailed = 1;         // 1/112
constexpr int32_t kLoginBadPassword = 4;    // 1/112
constexpr int32_t kRoomBadPassword = 2;     // 3/101
constexpr int32_t kRoomFailed = 4;          // 3/101
constexpr int32_t kSeatNoSuchTable = 2;     // 3/111
constexpr int32_t kSeatInGame = 64;         // 3/111
constexpr int32_t kSeatGold = 256;          // 3/111
constexpr int32_t kSeatFull = 4;            // 3/111
constexpr int32_t kSeatBadPassword = 512;   // 3/111
constexpr int32_t kCreateFailed = 2;        // 3/140
constexpr int32_t kCreateGold = 4;          // 3/140
constexpr int32_t kCreateNameTaken = 16;    // 3/140
constexpr int32_t kUseNotEnough = 1;        // 51/102
constexpr int32_t kExchangeSubmitted = 0;   // 51/107
constexpr int32_t kExchangeNotHeld = 2;     // 51/107

} // namespace localserver::msg

namespace localserver::msg {
constexpr Id kSeatNumbers{4, 151};  // a seated player's numbers after they changed
constexpr Id kGoldBalance{5, 102};  // i32: the player's new gold
} // namespace localserver::msg
