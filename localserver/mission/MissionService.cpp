/*
 * Applies sign-in, claim, refresh, accept and finished games to a player's record and builds the
 * answers. A request handler returns false with `why` for a malformed body, before it changes the
 * player; a request that is well formed but not allowed returns true with a failure answer. A
 * mission moves from offeredMissions to missions by Accept, gains progress in CountGame until its
 * status is 1, and goes back on offer through Claim. Lists and balances are built after the
 * changes, so the client sees the new state.
 */
#include "localserver/mission/MissionService.h"

#include <algorithm>

#include "core/PacketBuffer.h"
#include "core/PacketReader.h"

namespace localserver::missions {
namespace {

// FindRule hands out pointers into this array, so they stay valid while a player's missions
// change.
const MissionRule kRules[] = {
    {101, false, 3, 500},
    {102, true, 5, 1000},
    {201, false, 1, 300},
    {202, false, 1, 800},
};
const uint16_t kLastDay = 6;
const uint16_t kRewardGold = 0;

Bytes Take(const PacketBuffer& b) { return Bytes(b.GetData(), b.GetData() + b.GetSize()); }

bool Fail(std::string& why, const std::string& text) {
    why = text;
    return false;
}

// The mission the player runs with that id, or null.
body::Mission* Running(Player& player, uint16_t id) {
    // The pointer goes into player.missions, so adding or erasing a mission there can invalidate
    // it.
    for (body::Mission& m : player.missions) {
        if (m.id == id) return &m;
    }
    return nullptr;
}

// One mission record: u16 id, u16 0, i32 0, u16 status, u16 n, n 8-byte progress items (byte 1
// the aim, byte 2 the games counted); with none, the place of one.
void AppendRecord(PacketBuffer& b, const Player& player, const body::Mission& m) {
    b.AppendU16(m.id);
    b.AppendU16(0);
    b.AppendI32(0);
    b.AppendU16(m.status);
    // An id without a rule is written with n 0, yet the 8 item bytes still follow, so a record is
    // 20 bytes either way: 12 of head and 8 of item.
    const MissionRule* rule = FindRule(m.id);
    b.AppendU16(rule ? 1 : 0);
    auto counted = player.missionBook.progress.find(m.id);
    b.AppendU8(0);
    b.AppendU8(rule ? rule->aim : 0);
    b.AppendU8(counted != player.missionBook.progress.end() ? counted->second : 0);
    for (int i = 0; i < 5; ++i) b.AppendU8(0);
}

Bytes Record(const Player& player, const body::Mission& m) {
    PacketBuffer b(20);
    AppendRecord(b, player, m);
    return Take(b);
}

Bytes OneReward(uint16_t head, uint16_t kind, int32_t amount) {
    PacketBuffer b(12);
    b.AppendU16(head);
    b.AppendU16(1);
    b.AppendU16(kind);
    // The field is 16 bits wide: an amount of 70000 would be shown as 65535 instead of wrapping to
    // 4464.
    b.AppendU16(static_cast<uint16_t>(std::min<int32_t>(amount, 0xFFFF)));
    b.AppendU16(0);
    b.AppendU16(0);
    return Take(b);
}

// The other mission of the same kind (main 101/102, sub 201/202).
uint16_t Partner(uint16_t id) {
    switch (id) {
    case 101: return 102;
    case 102: return 101;
    case 201: return 202;
    case 202: return 201;
    default: return 0;
    }
}

} // namespace

const MissionRule* FindRule(uint16_t id) {
    for (const MissionRule& r : kRules) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

Bytes MissionListWithProgress(const Player& player) {
    PacketBuffer b(64);
    b.AppendU16(static_cast<uint16_t>(player.offeredMissions.size()));
    for (uint16_t id : player.offeredMissions) b.AppendU16(id);
    // An empty offer still writes one zero id after its count of 0, just as the empty quads below
    // keep their 8 bytes.
    if (player.offeredMissions.empty()) b.AppendU16(0);
    b.AppendU16(0);  // no quads: the place of one
    for (int i = 0; i < 8; ++i) b.AppendU8(0);
    b.AppendU16(static_cast<uint16_t>(player.missions.size()));
    for (const body::Mission& m : player.missions) AppendRecord(b, player, m);
    return Take(b);
}

uint16_t DueSignInDay(const MissionBook& book) {
    if (book.signedToday) return body::kNoSignInDue;
    // With no sign-in yet the day is 0; after day 2 comes day 3, and day 6 repeats.
    return book.lastSignedDay == 0xFFFF ? 0 : std::min<uint16_t>(book.lastSignedDay + 1, kLastDay);
}

bool SignIn(Player& player, const Bytes& body, Answers& out, std::string& why) {
    if (!body.empty()) return Fail(why, "sign-in of " + std::to_string(body.size()) + " bytes, expected 0");
    MissionBook& book = player.missionBook;
    if (book.signedToday) {
        out.push_back({kSignInFailed, Bytes()});
        return true;
    }
    // The day is taken before signedToday is set, since DueSignInDay would then give kNoSignInDue.
    // Day 0 brings 100 gold, day 6 brings 700.
    const uint16_t day = DueSignInDay(book);
    const int32_t gold = 100 * (day + 1);
    book.lastSignedDay = day;
    book.signedToday = true;
    player.profile.gold += gold;
    out.push_back({kSignInOk, OneReward(day, kRewardGold, gold)});
    out.push_back({msg::kWealth, body::Wealth(player.profile)});
    return true;
}

bool Claim(Player& player, const Bytes& body, Answers& out, std::string& why) {
    if (body.size() != 4) return Fail(why, "claim of " + std::to_string(body.size()) + " bytes, expected 4");
    PacketReader r(body.data(), body.size());
    uint16_t id = 0;
    uint16_t zero = 0;
    r.ReadU16(id);
    r.ReadU16(zero);
    if (zero != 0) return Fail(why, "claim with a second word of " + std::to_string(zero));
    body::Mission* m = Running(player, id);
    const MissionRule* rule = FindRule(id);
    if (!m || m->status != 1 || !rule) {
        out.push_back({kClaimFailed, Bytes()});
        return true;
    }
    // `m` must not be used after this erase; the gold below comes from `rule`, which points into
    // the fixed table. The progress goes too, so the mission counts from 0 when it is taken on
    // again.
    player.missions.erase(std::remove_if(player.missions.begin(), player.missions.end(),
                                         [id](const body::Mission& x) { return x.id == id; }),
                          player.missions.end());
    player.missionBook.progress.erase(id);
    player.offeredMissions.push_back(id);
    player.profile.gold += rule->gold;
    out.push_back({kGifts, OneReward(0, kRewardGold, rule->gold)});
    out.push_back({msg::kWealth, body::Wealth(player.profile)});
    out.push_back({msg::kMissionList, MissionListWithProgress(player)});
    return true;
}

bool Refresh(Player& player, const Bytes& body, Answers& out, std::string& why) {
    if (body.size() != 2) return Fail(why, "refresh of " + std::to_string(body.size()) + " bytes, expected 2");
    PacketReader r(body.data(), body.size());
    uint16_t id = 0;
    r.ReadU16(id);
    body::Mission* m = Running(player, id);
    const uint16_t other = Partner(id);
    // A partner already running blocks the swap, since the player would then hold the same id
    // twice. This test comes before the limit, so an impossible swap gets kMissionListFailed even
    // when the refreshes are used up.
    if (!m || m->status == 1 || !other || Running(player, other)) {
        out.push_back({kMissionListFailed, Bytes()});
        return true;
    }
    MissionBook& book = player.missionBook;
    if (book.refreshesUsed >= kRefreshesPerDay) {
        out.push_back({kRefreshLimit, Bytes()});
        return true;
    }
    ++book.refreshesUsed;
    // The entry is edited in place and keeps its position: 101 with 2 games counted becomes 102
    // with status 0 and no count, and 101 replaces 102 on offer.
    book.progress.erase(id);
    m->id = other;
    m->status = 0;
    auto& offered = player.offeredMissions;
    offered.erase(std::remove(offered.begin(), offered.end(), other), offered.end());
    offered.push_back(id);
    out.push_back({msg::kMissionList, MissionListWithProgress(player)});
    return true;
}

bool Accept(Player& player, const Bytes& body, Answers& out, std::string& why, std::vector<uint16_t>* taken) {
    std::vector<uint16_t> ids;
    if (!body::ReadAcceptMissions(body, ids, why)) return false;
    if (taken) *taken = ids;
    for (uint16_t mission : ids) {
        bool running = false;
        // The scan is repeated for each id, so an id named twice would still be added once, and a
        // running mission keeps its status and progress.
        for (const body::Mission& m : player.missions) running = running || m.id == mission;
        if (!running) player.missions.push_back(body::Mission{mission, 0});
        auto& offered = player.offeredMissions;
        offered.erase(std::remove(offered.begin(), offered.end(), mission), offered.end());
    }
    out.push_back({msg::kMissionList, MissionListWithProgress(player)});
    return true;
}

void CountGame(Player& player, bool won, Answers& out) {
    for (body::Mission& m : player.missions) {
        const MissionRule* rule = FindRule(m.id);
        if (!rule || m.status == 1 || (rule->wins && !won)) continue;
        // A missing count starts at 0 here. Mission 101 has aim 3, so its third game sets status
        // 1, and later games skip it until Claim. The record is built last so that it carries both
        // the new count and the new status.
        uint8_t& counted = player.missionBook.progress[m.id];
        if (counted < rule->aim) ++counted;
        if (counted >= rule->aim) m.status = 1;
        out.push_back({kMissionUpdate, Record(player, m)});
    }
}

} // namespace localserver::missions
