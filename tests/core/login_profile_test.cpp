/*
 * Runs the hall and room login profile parsers over bodies made by the profilebody helpers and
 * checks the resulting UserProfile field by field or as one Describe string. FakeMissions is the
 * table by which the hall parser filters missions; the room parser takes no table and keeps them
 * all. A successful parse replaces the profile, except that the room parser leaves infoE and
 * signInDay as they were. A refused parse must change nothing, which the tests see by starting
 * from Sentinel and comparing descriptions before and after.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/core/ProfileBodies.h"
#include "core/login/ProfileParser.h"
#include "core/user/UserProfile.h"
#include "data/mission/IMissionManager.h"

using profilebody::Content;
using profilebody::Describe;
using profilebody::HallProfile;
using profilebody::RoomProfile;

namespace {

// A mission table the test fills.
class FakeMissions : public IMissionManager {
public:
    // Adding an id again replaces its entry. An empty condition list is still a known mission,
    // which the hall parser treats differently from an id that was never added. The order of the
    // conditions matters, because the first one decides.
    void Add(int32_t id, std::vector<MissionCondition> conditions) {
        MissionInfo info;
        info.id = id;
        info.conditions = std::move(conditions);
        m_missions[id] = info;
    }
    // The pointer leads into the map and stays valid when further missions are added, as std::map
    // does not move its entries. An unknown id gives null.
    const MissionInfo* GetMission(int32_t id) override {
        auto it = m_missions.find(id);
        return it == m_missions.end() ? nullptr : &it->second;
    }
    // Leaves out as it was when the id is unknown.
    int GetMissionInfo(int32_t id, MissionInfo& out) override {
        const MissionInfo* info = GetMission(id);
        if (!info) return 0;
        out = *info;
        return 1;
    }

private:
    std::map<int32_t, MissionInfo> m_missions;
};

MissionCondition Condition(int32_t type, int32_t param2) {
    MissionCondition c;
    c.type = type;
    c.param2 = param2;
    return c;
}

// A profile that is plainly not what any body parses to.
UserProfile Sentinel() {
    UserProfile p;
    p.userId = 999;
    p.nickname = "before";
    // These two differ from the 9 and 0xFFFF that the hall bodies carry, so a parse that writes
    // them before refusing is noticed.
    p.infoE = 77;
    p.signInDay = 3;
    p.wealth.items.push_back(ItemCount{11, 2});
    p.pairs.push_back(UserPair{1, 2});
    return p;
}

// Every list with entries, missions with and without progress.
Content Full() {
    Content c;
    c.items = {{11, 5}, {48, 1}};
    c.offered = {301, 302};
    c.quads = {{1, 2, 3, 4}};
    profilebody::Mission withProgress;
    withProgress.id = 201;
    withProgress.word = 2;
    withProgress.value = -3;
    withProgress.status = 1;
    // Each item is four single bytes and two 16-bit values, low byte first, so the first one shows
    // as 1.2.3.4.16.32 in the description.
    withProgress.progress = {{1, 2, 3, 4, 0x10, 0x00, 0x20, 0x00}, {5, 6, 7, 8, 0x30, 0x00, 0x40, 0x00}};
    profilebody::Mission bare;
    bare.id = 202;
    c.missions = {withProgress, bare};
    c.pairs = {{7, 8}, {9, 10}};
    return c;
}

class LoginProfileTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture, so missions added by one test do not reach another.
    // Both entries pass the hall filter, 201 with no condition and 202 with a first condition of
    // type 1, so Full() loses no mission.
    void SetUp() override {
        missions.Add(201, {});
        missions.Add(202, {Condition(1, 0)});
    }
    FakeMissions missions;
};

TEST_F(LoginProfileTest, HallProfileWithEveryListEmpty) {
    const std::vector<uint8_t> body = HallProfile(Content());
    // 56 head + 4 + 4 unread + 5 nickname + 4 unread + 7 second text + 20 wealth + 4 unread + 7 text
    // + 4 + 8 items + 2 + 2 offered + 2 + 8 quads + 2 + 20 missions + 4 + 4 pairs + 8.
    ASSERT_EQ(175u, body.size());
    UserProfile p = Sentinel();
    ASSERT_TRUE(login::ParseLoginProfile(body.data(), static_cast<int>(body.size()), &missions, p));
    EXPECT_EQ(4242, p.userId);
    EXPECT_EQ(7, p.headId);
    EXPECT_EQ(3, p.infoA);
    EXPECT_EQ(1, p.vipLevel);
    EXPECT_EQ(-11, p.infoB);
    EXPECT_EQ(12, p.infoC);
    EXPECT_EQ(5, p.level);
    EXPECT_EQ(14, p.infoD);
    EXPECT_EQ(100, p.gameStats[0]);
    EXPECT_EQ(107, p.gameStats[7]);
    EXPECT_EQ(9, p.infoE);
    EXPECT_EQ(0xFFFF, p.signInDay);
    EXPECT_EQ("nick", p.nickname);
    EXPECT_EQ("second", p.secondText);
    EXPECT_EQ(21, p.wealth.yuanbao);
    EXPECT_EQ(22, p.wealth.jcoins);
    EXPECT_EQ(23, p.wealth.gold);
    EXPECT_EQ(24, p.wealth.value4);
    EXPECT_EQ(25, p.wealth.value5);
    EXPECT_TRUE(p.wealth.text.empty());  // read past, not kept
    EXPECT_TRUE(p.wealth.items.empty());
    EXPECT_TRUE(p.offeredMissions.empty());
    EXPECT_TRUE(p.quads.empty());
    EXPECT_TRUE(p.missions.empty());
    EXPECT_TRUE(p.pairs.empty());  // the sentinel's pair is gone: the profile is replaced whole
    // The last eight bytes come out right only if the place of each empty list before them was
    // stepped over at its exact width: 8, 2, 8, 20 and 4 bytes.
    EXPECT_EQ(0x01020304, p.valueG);
    EXPECT_EQ(-2, p.valueH);
}

TEST_F(LoginProfileTest, EmptyNicknameIsFollowedByItsUnreadBytes) {
    Content c;
    // Each text is now a lone NUL. The 4 unread bytes after the nickname remain, and the 21 read
    // below shows that the parser still found the wealth words behind them.
    c.nickname = "";
    c.secondText = "";
    const std::vector<uint8_t> body = HallProfile(c);
    UserProfile p;
    ASSERT_TRUE(login::ParseLoginProfile(body.data(), static_cast<int>(body.size()), &missions, p));
    EXPECT_EQ("", p.nickname);
    EXPECT_EQ("", p.secondText);
    EXPECT_EQ(21, p.wealth.yuanbao);
    EXPECT_EQ(-2, p.valueH);
}

TEST_F(LoginProfileTest, OneMissionWithoutProgressTakesTwentyBytes) {
    Content c;
    profilebody::Mission m;
    m.id = 201;
    m.word = 4;
    m.value = 70000;
    m.status = 2;
    c.missions = {m};
    const std::vector<uint8_t> body = HallProfile(c);
    // The empty mission list's 20-byte place is replaced by one 20-byte record.
    EXPECT_EQ(HallProfile(Content()).size(), body.size());
    UserProfile p;
    ASSERT_TRUE(login::ParseLoginProfile(body.data(), static_cast<int>(body.size()), &missions, p));
    ASSERT_EQ(1u, p.missions.size());
    EXPECT_EQ(201, p.missions[0].missionId);
    EXPECT_EQ(4, p.missions[0].word);
    EXPECT_EQ(70000, p.missions[0].value);
    EXPECT_EQ(2, p.missions[0].status);
    // The record is 12 bytes and an 8-byte place for the missing progress, which must not turn
    // into an item.
    EXPECT_TRUE(p.missions[0].progress.empty());
    EXPECT_EQ(0x01020304, p.valueG);
}

TEST_F(LoginProfileTest, FullHallProfile) {
    const std::vector<uint8_t> body = HallProfile(Full());
    UserProfile p;
    ASSERT_TRUE(login::ParseLoginProfile(body.data(), static_cast<int>(body.size()), &missions, p));
    // ValueG 0x01020304 prints as 16909060. The empty brackets after 25 are the wealth text, which
    // is not kept.
    EXPECT_EQ("4242 7 3 1 -11 12 5 14 | 100 101 102 103 104 105 106 107 | 9 65535 [nick] [second] "
              "21 22 23 24 25 [] items 11:5 48:1 offered 301 302 quads 1,2,3,4 "
              "missions 201/2/-3/1(1.2.3.4.16.32;5.6.7.8.48.64;) 202/0/0/0() pairs 7:8 9:10 | 16909060 -2",
              Describe(p));
}

TEST_F(LoginProfileTest, HallKeepsOnlyTheMissionsTheTableAllows) {
    // 203 stays because its type 0 condition names 1003, while 204 names 5 and goes. 206 goes too,
    // since its first condition names 5 and the 1003 in the second is not looked at. 205 is not
    // added at all, so it is dropped as unknown.
    missions.Add(203, {Condition(0, 1003)});
    missions.Add(204, {Condition(0, 5)});
    missions.Add(206, {Condition(0, 5), Condition(1, 1003)});  // only the first condition counts
    Content c;
    for (uint16_t id : {201, 202, 203, 204, 205, 206}) {
        profilebody::Mission m;
        m.id = id;
        // With a progress item in each record, the parser has to walk the progress of a dropped
        // mission as well to reach the next one.
        m.progress = {{0, 0, 0, 0, 1, 0, 2, 0}};
        c.missions.push_back(m);
    }
    const std::vector<uint8_t> body = HallProfile(c);
    UserProfile p;
    ASSERT_TRUE(login::ParseLoginProfile(body.data(), static_cast<int>(body.size()), &missions, p));
    std::vector<uint16_t> kept;
    for (const MissionState& m : p.missions) kept.push_back(m.missionId);
    EXPECT_EQ((std::vector<uint16_t>{201, 202, 203}), kept);
    EXPECT_EQ(0x01020304, p.valueG);  // the dropped records were read past

    // Without a mission table no mission is known, so none enters.
    ASSERT_TRUE(login::ParseLoginProfile(body.data(), static_cast<int>(body.size()), nullptr, p));
    // The profile still held three missions from the parse before, so this also shows that the old
    // list is emptied.
    EXPECT_TRUE(p.missions.empty());

    // The room's profile keeps them all.
    const std::vector<uint8_t> room = RoomProfile(c);
    ASSERT_TRUE(login::ParseGameLoginProfile(room.data(), static_cast<int>(room.size()), p));
    EXPECT_EQ(6u, p.missions.size());
}

TEST_F(LoginProfileTest, NegativeItemCountReadsNothingAndSkipsNothing) {
    Content c;
    // Zero and negative counts differ: after 0 comes one empty place of 8 bytes, after -3 comes
    // the offered list at once. A parser that skipped a place here would not find 301.
    c.itemCount = -3;  // no elements follow, and no empty place either
    c.offered = {301};
    const std::vector<uint8_t> body = HallProfile(c);
    UserProfile p;
    ASSERT_TRUE(login::ParseLoginProfile(body.data(), static_cast<int>(body.size()), &missions, p));
    EXPECT_TRUE(p.wealth.items.empty());
    EXPECT_EQ((std::vector<uint16_t>{301}), p.offeredMissions);

    Content pairs;
    pairs.pairCount = -2;  // nothing follows before ValueG
    const std::vector<uint8_t> pairBody = HallProfile(pairs);
    ASSERT_TRUE(login::ParseLoginProfile(pairBody.data(), static_cast<int>(pairBody.size()), &missions, p));
    EXPECT_TRUE(p.pairs.empty());
    EXPECT_EQ(0x01020304, p.valueG);
}

TEST_F(LoginProfileTest, RoomProfileAfterTheHallOneKeepsInfoEAndTheSignInDay) {
    UserProfile p;
    const std::vector<uint8_t> hall = HallProfile(Full());
    // This parse sets infoE to 9 and signInDay to 65535, the values that must survive the room's
    // parse below.
    ASSERT_TRUE(login::ParseLoginProfile(hall.data(), static_cast<int>(hall.size()), &missions, p));
    Content c = Full();
    c.nickname = "room";
    c.userId = 5151;
    const std::vector<uint8_t> room = RoomProfile(c);
    ASSERT_TRUE(login::ParseGameLoginProfile(room.data(), static_cast<int>(room.size()), p));
    // The hall body had a second text and two pairs, yet both are empty now: the room parser
    // clears them instead of keeping them as it does infoE and signInDay.
    EXPECT_EQ("5151 7 3 1 -11 12 5 14 | 100 101 102 103 104 105 106 107 | 9 65535 [room] [] "
              "21 22 23 24 25 [] items 11:5 48:1 offered 301 302 quads 1,2,3,4 "
              "missions 201/2/-3/1(1.2.3.4.16.32;5.6.7.8.48.64;) 202/0/0/0() pairs | 16909060 -2",
              Describe(p));

    // On a fresh profile the two fields are 0.
    UserProfile fresh;
    ASSERT_TRUE(login::ParseGameLoginProfile(room.data(), static_cast<int>(room.size()), fresh));
    EXPECT_EQ(0, fresh.infoE);
    EXPECT_EQ(0, fresh.signInDay);
    EXPECT_EQ("room", fresh.nickname);
}

// Every cut of a valid body, and the body with one byte too many, is refused with nothing changed.
TEST_F(LoginProfileTest, EveryTruncationAndATrailingByteAreRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        // Chooses the parser, since the hall and room bodies go to different functions.
        bool hall;
    };
    const Case cases[] = {
        {"hall, full", HallProfile(Full()), true},
        {"hall, empty lists", HallProfile(Content()), true},
        {"room, full", RoomProfile(Full()), false},
        {"room, empty lists", RoomProfile(Content()), false},
    };
    const std::string before = Describe(Sentinel());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> body = c.body;
        for (size_t length = 0; length < body.size(); ++length) {
            // A new sentinel for each length, so a change made by one attempt cannot hide in the
            // next. Only the length shrinks while the whole body stays in memory, so a parser that
            // reads past the given length would succeed and be caught here.
            UserProfile p = Sentinel();
            const bool ok = c.hall ? login::ParseLoginProfile(body.data(), static_cast<int>(length), &missions, p)
                                   : login::ParseGameLoginProfile(body.data(), static_cast<int>(length), p);
            ASSERT_FALSE(ok) << "length " << length;
            ASSERT_EQ(before, Describe(p)) << "length " << length;
        }
        body.push_back(0);
        UserProfile p = Sentinel();
        EXPECT_FALSE(c.hall ? login::ParseLoginProfile(body.data(), static_cast<int>(body.size()), &missions, p)
                            : login::ParseGameLoginProfile(body.data(), static_cast<int>(body.size()), p));
        EXPECT_EQ(before, Describe(p));
    }
    UserProfile p = Sentinel();
    // A null body must be refused both with a positive and with a negative length, before any byte
    // is read.
    EXPECT_FALSE(login::ParseLoginProfile(nullptr, 100, &missions, p));
    EXPECT_FALSE(login::ParseGameLoginProfile(nullptr, -1, p));
    EXPECT_EQ(before, Describe(p));
}

// Counts that claim more than the body holds, and texts that lose their NUL.
TEST_F(LoginProfileTest, LyingCountsAndUnterminatedTextsAreRefused) {
    const std::string before = Describe(Sentinel());
    // True only when the parser refused and the profile still describes as the sentinel, so a
    // refusal after a partial write counts as a failure.
    auto refused = [&](const std::vector<uint8_t>& body, bool hall) {
        UserProfile p = Sentinel();
        const bool ok = hall ? login::ParseLoginProfile(body.data(), static_cast<int>(body.size()), &missions, p)
                             : login::ParseGameLoginProfile(body.data(), static_cast<int>(body.size()), p);
        return !ok && Describe(p) == before;
    };
    // Each case raises one count of a valid body; the bytes after it no longer line up.
    Content items = Full();
    // At 8 bytes an item this claims 17179869176 bytes. A size check done in 32 bits would wrap to
    // -8, so the comparison with the bytes left must not overflow.
    items.itemCount = 0x7FFFFFFF;
    EXPECT_TRUE(refused(HallProfile(items), true));
    EXPECT_TRUE(refused(RoomProfile(items), false));
    Content pairs = Full();
    // A thousand pairs need 8000 bytes, while 24 follow the count: the two real pairs, ValueG and
    // ValueH.
    pairs.pairCount = 1000;
    EXPECT_TRUE(refused(HallProfile(pairs), true));

    // u16 counts, patched in place: offered, quads, missions, a mission's progress.
    const std::vector<uint8_t> body = HallProfile(Full());
    // Offsets from the layout: 56 head, 4, 4, "nick" 5, 4, "second" 7, 20, 4, "wealth" 7, items 4+16.
    const size_t offered = 56 + 4 + 4 + 5 + 4 + 7 + 20 + 4 + 7 + 4 + 16;
    const size_t quads = offered + 2 + 4;
    const size_t missionCount = quads + 2 + 8;
    // The progress count comes after the mission's id, word, value and status, 2 + 2 + 4 + 2 = 10
    // bytes. The four offsets come to 131, 137, 147 and 159.
    const size_t firstProgress = missionCount + 2 + 10;
    // If the layout changes, these stop the test before it patches a byte that is not a count.
    ASSERT_EQ(2, body[offered]);
    ASSERT_EQ(1, body[quads]);
    ASSERT_EQ(2, body[missionCount]);
    ASSERT_EQ(2, body[firstProgress]);
    for (size_t at : {offered, quads, missionCount, firstProgress}) {
        SCOPED_TRACE(at);
        std::vector<uint8_t> lying = body;
        // The counts are low byte first, so this sets the high byte: 2 becomes 0xFF02, or 65282.
        lying[at + 1] = 0xFF;  // the count becomes 0xFF0n
        EXPECT_TRUE(refused(lying, true));
    }

    // A nickname without its NUL: everything after it is text.
    std::vector<uint8_t> noNul = HallProfile(Content());
    // The nickname starts at 64, after 56 + 4 + 4 bytes. With no zero left from there on, the
    // search for its end has to stop at the body's length.
    for (size_t i = 64; i < noNul.size(); ++i)
        if (noNul[i] == 0) noNul[i] = 'x';
    EXPECT_TRUE(refused(noNul, true));
}

} // namespace
