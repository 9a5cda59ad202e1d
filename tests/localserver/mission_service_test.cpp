/*
 * Checks the mission rules at two levels. Most tests call sign-in, claim, refresh and game
 * counting directly on a Player and look at both the answers appended to a list and the changed
 * gold, missions and mission book. In these calls a false return means the body was malformed,
 * while a refusal by the rules returns true and appends a failure message. The last tests start
 * real servers, or parse options, to follow the sign-in day through login.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/PacketReader.h"
#include "localserver/GameServer.h"
#include "localserver/mission/MissionService.h"
#include "localserver/testclient/ScriptedPlayer.h"
#include "tests/support/LocalServerFixture.h"
#include "tests/support/WaitUntil.h"

using namespace localserver;
namespace m = localserver::missions;

namespace {

std::vector<msg::Id> Ids(const m::Answers& answers) {
    std::vector<msg::Id> ids;
    for (const auto& a : answers) ids.push_back(a.first);
    return ids;
}

// Compares position by position, so the lists expected in the tests also fix the order in which
// answers are sent.
bool Same(const std::vector<msg::Id>& a, const std::vector<msg::Id>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].main != b[i].main || a[i].sub != b[i].sub) return false;
    }
    return true;
}

// A 50/205 or 50/101 prize body: u16 head, u16 1, u16 kind, u16 amount, u16 0, u16 0.
struct Prize {
    uint16_t head = 0, n = 0, kind = 0, amount = 0;
};
// The reads are checked once at the end, so a body too short for the four words fails there. The
// two trailing zero words are not looked at.
Prize ReadPrize(const Bytes& body) {
    Prize p;
    PacketReader r(body.data(), body.size());
    r.ReadU16(p.head);
    r.ReadU16(p.n);
    r.ReadU16(p.kind);
    r.ReadU16(p.amount);
    EXPECT_TRUE(r.Ok());
    return p;
}

// Writes each word low byte first, the order the message bodies use: 500 is 0x01F4 and becomes F4
// 01.
Bytes U16s(std::initializer_list<uint16_t> words) {
    Bytes b;
    for (uint16_t w : words) {
        b.push_back(static_cast<uint8_t>(w & 0xFF));
        b.push_back(static_cast<uint8_t>(w >> 8));
    }
    return b;
}

// Builds a player with 1000 gold, the base for the sums in the tests. Each held mission is also
// taken out of the offers, keeping the rule that a mission is either offered or running. In {101,
// 1} the second number is the status, 1 for complete and 0 for still running.
Player Holding(std::initializer_list<body::Mission> missions) {
    Player p;
    p.profile.gold = 1000;
    for (const body::Mission& mission : missions) {
        p.missions.push_back(mission);
        p.offeredMissions.erase(std::remove(p.offeredMissions.begin(), p.offeredMissions.end(), mission.id),
                                p.offeredMissions.end());
    }
    return p;
}

const msg::Id kWealth = msg::kWealth;
const msg::Id kList = msg::kMissionList;

} // namespace

TEST(MissionServiceTest, SignInGivesTheDaysGoldOncePerRun) {
    Player player;
    player.profile.gold = 1000;
    EXPECT_EQ(0, m::DueSignInDay(player.missionBook));
    m::Answers out;
    std::string why;
    ASSERT_TRUE(m::SignIn(player, Bytes(), out, why)) << why;
    ASSERT_TRUE(Same(Ids(out), {m::kSignInOk, kWealth}));
    const Prize prize = ReadPrize(out[0].second);
    EXPECT_EQ(0, prize.head);  // day 0
    EXPECT_EQ(1, prize.n);
    EXPECT_EQ(100, prize.amount);
    EXPECT_EQ(1100, player.profile.gold);
    EXPECT_EQ(body::kNoSignInDue, m::DueSignInDay(player.missionBook));

    // The second of the run is refused and gives nothing.
    out.clear();
    // Returns true although nothing is given: the body was well formed, so the refusal travels as
    // an answer and not as an error.
    ASSERT_TRUE(m::SignIn(player, Bytes(), out, why));
    EXPECT_TRUE(Same(Ids(out), {m::kSignInFailed}));
    EXPECT_EQ(1100, player.profile.gold);
}

// Each case signs in after a given last day. 0xFFFF stands for never signed and leads to day 0;
// from there the day grows by one until 6, which repeats, so lastSigned 5 and 6 both give 6.
TEST(MissionServiceTest, SignInDaysRunUpToTheSeventhAndStayThere) {
    struct Case {
        uint16_t lastSigned;
        uint16_t day;
    } cases[] = {{0xFFFF, 0}, {0, 1}, {4, 5}, {5, 6}, {6, 6}};
    for (const Case& c : cases) {
        Player player;
        player.missionBook.lastSignedDay = c.lastSigned;
        EXPECT_EQ(c.day, m::DueSignInDay(player.missionBook)) << c.lastSigned;
        m::Answers out;
        std::string why;
        ASSERT_TRUE(m::SignIn(player, Bytes(), out, why));
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(c.day, ReadPrize(out[0].second).head) << c.lastSigned;
        EXPECT_EQ(c.day, player.missionBook.lastSignedDay);
    }
}

TEST(MissionServiceTest, SignInWithABodyBreaksTheRule) {
    Player player;
    m::Answers out;
    std::string why;
    EXPECT_FALSE(m::SignIn(player, Bytes{0}, out, why));
    EXPECT_NE(std::string::npos, why.find("expected 0"));
    EXPECT_TRUE(out.empty());
    // A malformed request must leave the book as it was, so the day can still be signed
    // afterwards.
    EXPECT_EQ(0xFFFF, player.missionBook.lastSignedDay);
}

TEST(MissionServiceTest, ClaimOfACompleteMissionPaysAndOffersItAgain) {
    Player player = Holding({{101, 1}, {201, 0}});
    // A finished count is set by hand so that the test can see the claim remove it; otherwise 101,
    // once offered and taken on again, would start with old progress.
    player.missionBook.progress[101] = 3;
    m::Answers out;
    std::string why;
    ASSERT_TRUE(m::Claim(player, U16s({101, 0}), out, why)) << why;
    ASSERT_TRUE(Same(Ids(out), {m::kGifts, kWealth, kList}));
    // The amount in the message and the gold paid must agree: 1000 + 500 = 1500.
    EXPECT_EQ(500, ReadPrize(out[0].second).amount);
    EXPECT_EQ(1500, player.profile.gold);
    ASSERT_EQ(1u, player.missions.size());
    EXPECT_EQ(201, player.missions[0].id);
    EXPECT_NE(player.offeredMissions.end(), std::find(player.offeredMissions.begin(), player.offeredMissions.end(), 101));
    EXPECT_EQ(0u, player.missionBook.progress.count(101));
}

TEST(MissionServiceTest, ClaimOfAnIncompleteOrUnheldMissionIsRefused) {
    // 201 is held but still running, 102 is not held, and 999 is in none of the lists used here.
    // The three get the same answer and leave gold and missions unchanged.
    for (uint16_t id : {201, 102, 999}) {
        Player player = Holding({{101, 1}, {201, 0}});
        m::Answers out;
        std::string why;
        ASSERT_TRUE(m::Claim(player, U16s({id, 0}), out, why)) << why;
        EXPECT_TRUE(Same(Ids(out), {m::kClaimFailed})) << id;
        EXPECT_EQ(1000, player.profile.gold) << id;
        EXPECT_EQ(2u, player.missions.size()) << id;
    }
}

TEST(MissionServiceTest, ClaimBodiesThatBreakTheRule) {
    Player player = Holding({{101, 1}});
    m::Answers out;
    std::string why;
    // A claim body is two words, the id and a zero. The first call lacks the second word and the
    // next has 7 in its place.
    EXPECT_FALSE(m::Claim(player, U16s({101}), out, why));
    EXPECT_FALSE(m::Claim(player, U16s({101, 7}), out, why));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(1000, player.profile.gold);
}

TEST(MissionServiceTest, RefreshSwapsThreeTimesAThenAnswersTheLimit) {
    Player player = Holding({{101, 0}});
    std::string why;
    // Follows the id that should be running. Missions 101 and 102 replace each other, so three
    // refreshes give 102, 101, 102, and each request has to name the one that runs at that moment.
    uint16_t running = 101;
    for (uint16_t i = 0; i < m::kRefreshesPerDay; ++i) {
        m::Answers out;
        ASSERT_TRUE(m::Refresh(player, U16s({running}), out, why)) << why;
        ASSERT_TRUE(Same(Ids(out), {kList})) << i;
        running = running == 101 ? 102 : 101;
        ASSERT_EQ(1u, player.missions.size());
        EXPECT_EQ(running, player.missions[0].id);
    }
    // The refresh past the limit is still well formed, so it returns true, but the running mission
    // must not be swapped.
    m::Answers out;
    ASSERT_TRUE(m::Refresh(player, U16s({running}), out, why));
    EXPECT_TRUE(Same(Ids(out), {m::kRefreshLimit}));
    EXPECT_EQ(running, player.missions[0].id);
}

TEST(MissionServiceTest, RefreshOfACompleteOrUnheldMissionAnswers201) {
    struct Case {
        const char* what;
        std::initializer_list<body::Mission> held;
        uint16_t asked;
    };
    // In the third case 102, the mission that 101 would be swapped for, is already running, so a
    // swap would put it in the list twice.
    const Case cases[] = {
        {"complete", {{101, 1}}, 101},
        {"not held", {{101, 0}}, 201},
        {"its partner runs too", {{101, 0}, {102, 0}}, 101},
    };
    for (const Case& c : cases) {
        Player player = Holding(c.held);
        m::Answers out;
        std::string why;
        ASSERT_TRUE(m::Refresh(player, U16s({c.asked}), out, why)) << c.what;
        EXPECT_TRUE(Same(Ids(out), {m::kMissionListFailed})) << c.what;
        // A refused refresh must not use up one of the day's refreshes.
        EXPECT_EQ(0, player.missionBook.refreshesUsed) << c.what;
    }
    Player player = Holding({{101, 0}});
    m::Answers out;
    std::string why;
    // Unlike a claim, a refresh body is the id alone, so the extra zero word makes it malformed.
    EXPECT_FALSE(m::Refresh(player, U16s({101, 0}), out, why));
}

TEST(MissionServiceTest, GamesCountTowardsTheRunningMissions) {
    Player player = Holding({{101, 0}, {102, 0}, {201, 0}});
    m::Answers out;
    // The flag tells whether the game was won. Missions that count games played move on either
    // way; those that count wins move only with true.
    m::CountGame(player, false, out);
    // A lost game: 101 (play 3) and 201 (play 1) count it, 102 (win 5) does not.
    ASSERT_TRUE(Same(Ids(out), {m::kMissionUpdate, m::kMissionUpdate}));
    EXPECT_EQ(1, player.missionBook.progress[101]);
    EXPECT_EQ(0u, player.missionBook.progress.count(102));
    EXPECT_EQ(1, player.missions[2].status);  // 201 complete

    out.clear();
    // Two wins bring 101 from 1 to 3, its aim, and so to status 1. 102 counts only the wins and
    // stands at 2 of 5.
    m::CountGame(player, true, out);
    m::CountGame(player, true, out);
    EXPECT_EQ(3, player.missionBook.progress[101]);
    EXPECT_EQ(1, player.missions[0].status);
    EXPECT_EQ(2, player.missionBook.progress[102]);
    EXPECT_EQ(0, player.missions[1].status);
    // A complete mission counts no further and sends no record.
    out.clear();
    m::CountGame(player, true, out);
    // 101 and 201 are complete by now, so only 102 sends a record, the one decoded below.
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(3, player.missionBook.progress[101]);
    EXPECT_EQ(3, player.missionBook.progress[102]);

    // The record sent: u16 id, u16 0, i32 0, u16 status, u16 1, then the item (aim, counted).
    PacketReader r(out[0].second.data(), out[0].second.size());
    uint16_t id = 0, status = 0, items = 0;
    uint8_t zero = 0, aim = 0, counted = 0;
    r.ReadU16(id);
    // Passes over the zero u16 and the zero i32, 2 + 4 bytes, to reach the status.
    r.Skip(6);
    r.ReadU16(status);
    r.ReadU16(items);
    r.ReadU8(zero);
    r.ReadU8(aim);
    r.ReadU8(counted);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(102, id);
    EXPECT_EQ(1, items);
    EXPECT_EQ(5, aim);
    EXPECT_EQ(3, counted);
}

namespace {

// InfoE (the last day signed) and InfoF (the day due) of a hall profile: after the 56-byte head.
void SignInFields(const ScriptedPlayer::Message& profile, uint16_t& lastSigned, uint16_t& due) {
    PacketReader r(profile.body.data(), profile.body.size());
    r.Skip(56);
    r.ReadU16(lastSigned);
    r.ReadU16(due);
    EXPECT_TRUE(r.Ok());
}

// Returns a started server. The caller declares the directory before the server, so the server is
// destroyed first.
std::unique_ptr<GameServer> StartServer(testsupport::TempDir& dir, bool signInDue) {
    ServerOptions options = testsupport::LocalServerOptions(dir);
    options.signInDue = signInDue;
    auto server = std::make_unique<GameServer>(options);
    std::string error;
    EXPECT_TRUE(server->Start(error)) << error;
    return server;
}

} // namespace

// With the option, the login offers the day's sign-in until the player signs in; without it none
// is due.
TEST(MissionServiceTest, TheSignInIsDueAtLoginOnlyWithTheOption) {
    testsupport::TempDir dir;
    auto server = StartServer(dir, true);
    ScriptedPlayer player("sia", "s");
    ASSERT_TRUE(player.LoginHall(server->Hall().port));
    ASSERT_EQ(1u, player.Received(1, 111).size());
    ScriptedPlayer::Message profile = player.Received(1, 111)[0];
    uint16_t last = 0, due = 0;
    SignInFields(profile, last, due);
    EXPECT_EQ(0xFFFF, last);
    EXPECT_EQ(0, due);

    ASSERT_TRUE(player.Send(50, 1));
    // Waits for the prize before logging in again, so the sign-in has been handled by the time the
    // second profile is built.
    ASSERT_TRUE(player.WaitFor(50, 101));
    // A new connection with the same name and password. It gets day 0 as the last one signed,
    // which shows that the server keeps the day with the account and not with the connection.
    ScriptedPlayer again("sia", "s");
    ASSERT_TRUE(again.LoginHall(server->Hall().port));
    ASSERT_EQ(1u, again.Received(1, 111).size());
    profile = again.Received(1, 111)[0];
    SignInFields(profile, last, due);
    EXPECT_EQ(0, last);
    EXPECT_EQ(body::kNoSignInDue, due);
    EXPECT_EQ(0, server->Errors());

    // The second server has its own directory, so it shares no files with the first, which is
    // still running.
    testsupport::TempDir plainDir;
    auto plain = StartServer(plainDir, false);
    ScriptedPlayer other("sib", "s");
    ASSERT_TRUE(other.LoginHall(plain->Hall().port));
    ASSERT_EQ(1u, other.Received(1, 111).size());
    profile = other.Received(1, 111)[0];
    SignInFields(profile, last, due);
    EXPECT_EQ(body::kNoSignInDue, due);
}

TEST(MissionServiceTest, TheSignInDueOptionIsOffByDefault) {
    ServerOptions plain;
    // Arrays and not literals, because the argument list is made of char* and a string literal
    // does not convert to that in C++.
    char program[] = "zorvan-server";
    char due[] = "--sign-in-due";
    char* none[] = {program};
    std::string error;
    ASSERT_TRUE(ParseOptions(1, none, plain, error)) << error;
    EXPECT_FALSE(plain.signInDue);
    ServerOptions options;
    char* withDue[] = {program, due};
    ASSERT_TRUE(ParseOptions(2, withDue, options, error)) << error;
    EXPECT_TRUE(options.signInDue);
}
