#include "core/login/ProfileParser.h"

#include <utility>

#include "core/PacketReader.h"
#include "core/login/LoginMessages.h"
#include "core/user/UserProfile.h"
#include "data/mission/IMissionManager.h"

namespace login {
namespace {

// The places a list with a count of 0 still takes.
const size_t kEmptyItemPlace = 8;
const size_t kEmptyOfferedPlace = 2;
const size_t kEmptyQuadPlace = 8;
const size_t kEmptyMissionPlace = 20;
const size_t kEmptyProgressPlace = 8;
const size_t kEmptyPairPlace = 4;

enum class Layout { kHall, kRoom };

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

void ReadWealthValues(PacketReader& in, UserWealth& w) {
    in.ReadI32(w.yuanbao);
    in.ReadI32(w.jcoins);
    in.ReadI32(w.gold);
    in.ReadI32(w.value4);
    in.ReadI32(w.value5);
}

// Each list reader stops at the reader's first failure, so a lying count costs no more than the
// body's length.
void ReadItems(PacketReader& in, std::vector<ItemCount>& items) {
    int32_t count = 0;
    if (!in.ReadI32(count)) return;
    if (count == 0) {
        in.Skip(kEmptyItemPlace);
        return;
    }
    for (int32_t i = 0; i < count && in.Ok(); ++i) {
        ItemCount item;
        in.ReadI32(item.itemId);
        in.ReadI32(item.count);
        if (in.Ok()) items.push_back(item);
    }
}

void ReadOffered(PacketReader& in, std::vector<uint16_t>& offered) {
    uint16_t count = 0;
    if (!in.ReadU16(count)) return;
    if (count == 0) {
        in.Skip(kEmptyOfferedPlace);
        return;
    }
    for (uint16_t i = 0; i < count && in.Ok(); ++i) {
        uint16_t id = 0;
        if (in.ReadU16(id)) offered.push_back(id);
    }
}

void ReadQuads(PacketReader& in, std::vector<UserQuad>& quads) {
    uint16_t count = 0;
    if (!in.ReadU16(count)) return;
    if (count == 0) {
        in.Skip(kEmptyQuadPlace);
        return;
    }
    for (uint16_t i = 0; i < count && in.Ok(); ++i) {
        UserQuad quad;
        for (uint16_t& word : quad.words) in.ReadU16(word);
        if (in.Ok()) quads.push_back(quad);
    }
}

void ReadMission(PacketReader& in, MissionState& m) {
    uint16_t progress = 0;
    in.ReadU16(m.missionId);
    in.ReadU16(m.word);
    in.ReadI32(m.value);
    in.ReadU16(m.status);
    if (!in.ReadU16(progress)) return;
    if (progress == 0) {
        in.Skip(kEmptyProgressPlace);
        return;
    }
    for (uint16_t i = 0; i < progress && in.Ok(); ++i) {
        MissionProgressItem item;
        in.ReadBytes(item.head.data(), item.head.size());
        in.ReadU16(item.value1);
        in.ReadU16(item.value2);
        if (in.Ok()) m.progress.push_back(item);
    }
}

// The hall's login keeps only the missions of this game that the mission table knows.
bool HallKeepsMission(IMissionManager* table, uint16_t missionId) {
    const MissionInfo* info = table ? table->GetMission(missionId) : nullptr;
    if (!info) return false;
    if (info->conditions.empty()) return true;
    const MissionCondition& first = info->conditions.front();
    return first.type != 0 || first.param2 == kGameId;
}

void ReadMissions(PacketReader& in, Layout layout, IMissionManager* table, std::vector<MissionState>& missions) {
    uint16_t count = 0;
    if (!in.ReadU16(count)) return;
    if (count == 0) {
        in.Skip(kEmptyMissionPlace);
        return;
    }
    for (uint16_t i = 0; i < count && in.Ok(); ++i) {
        MissionState mission;
        ReadMission(in, mission);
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
    for (int32_t i = 0; i < count && in.Ok(); ++i) {
        UserPair pair;
        in.ReadU16(pair.first);
        in.ReadU16(pair.second);
        if (in.Ok()) pairs.push_back(pair);
    }
}

bool Parse(const void* body, int length, Layout layout, IMissionManager* table, UserProfile& out) {
    PacketReader in(body, length);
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
        p.infoE = out.infoE;
        p.signInDay = out.signInDay;
        in.Skip(4);
        in.ReadString(p.nickname);
    }
    ReadWealthValues(in, p.wealth);
    in.Skip(4);
    std::string wealthText;  // read past: the profile's wealth text stays empty
    in.ReadString(wealthText);
    ReadItems(in, p.wealth.items);
    ReadOffered(in, p.offeredMissions);
    ReadQuads(in, p.quads);
    ReadMissions(in, layout, table, p.missions);
    if (layout == Layout::kHall) ReadPairs(in, p.pairs);
    in.ReadI32(p.valueG);
    in.ReadI32(p.valueH);
    // The counts fix the whole length: bytes left over mean the body is not what it claims.
    if (!in.AtEnd()) return false;
    out = std::move(p);
    return true;
}

} // namespace

bool ParseLoginProfile(const void* body, int length, IMissionManager* missions, UserProfile& out) {
    return Parse(body, length, Layout::kHall, missions, out);
}

bool ParseGameLoginProfile(const void* body, int length, UserProfile& out) {
    return Parse(body, length, Layout::kRoom, nullptr, out);
}

} // namespace login
