#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "localserver/Players.h"
#include "localserver/protocol/Bodies.h"
#include "localserver/protocol/Messages.h"

namespace localserver::missions {

constexpr msg::Id kSignIn{50, 1};
constexpr msg::Id kClaim{50, 3};
constexpr msg::Id kRefresh{50, 4};
constexpr msg::Id kSignInOk{50, 101};
constexpr msg::Id kSignInFailed{50, 102};
constexpr msg::Id kMissionListFailed{50, 201};
constexpr msg::Id kMissionUpdate{50, 203};
constexpr msg::Id kClaimFailed{50, 204};
constexpr msg::Id kGifts{50, 205};
constexpr msg::Id kRefreshLimit{50, 401};

// The answers to send, in order.
using Answers = std::vector<std::pair<msg::Id, Bytes>>;

// The bundle's missions as the server counts them: 101 play 3 games, 102 win 5 games, 201 and 202
// (bombs and a spring, which the server does not see) one game played each. Main missions are
// 101 and 102, sub missions 201 and 202; a refresh swaps a mission for the other of its kind.
struct MissionRule {
    uint16_t id;
    bool wins;      // counts won games only
    uint8_t aim;
    int32_t gold;   // the prize
};
const MissionRule* FindRule(uint16_t id);

constexpr uint16_t kRefreshesPerDay = 3;

// 50/1 (no body): the next day's gold, 50/101 and the balances 53/100; 50/102 once signed today.
// False with `why` for a body that breaks the rule.
bool SignIn(Player& player, const Bytes& body, Answers& out, std::string& why);
// The day (0 to 6) a sign-in now would give; body::kNoSignInDue once signed this run.
uint16_t DueSignInDay(const MissionBook& book);
// 50/3 {u16 mission id, u16 0}: a complete running mission gives its gold (50/205, 53/100) and
// goes back on offer (50/202); anything else 50/204.
bool Claim(Player& player, const Bytes& body, Answers& out, std::string& why);
// 50/4 {u16 mission id}: a running incomplete mission is swapped for the other of its kind
// (50/202); past the day's refreshes 50/401; anything else 50/201.
bool Refresh(Player& player, const Bytes& body, Answers& out, std::string& why);
// A game the player finished: each running incomplete mission counts it; the records that changed
// as 50/203 answers for the player's room connection.
void CountGame(Player& player, bool won, Answers& out);

// 50/2 {the ids taken on}: each runs from now (one already running stays as it is) and leaves the
// offer; answered by 50/202. False with `why` for a body that breaks the rule.
bool Accept(Player& player, const Bytes& body, Answers& out, std::string& why, std::vector<uint16_t>* taken = nullptr);

// 50/202 with the progress items of the counted missions.
Bytes MissionListWithProgress(const Player& player);

} // namespace localserver::missions
