#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <thread>

#include "localserver/GameServer.h"
#include "core/records/Broadcasts.h"
#include "core/util/TextUtil.h"
#include "localserver/testclient/ScriptedPlayer.h"
#include "tests/support/LocalServerFixture.h"
#include "tests/support/WaitUntil.h"

using namespace localserver;

namespace {

constexpr uint16_t kClassic = 10037;

class ServerTest : public testsupport::LocalServerTest {
protected:
    void Start(const std::function<void(ServerOptions&)>& adjust = nullptr) {
        StartServer([&](ServerOptions& o) {
            o.botDelayMs = 2;
            o.dealMs = 2;
            o.autoplay = true;
            if (adjust) adjust(o);
        });
    }
};

std::vector<std::pair<int, int>> Commands(const std::vector<ScriptedPlayer::Message>& history) {
    std::vector<std::pair<int, int>> out;
    for (const auto& m : history) {
        if (m.mainCmd != 0) out.emplace_back(m.mainCmd, m.subCmd);
    }
    return out;
}

uint32_t UserOfSeatInfo(const ScriptedPlayer::Message& m) {
    return m.body[4] | m.body[5] << 8 | m.body[6] << 16 | static_cast<uint32_t>(m.body[7]) << 24;
}

} // namespace

TEST_F(ServerTest, APlayerLogsInIsSeatedAndPlaysAWholeGameWithNoError) {
    Start();
    ScriptedPlayer player("alice", "secret");
    ASSERT_TRUE(player.LoginHall(server->Hall().port));
    ASSERT_TRUE(player.Send(2, 12));
    ASSERT_TRUE(player.EnterRoom(Room(kClassic)));
    // 3/110 first, then the player's own 4/120, then the two bots, then the room flags and the
    // player's missions for the table's mission buttons.
    const auto commands = Commands(player.History());
    const std::vector<std::pair<int, int>> seating = {{3, 100}, {3, 110}, {4, 120}, {4, 120}, {4, 120}, {100, 7}, {50, 202}};
    ASSERT_GE(commands.size(), seating.size());
    EXPECT_TRUE(std::equal(seating.begin(), seating.end(), commands.end() - static_cast<long>(seating.size())));
    const auto sits = player.Received(4, 120);
    ASSERT_EQ(3u, sits.size());
    EXPECT_EQ(static_cast<uint32_t>(player.UserId()), UserOfSeatInfo(sits[0]));

    ASSERT_TRUE(player.PlayGames(1));
    EXPECT_EQ(1u, player.Received(100, 17).size());
    EXPECT_EQ(1, server->GamesFinished());
    EXPECT_EQ(0, server->Errors());
    EXPECT_TRUE(LogErrorLines().empty());
    // The password never reaches the log.
    EXPECT_EQ(std::string::npos, LogText().find("736563726574"));
    EXPECT_NE(std::string::npos, LogText().find("\"withheld\":7"));
}

TEST_F(ServerTest, TwoPlayersPlayAtTheSameTime) {
    Start();
    bool ok[2] = {false, false};
    std::thread second([&] {
        ScriptedPlayer p("bob", "b");
        ok[1] = p.LoginHall(server->Hall().port) && p.EnterRoom(Room(kClassic)) && p.PlayGames(2);
    });
    ScriptedPlayer p("carol", "c");
    ok[0] = p.LoginHall(server->Hall().port) && p.EnterRoom(Room(kClassic)) && p.PlayGames(2);
    second.join();
    EXPECT_TRUE(ok[0]);
    EXPECT_TRUE(ok[1]);
    EXPECT_EQ(4, server->GamesFinished());
    EXPECT_EQ(0, server->Errors());
}

TEST_F(ServerTest, APlayerWhoDropsMidGameIsSentBackToTheTableWithTheSnapshot) {
    Start([](ServerOptions& o) { o.botDelayMs = 50; });
    ScriptedPlayer player("dave", "d");
    ASSERT_TRUE(player.LoginHall(server->Hall().port));
    ASSERT_TRUE(player.EnterRoom(Room(kClassic)));
    ASSERT_TRUE(player.Send(4, 10));
    ASSERT_TRUE(player.WaitFor(100, 13, nullptr, 10000));
    const uint16_t table = player.TableId();
    const int chair = player.Chair();
    player.Close();

    ScriptedPlayer back("dave", "d");
    uint16_t port = 0, room = 0;
    ASSERT_TRUE(back.LoginHall(server->Hall().port, &port, &room));
    EXPECT_EQ(kClassic, room);
    EXPECT_EQ(Room(kClassic), port);
    ASSERT_TRUE(back.EnterRoom(port, false));
    ASSERT_TRUE(back.WaitFor(100, 18, nullptr, 5000));
    ASSERT_TRUE(back.WaitFor(50, 202, nullptr, 5000));
    const auto commands = Commands(back.History());
    const std::vector<std::pair<int, int>> reseat = {{3, 100}, {3, 110}, {4, 120}, {4, 120}, {4, 120}, {100, 7}, {100, 18}, {50, 202}};
    ASSERT_GE(commands.size(), reseat.size());
    EXPECT_TRUE(std::equal(reseat.begin(), reseat.end(), commands.begin() + static_cast<long>(commands.size() - reseat.size())));
    EXPECT_EQ(table, back.TableId());
    EXPECT_EQ(chair, back.Chair());
    const auto snapshot = back.Received(100, 18).front();
    EXPECT_EQ(101, snapshot.body[8]);  // playing
    ASSERT_TRUE(back.PlayGames(1, 30000, false));
    EXPECT_EQ(0, server->Errors());
}

TEST_F(ServerTest, AMalformedFrameAndALyingBodyLeaveTheOtherPlayerPlaying) {
    Start([](ServerOptions& o) { o.botDelayMs = 20; });
    ScriptedPlayer good("erin", "e");
    ASSERT_TRUE(good.LoginHall(server->Hall().port));
    ASSERT_TRUE(good.EnterRoom(Room(kClassic)));
    ASSERT_TRUE(good.Send(4, 10));

    // A raw connection that writes a frame of Size 3.
    const int raw = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(Room(kClassic));
    ASSERT_EQ(0, ::connect(raw, reinterpret_cast<sockaddr*>(&to), sizeof to));
    const uint8_t bad[] = {3, 0, 0, 3, 1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(static_cast<ssize_t>(sizeof bad), ::send(raw, bad, sizeof bad, 0));
    char byte;
    EXPECT_EQ(0, ::recv(raw, &byte, 1, 0));  // the server closes that connection alone
    ::close(raw);

    // A seated player whose play counts five cards and carries two.
    ScriptedPlayer liar("frank", "f");
    ASSERT_TRUE(liar.LoginHall(server->Hall().port));
    ASSERT_TRUE(liar.EnterRoom(Room(kClassic)));
    ASSERT_TRUE(liar.Send(100, 52, Bytes{5, 0x11, 0x12}));
    ASSERT_TRUE(liar.Send(4, 10, Bytes{1}));

    ASSERT_TRUE(good.PlayGames(1, 30000, false));
    const auto errors = LogErrorLines();
    ASSERT_EQ(3u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("malformed frame"));
    EXPECT_NE(std::string::npos, LogText().find("play names 5 cards and carries 2"));
    EXPECT_TRUE(liar.Connected());
}

TEST_F(ServerTest, FaultInjectionClosesAConnectionOnCue) {
    Start([](ServerOptions& o) { o.faults.closeAfterMessages = 2; });
    ScriptedPlayer player("gina", "g");
    ASSERT_TRUE(player.Connect(server->Hall().port));
    ASSERT_TRUE(player.Send(1, 10, Bytes{7, 0, 1, 0, 0xFF, 'g', 0, 0, 'g', 0}));
    ASSERT_TRUE(player.WaitFor(1, 100));
    EXPECT_TRUE(player.Connected());
    ASSERT_TRUE(player.Send(2, 12));
    EXPECT_TRUE(player.WaitClosed());
}

TEST_F(ServerTest, AMidGameFaultDropsThePlayerWhoComesBack) {
    Start([](ServerOptions& o) {
        o.closeMidGame = true;
        o.botDelayMs = 50;  // the game outlasts the return
    });
    ScriptedPlayer player("hank", "h");
    ASSERT_TRUE(player.LoginHall(server->Hall().port));
    ASSERT_TRUE(player.EnterRoom(Room(kClassic)));
    ASSERT_TRUE(player.Send(4, 10));
    ASSERT_TRUE(player.WaitClosed(10000));
    EXPECT_NE(std::string::npos, LogText().find("fault: closing mid-game"));

    // Once only: the player comes back to the running game and plays it to its end.
    ScriptedPlayer back("hank", "h");
    uint16_t port = 0;
    ASSERT_TRUE(back.LoginHall(server->Hall().port, &port));
    ASSERT_EQ(Room(kClassic), port);
    ASSERT_TRUE(back.EnterRoom(port, false));
    ASSERT_TRUE(back.PlayGames(1, 30000, false));
    EXPECT_EQ(0, server->Errors());
}

// Changing tables between games: 4/121 for each bot of the old table, then a fresh seating at a
// new table with the player in the same chair, and the next game plays there.
TEST_F(ServerTest, ChangingTablesSeatsThePlayerAfreshInTheSameChair) {
    Start();
    ScriptedPlayer player("ivy", "i");
    ASSERT_TRUE(player.LoginHall(server->Hall().port));
    ASSERT_TRUE(player.EnterRoom(Room(kClassic)));
    ASSERT_TRUE(player.PlayGames(1));
    const uint16_t oldTable = player.TableId();
    const int chair = player.Chair();
    player.ForgetHistory();
    ASSERT_TRUE(player.Send(3, 11, Bytes{1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0}));
    ASSERT_TRUE(player.WaitFor(50, 202));
    auto commands = Commands(player.History());
    // The old table's bots may have got ready for the next game first.
    commands.erase(std::remove(commands.begin(), commands.end(), std::make_pair(4, 100)), commands.end());
    // The seats' numbers and the balance after the game may still be arriving from the old table.
    commands.erase(std::remove(commands.begin(), commands.end(), std::make_pair(4, 151)), commands.end());
    commands.erase(std::remove(commands.begin(), commands.end(), std::make_pair(5, 102)), commands.end());
    const std::vector<std::pair<int, int>> change = {{4, 121}, {4, 121}, {3, 110}, {4, 120}, {4, 120}, {4, 120}, {100, 7}, {50, 202}};
    ASSERT_EQ(change, commands);
    for (const auto& left : player.Received(4, 121)) EXPECT_EQ(oldTable, left.body[0] | left.body[1] << 8);
    EXPECT_NE(oldTable, player.TableId());
    EXPECT_EQ(chair, player.Chair());
    const auto sits = player.Received(4, 120);
    EXPECT_EQ(static_cast<uint32_t>(player.UserId()), UserOfSeatInfo(sits[0]));
    EXPECT_EQ(player.TableId(), sits[0].body[0] | sits[0].body[1] << 8);
    ASSERT_TRUE(player.PlayGames(1));
    EXPECT_EQ(0, server->Errors());
}

TEST_F(ServerTest, LoginRulesRefuseAWrongPasswordAndUnseatedTableMessages) {
    Start();
    ScriptedPlayer first("jack", "right");
    ASSERT_TRUE(first.LoginHall(server->Hall().port));
    ScriptedPlayer other("jack", "wrong");
    ASSERT_TRUE(other.Connect(server->Hall().port));
    ASSERT_TRUE(other.Send(1, 10, Bytes{7, 0, 1, 0, 0xFF, 'j', 'a', 'c', 'k', 0, 0, 'w', 0}));
    ScriptedPlayer::Message refused;
    ASSERT_TRUE(other.WaitFor(1, 101, &refused));
    EXPECT_EQ((Bytes{1, 0, 0, 0}), refused.body);

    ASSERT_TRUE(first.EnterRoom(Room(kClassic), false));
    ASSERT_TRUE(first.Send(100, 51, Bytes{1}));  // no seat yet: refused
    ASSERT_TRUE(first.Send(3, 11, Bytes{1, 0, 4, 0, 0xFF, 0xFF, 0, 0, 0}));  // a member table that does not exist
    ScriptedPlayer::Message noTable;
    ASSERT_TRUE(first.WaitFor(3, 111, &noTable));
    EXPECT_EQ((Bytes{2, 0, 0, 0}), noTable.body);
    ASSERT_TRUE(first.Send(3, 15));
    ASSERT_TRUE(first.WaitFor(3, 110));
    ASSERT_TRUE(first.Send(3, 15));  // seated already: refused
    ASSERT_TRUE(first.Send(3, 12));  // leaving the room closes the connection
    EXPECT_TRUE(first.WaitClosed());
    EXPECT_EQ(2, server->Errors());
}

// Gold limits are inclusive: exactly the minimum enters, one below is refused with 3/111 256.
TEST_F(ServerTest, RoomsAdmitByTheirGoldLimits) {
    Start([](ServerOptions& o) { o.newPlayer.gold = 1000; });
    ScriptedPlayer p("lena", "l");
    ASSERT_TRUE(p.LoginHall(server->Hall().port));
    ASSERT_TRUE(p.EnterRoom(Room(10032), false));  // asks for 5000
    ASSERT_TRUE(p.Send(3, 15));
    ScriptedPlayer::Message refused;
    ASSERT_TRUE(p.WaitFor(3, 111, &refused));
    EXPECT_EQ((Bytes{0, 1, 0, 0}), refused.body);
    ASSERT_TRUE(p.EnterRoom(Room(10031)));  // asks for 1000
    EXPECT_EQ(0, server->Errors());
}

// The player plays its own turns: every play the client's rules choose passes the server's check.
TEST_F(ServerTest, PlaysChosenByTheClientsRulesPassTheServersCheck) {
    Start([](ServerOptions& o) { o.autoplay = false; });
    ScriptedPlayer p("mia", "m");
    ASSERT_TRUE(p.LoginHall(server->Hall().port));
    ASSERT_TRUE(p.EnterRoom(Room(10038)));  // bombs
    ASSERT_TRUE(p.PlayGames(3));
    EXPECT_TRUE(p.Received(100, 19).empty());  // no turn timed out
    bool played = false;
    for (const auto& m : p.Received(100, 14)) played = played || (m.body[2] == p.Chair() && m.body[9] > 0);
    EXPECT_TRUE(played);
    EXPECT_EQ(0, server->Errors());
}

TEST_F(ServerTest, SplitAndDelayedPacketsStillMakeWholeGames) {
    Start([](ServerOptions& o) {
        o.faults.split = true;
        o.faults.delayMs = 3;
    });
    ScriptedPlayer p("ned", "n");
    ASSERT_TRUE(p.LoginHall(server->Hall().port));
    ASSERT_TRUE(p.EnterRoom(Room(kClassic)));
    ASSERT_TRUE(p.PlayGames(1));
    EXPECT_EQ(0, server->Errors());
}

TEST_F(ServerTest, AnInjectedMalformedFrameMakesTheClientClose) {
    Start([](ServerOptions& o) { o.faults.malformedAfterMessages = 1; });
    ScriptedPlayer p("olga", "o");
    ASSERT_TRUE(p.Connect(server->Hall().port));
    ASSERT_TRUE(p.Send(1, 10, Bytes{7, 0, 1, 0, 0xFF, 'o', 0, 0, 'o', 0}));
    EXPECT_TRUE(p.WaitClosed());
    EXPECT_NE(std::string::npos, LogText().find("fault: malformed frame sent"));
}

// After the login the hall greets the player with a toast and a loudspeaker line, both in GBK and
// laid out as the client reads them; the missions the player takes on are checked.
TEST_F(ServerTest, TheHallGreetsAtLoginAndChecksTheMissionRequest) {
    Start();
    ScriptedPlayer player("mia", "m");
    ASSERT_TRUE(player.LoginHall(server->Hall().port));
    ScriptedPlayer::Message speaker;
    ASSERT_TRUE(player.WaitFor(0, 110, &speaker));
    const auto tips = player.Received(0, 100);
    ASSERT_EQ(1u, tips.size());
    std::string tip;
    ASSERT_EQ(1, ReadTopTip(tips[0].body.data(), tips[0].body.size(), tip));
    EXPECT_EQ("欢迎来到游戏大厅", GbkToUtf8(tip));
    SpeakerMessage line;
    ASSERT_EQ(1, SpeakerMessage::Read(speaker.body.data(), speaker.body.size(), line));
    EXPECT_EQ("[系统] 祝大家牌运亨通，玩得开心！", BuildSpeakerLine(line));
    EXPECT_EQ(-1, line.colour);

    ASSERT_TRUE(player.Send(50, 2, Bytes{2, 0, 10, 0, 15, 0}));
    ASSERT_TRUE(player.Send(50, 2, Bytes{1, 0, 10}));  // cut short: the client broke a rule
    ASSERT_TRUE(testsupport::WaitUntil([&] { return server->Errors() == 1; }));
    EXPECT_NE(std::string::npos, LogText().find("takes missions 10,15"));
    EXPECT_EQ(1u, LogErrorLines().size());
}

// The room's profile carries no missions, so the seating brings them (50/202), and the table's
// mission buttons are served there: a mission taken on at the table runs, and a claim of one not
// complete is refused with 50/204; sign-in is the hall's.
TEST_F(ServerTest, MissionsReachTheTableAndItsButtonsAreServedThere) {
    Start([](ServerOptions& o) { o.autoplay = false; });
    ScriptedPlayer player("mira", "m");
    ASSERT_TRUE(player.LoginHall(server->Hall().port));
    ASSERT_TRUE(player.Send(2, 12));
    ASSERT_TRUE(player.EnterRoom(Room(kClassic)));  // waits for the seating's 50/202
    player.ForgetHistory();
    ASSERT_TRUE(player.Send(50, 2, Bytes{1, 0, 101, 0}));
    ScriptedPlayer::Message list;
    ASSERT_TRUE(player.WaitFor(50, 202, &list));
    ASSERT_TRUE(player.Send(50, 3, Bytes{101, 0, 0, 0}));
    ASSERT_TRUE(player.WaitFor(50, 204));
    ASSERT_TRUE(player.Send(50, 1));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return server->Errors() == 1; })) << "a sign-in at the table is the client's error";
    EXPECT_NE(std::string::npos, LogText().find("mission request 50/2"));
}

namespace {
int32_t I32At(const Bytes& body, size_t offset) {
    return static_cast<int32_t>(body[offset] | body[offset + 1] << 8 | body[offset + 2] << 16 |
                                static_cast<uint32_t>(body[offset + 3]) << 24);
}
} // namespace

TEST_F(ServerTest, AfterAGameEverySeatIsSentTheGoldTheGameLeftIt) {
    Start();
    ScriptedPlayer player("dora", "d");
    ASSERT_TRUE(player.LoginHall(server->Hall().port));
    ASSERT_TRUE(player.EnterRoom(Room(kClassic)));
    // Gold before the game, by user, from the three 4/120 (gold at offset 28).
    std::map<uint32_t, int32_t> before;
    std::map<uint32_t, int> chairOf;
    for (const auto& sit : player.Received(4, 120)) {
        before[UserOfSeatInfo(sit)] = I32At(sit.body, 28);
        chairOf[UserOfSeatInfo(sit)] = sit.body[2] | sit.body[3] << 8;
    }
    ASSERT_EQ(3u, before.size());
    ASSERT_TRUE(player.PlayGames(1));
    const auto results = player.Received(100, 17);
    ASSERT_EQ(1u, results.size());
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        player.Drain();
        return player.Received(4, 151).size() >= 3;
    }));
    const auto numbers = player.Received(4, 151);
    ASSERT_EQ(3u, numbers.size());
    for (const auto& m : numbers) {
        ASSERT_EQ(60u, m.body.size());
        const uint32_t user = static_cast<uint32_t>(I32At(m.body, 0));
        ASSERT_EQ(1u, before.count(user));
        const int32_t change = I32At(results[0].body, 10 + 4 * static_cast<size_t>(chairOf[user]));
        EXPECT_EQ(before[user] + change, I32At(m.body, 20)) << "user " << user;
    }
    // The player's own balance follows as 5/102.
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        player.Drain();
        return !player.Received(5, 102).empty();
    }));
    const auto balance = player.Received(5, 102);
    ASSERT_EQ(1u, balance.size());
    ASSERT_EQ(4u, balance[0].body.size());
    const uint32_t me = static_cast<uint32_t>(player.UserId());
    EXPECT_EQ(before[me] + I32At(results[0].body, 10 + 4 * static_cast<size_t>(chairOf[me])), I32At(balance[0].body, 0));
    EXPECT_EQ(0, server->Errors());
}
