// The loudspeaker between two players, with the real programs: B waits in the hall while A opens
// the hall's loudspeaker strip, types a text and sends it; the server broadcasts it, B's hall shows
// it, and A holds one loudspeaker fewer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/LocalRoad.h"

using namespace testsupport;

namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

} // namespace

TEST(Loudspeaker, ATextSentFromTheHallReachesAnotherPlayersHall) {
    LocalRoad road;
    RoadServer server(road);
    ASSERT_TRUE(server.Start());

    // B listens in the hall, then opens the strip's list (a tap on the strip) to show the lines.
    RoadClient clientB(road, "b");
    ASSERT_TRUE(clientB.Start(server.HttpPort(), "wait-hall\nlog listening\nwait 16\ntap 500 134\nwait 1\nsnap heard\nquit\n",
                              {"--quit-after", "60"}));
    // A starts once B is signed in, so that B is a listener when the text goes out.
    ASSERT_TRUE(WaitForText(clientB.OutputPath(), "script: listening", std::chrono::seconds(60))) << clientB.Output();
    // A (window pixels at 1024 x 768): the speaker button at the strip's right end opens the field;
    // the send button takes its place.
    RoadClient clientA(road, "a");
    ASSERT_TRUE(clientA.Start(server.HttpPort(),
                              "wait-hall\nwait 2\nlog-user\ntap 860 134\nwait 1\ntype e2e 喇叭测试 ok\nwait 0.5\n"
                              "snap typed\ntap 860 134\nwait 2\nlog-user\nsnap sent\nquit\n",
                              {"--quit-after", "60"}));
    EXPECT_EQ(clientA.Wait(std::chrono::seconds(60)), 0) << clientA.Output();
    EXPECT_EQ(clientB.Wait(std::chrono::seconds(60)), 0) << clientB.Output();
    server.Stop();

    // The text in the server's code page: "e2e " 4 bytes, four characters of 2, " ok" 3.
    const std::string heard = "hall: loudspeaker line of 15 bytes";
    EXPECT_EQ(1u, Count(clientB.Output(), heard)) << clientB.Output();
    EXPECT_EQ(1u, Count(clientA.Output(), heard)) << clientA.Output();
    const std::string log = server.Log();
    EXPECT_NE(log.find("loudspeaker of 19 bytes to 2 connections"), std::string::npos) << "no broadcast to both halls";
    EXPECT_EQ(server.FirstError(), "");
    // The loudspeakers (item 11) of A's "script: user ..." lines.
    const std::vector<UserLine> user = UserLines(clientA.Output());
    ASSERT_EQ(user.size(), 2u) << clientA.Output();
    const auto loudspeakers = [](const UserLine& line) {
        const auto it = line.items.find(11);
        return it == line.items.end() ? 0 : it->second;
    };
    EXPECT_GT(loudspeakers(user[0]), 0);
    EXPECT_EQ(loudspeakers(user[1]), loudspeakers(user[0]) - 1);
    EXPECT_TRUE(IsPng(clientA.Frame("typed.png")));
    ASSERT_TRUE(IsPng(clientB.Frame("heard.png")));
    // A copy for a look at the road: B's list holds A's line.
    KeepPicture(clientB.Frame("heard.png"), "e2e-loudspeaker-heard.png");
}
