/*
 * Exercises how a user's missions are updated from binary records and how they are queried by
 * type. The first tests build record bytes, feed them to UpdateMission on a UserProfile or a
 * CUser, and read the mission list back. The fixture tests load a small mission table from XML
 * first, because a running or offered mission carries just its id and the type comes from that
 * table. The last test repeats the type queries through CUser, which gets its table from a
 * function passed to its constructor.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "core/user/CUser.h"
#include "data/mission/MissionManager.h"
#include "tests/support/DataFolders.h"

namespace {

// Mission record bytes: id, word, value, status, progress items (each 8 bytes given whole).
std::vector<unsigned char> MissionRecord(uint16_t id, uint16_t word, int32_t value, uint16_t status,
                                         const std::vector<std::vector<unsigned char>>& items) {
    // The fixed part is 2 + 2 + 4 + 2 + 2 = 12 bytes, the last two being the item count, and each
    // item adds 8. Two items therefore make 28 bytes.
    std::vector<unsigned char> out;
    auto put16 = [&](uint16_t v) {
        // Low byte first, so 0x0102 is stored as 02 01.
        out.push_back(v & 0xFF);
        out.push_back(v >> 8);
    };
    put16(id);
    put16(word);
    // Casting to unsigned before shifting gives the two's complement bytes of a negative value: -5
    // becomes FB FF FF FF.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint32_t>(value) >> (8 * i) & 0xFF);
    put16(status);
    put16(static_cast<uint16_t>(items.size()));
    for (const auto& item : items) out.insert(out.end(), item.begin(), item.end());
    return out;
}

TEST(UserUpdateMissionTest, AppendsANewMissionFromTheRecord) {
    UserProfile profile;
    // The last four item bytes are two little-endian words: 34 12 reads as 0x1234 and 78 56 as
    // 0x5678.
    auto record = MissionRecord(301, 0x0102, -5, 1, {{1, 2, 3, 4, 0x34, 0x12, 0x78, 0x56}});
    ASSERT_EQ(profile.UpdateMission(record.data(), record.size()), 1);
    ASSERT_EQ(profile.missions.size(), 1u);
    const MissionState& m = profile.missions[0];
    EXPECT_EQ(m.missionId, 301);
    EXPECT_EQ(m.word, 0x0102);
    EXPECT_EQ(m.value, -5);
    EXPECT_EQ(m.status, 1);
    ASSERT_EQ(m.progress.size(), 1u);
    EXPECT_EQ(m.progress[0].head, (std::array<uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(m.progress[0].value1, 0x1234);
    EXPECT_EQ(m.progress[0].value2, 0x5678);
}

TEST(UserUpdateMissionTest, ReplacesAKnownMissionInPlace) {
    CUser user(nullptr);
    MissionState first;
    first.missionId = 10;
    first.progress.resize(3);
    MissionState second;
    second.missionId = 11;
    user.SetMissions({first, second});

    // Same id as the first mission but no items, so the three progress entries set above must go
    // while the mission keeps index 0.
    auto record = MissionRecord(10, 2, 300, 2, {});
    ASSERT_EQ(user.UpdateMission(record.data(), record.size()), 1);
    ASSERT_EQ(user.GetMissionCount(), 2);
    EXPECT_EQ(user.GetMissionId(0), 10);
    EXPECT_EQ(user.GetMissionWord(0), 2);
    EXPECT_EQ(user.GetMissionValue(0), 300);
    EXPECT_EQ(user.GetMissionStatus(0), 2);
    EXPECT_EQ(user.GetMissionProgressCount(0), 0);  // emptied by a record without items
    EXPECT_EQ(user.GetMissionId(1), 11);
}

TEST(UserUpdateMissionTest, IgnoresARecordThatRunsPastItsLength) {
    UserProfile profile;
    auto record = MissionRecord(5, 0, 0, 0, {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}});
    // One byte short of the second item: 27 of 28 bytes. The 11 below is one short of the fixed
    // part, so even the item count is cut off. A refused record must leave the list as it was.
    EXPECT_EQ(profile.UpdateMission(record.data(), record.size() - 1), 0);
    EXPECT_EQ(profile.UpdateMission(record.data(), 11), 0);
    EXPECT_EQ(profile.UpdateMission(nullptr, 0), 0);
    EXPECT_TRUE(profile.missions.empty());
    // Trailing bytes beyond the declared items are not the record's.
    record.push_back(0xEE);
    EXPECT_EQ(profile.UpdateMission(record.data(), record.size()), 1);
    EXPECT_EQ(profile.missions.at(0).progress.size(), 2u);
}

// Types: 1 and 2 are type 0, 3 is type 1. Offered candidates of type 0: 10 (no conditions),
// 11 (two conditions of kind 1 for this game), 12 (one for another game), 13 (kind 0 for this game),
// 14 (one condition fits, one doesn't), 15 is type 1, 99 is not in the table.
const char kMissions[] = R"(<?xml version="1.0"?>
<missions>
  <mission id="1" type="0"/>
  <mission id="2" type="0"/>
  <mission id="3" type="1"/>
  <mission id="10" type="0"/>
  <mission id="11" type="0"><c>
    <condition type="1" param1="0" param2="1003"/><condition type="1" param1="7" param2="1003"/>
  </c></mission>
  <mission id="12" type="0"><c><condition type="1" param2="1004"/></c></mission>
  <mission id="13" type="0"><c><condition type="0" param2="1003"/></c></mission>
  <mission id="14" type="0"><c>
    <condition type="1" param2="1003"/><condition type="2" param2="1003"/>
  </c></mission>
  <mission id="15" type="1"/>
</missions>
)";

class UserMissionTypeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(table.Load(folders.writeWritable("mission.xml", kMissions)), 1); }

    MissionState Running(uint16_t id, uint16_t status) {
        MissionState m;
        m.missionId = id;
        m.status = status;
        return m;
    }

    testsupport::DataFolders folders;
    MissionManager table;
    UserProfile profile;
};

TEST_F(UserMissionTypeTest, QueriesFollowTheTableTypes) {
    // The unknown 99 stands first, so a lookup that stopped at the first entry instead of skipping
    // it would fail. Mission 2 gives type 0 its id and status.
    profile.missions = {Running(99, 0), Running(3, 1), Running(2, 3)};
    EXPECT_EQ(profile.HasMissionOfType(&table, 0), 1);
    EXPECT_EQ(profile.HasMissionOfType(&table, 1), 1);
    EXPECT_EQ(profile.HasMissionOfType(&table, 5), 0);
    EXPECT_EQ(profile.FindMissionOfType(&table, 0), 2);  // 99 is not in the table
    EXPECT_EQ(profile.FindMissionOfType(&table, 1), 3);
    EXPECT_EQ(profile.FindMissionOfType(&table, 5), -1);
    EXPECT_EQ(profile.GetMissionStatusOfType(&table, 0), 3);
    EXPECT_EQ(profile.GetMissionStatusOfType(&table, 1), 1);
    // 2 is the answer when no mission of the type is found, the same as without a table.
    EXPECT_EQ(profile.GetMissionStatusOfType(&table, 5), 2);
}

TEST_F(UserMissionTypeTest, NoTable) {
    profile.missions = {Running(1, 1)};
    profile.offeredMissions = {10};
    EXPECT_EQ(profile.HasMissionOfType(nullptr, 0), 0);
    EXPECT_EQ(profile.FindMissionOfType(nullptr, 0), -1);
    EXPECT_EQ(profile.GetMissionStatusOfType(nullptr, 0), 2);
    // Without a table the pick gives 0, while a table with no fitting offer gives -1.
    EXPECT_EQ(profile.PickOfferedMission(nullptr, 0), 0);
}

TEST_F(UserMissionTypeTest, PickChoosesAmongTheEligibleOffers) {
    profile.offeredMissions = {99, 12, 10, 13, 15, 11, 14};
    const std::vector<int> eligible = {10, 11};

    // Seeding twice with the same number replays the same rand() value, so the expected pick is
    // one draw modulo 2 over the eligible offers in list order. Any extra rand() call or other
    // order inside the pick would show up. Forty seeds are enough for both ids to be seen.
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        srand(seed);
        int expected = eligible[rand() % eligible.size()];
        srand(seed);
        int picked = profile.PickOfferedMission(&table, 0);
        EXPECT_EQ(picked, expected) << "seed " << seed;
        seen.insert(picked);
    }
    EXPECT_EQ(seen, (std::set<int>{10, 11}));
    EXPECT_EQ(profile.PickOfferedMission(&table, 1), 15);
}

TEST_F(UserMissionTypeTest, PickGivesMinusOneWhenNoneFits) {
    profile.offeredMissions = {99, 12, 13, 14, 15};
    EXPECT_EQ(profile.PickOfferedMission(&table, 0), -1);
    profile.offeredMissions.clear();
    EXPECT_EQ(profile.PickOfferedMission(&table, 0), -1);
}

TEST_F(UserMissionTypeTest, PickGivesMinusOneWhileAMissionOfTheTypeRuns) {
    profile.offeredMissions = {10, 11};
    // Status 0 is enough to block: the running mission's type counts, not how far it has got.
    profile.missions = {Running(1, 0)};
    EXPECT_EQ(profile.PickOfferedMission(&table, 0), -1);
    EXPECT_EQ(profile.PickOfferedMission(&table, 1), -1);  // 10 and 11 are type 0
}

// CUser takes a plain function pointer, which can't capture the fixture's table, so the table
// reaches TestTable through this global.
MissionManager* g_table = nullptr;
IMissionManager* TestTable() { return g_table; }

TEST_F(UserMissionTypeTest, UserAsksItsTableSource) {
    g_table = &table;
    CUser user(&TestTable);
    user.SetOfferedMissions({15});
    EXPECT_EQ(user.PickOfferedMission(1), 15);
    user.AddMission(Running(3, 1));
    EXPECT_EQ(user.HasMissionOfType(1), 1);
    EXPECT_EQ(user.FindMissionOfType(1), 3);
    EXPECT_EQ(user.GetMissionStatusOfType(1), 1);
    EXPECT_EQ(user.PickOfferedMission(1), -1);
    // The source is asked again by later calls, so the same user now answers as if there were no
    // table. It also keeps the global from pointing at a fixture that is gone.
    g_table = nullptr;
    EXPECT_EQ(user.HasMissionOfType(1), 0);
    EXPECT_EQ(user.PickOfferedMission(1), 0);
}

} // namespace
