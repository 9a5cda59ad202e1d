/*
 * Turns the body of a login reply into a UserProfile. Both entry points run the same Parse, and
 * the layout chooses the fields that differ. The order of the reads is the wire format itself, so
 * moving one shifts everything after it. Results of single reads are mostly ignored, because the
 * reader stays failed after the first misfit and the final AtEnd check sees it.
 */
#include "core/login/ProfileParser.h"

#include <utility>

#include "core/PacketReader.h"
#include "core/login/LoginMessages.h"
#include "core/records/WireLists.h"
#include "core/user/UserProfile.h"
#include "data/mission/IMissionManager.h"

namespace login {
namespace {

// The places a list with a count of 0 still takes.
const size_t kEmptyItemPlace = wirelist::kItemSize;
const size_t kEmptyOfferedPlace = 2;
const size_t kEmptyQuadPlace = wirelist::kQuadSize;
const size_t kEmptyPairPlace = 4;

// Chooses whether the second text and the pairs are in the body, whether InfoE and the sign-in day
// are read or kept, and whether missions are filtered.
enum class Layout { kHall, kRoom };

// Takes 56 bytes: 8 up to the VIP level, 16 for the next four values and 32 for the eight
// statistics.
void ReadHead(PacketReader& in, UserProfile& p) {
    in.ReadI32(p.userId);
    in.ReadU16(p.headId);
    in.ReadU8(p.infoA);
    in.ReadU8(p.vipLevel);
    in.ReadI32(p.infoB);
    in.ReadI32(p.infoC);
    in.ReadI32(p.level);
    in.ReadI32(p.infoD);
    for (int32_t& stat : p.gameStats) in.ReadI32(stat);
}

// The hall's login keeps only the missions of this game that the mission table knows.
bool HallKeepsMission(IMissionManager* table, uint16_t missionId) {
    const MissionInfo* info = table ? table->GetMission(missionId) : nullptr;
    if (!info) return false;
    if (info->conditions.empty()) return true;
    // The empty check above makes front() valid. Conditions after the first are not looked at.
    const MissionCondition& first = info->conditions.front();
    return first.type != 0 || first.param2 == kGameId;
}

void ReadMissions(PacketReader& in, Layout layout, IMissionManager* table, std::vector<MissionState>& missions) {
    uint16_t count = 0;
    if (!in.ReadU16(count)) return;
    if (count == 0) {
        in.Skip(wirelist::kEmptyMissionPlace);
        return;
    }
    // The count comes from the body, so no memory is reserved from it, and the loop ends once the
    // reader fails: a count of 65535 in a short body costs only the records that fit.
    for (uint16_t i = 0; i < count && in.Ok(); ++i) {
        MissionState mission;
        wirelist::ReadMissionRecord(in, mission);
        // A record cut off part way must not enter the list. A complete one that the filter
        // refuses has still been read, so the next starts at the right offset.
        if (!in.Ok()) return;
        if (layout == Layout::kRoom || HallKeepsMission(table, mission.missionId))
            missions.push_back(std::move(mission));
    }
}

void ReadPairs(PacketReader& in, std::vector<UserPair>& pairs) {
    int32_t count = 0;
    if (!in.ReadI32(count)) return;
    if (count == 0) {
        in.Skip(kEmptyPairPlace);
        return;
    }
    // A negative count misses the branch above and this loop, so only the count itself is taken.
    for (int32_t i = 0; i < count && in.Ok(); ++i) {
        UserPair pair;
        in.ReadU16(pair.first);
        in.ReadU16(pair.second);
        if (in.Ok()) pairs.push_back(pair);
    }
}

bool Parse(const void* body, int length, Layout layout, IMissionManager* table, UserProfile& out) {
    PacketReader in(body, length);
    // Filled apart from the caller's profile, so that a refusal at any point leaves that one
    // alone.
    UserProfile p;
    ReadHead(in, p);
    if (layout == Layout::kHall) {
        in.ReadU16(p.infoE);
        in.ReadU16(p.signInDay);
        in.Skip(4);
        in.ReadString(p.nickname);
        in.Skip(4);
        in.ReadString(p.secondText);
    } else {
        // The whole of out is replaced at the end, so values missing from this layout must be
        // carried over first.
        p.infoE = out.infoE;
        p.signInDay = out.signInDay;
        in.Skip(4);
        in.ReadString(p.nickname);
    }
    wirelist::ReadWealthValues(in, p.wealth);
    in.Skip(4);
    std::string wealthText;  // read past: the profile's wealth text stays empty
    // The text has no fixed length; reading it is how its end is found.
    in.ReadString(wealthText);
    wirelist::ReadItemList(in, p.wealth.items, kEmptyItemPlace);
    wirelist::ReadMissionIdList(in, p.offeredMissions, kEmptyOfferedPlace);
    wirelist::ReadQuadList(in, p.quads, kEmptyQuadPlace);
    ReadMissions(in, layout, table, p.missions);
    if (layout == Layout::kHall) ReadPairs(in, p.pairs);
    in.ReadI32(p.valueG);
    in.ReadI32(p.valueH);
    // The counts fix the whole length: bytes left over mean the body is not what it claims.
    if (!in.AtEnd()) return false;
    // Reached only when every read fitted and no byte was left over.
    out = std::move(p);
    return true;
}

} // namespace

bool ParseLoginProfile(const void* body, int length, IMissionManager* missions, UserProfile& out) {
    return Parse(body, length, Layout::kHall, missions, out);
}

bool ParseGameLoginProfile(const void* body, int length, UserProfile& out) {
    // The null table is never looked at: for the room layout the mission filter is
    // short-circuited.
    return Parse(body, length, Layout::kRoom, nullptr, out);
}

} // namespace login
