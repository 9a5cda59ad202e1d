// The daily sign-in, with the real programs: with the sign-in due at login the hall opens the
// sign-in window 2 s after the login, a tap on its claim button sends 50/1, the server answers with
// 50/101 and the balances 53/100, and the hall's gold rises by the day's prize.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/LocalRoad.h"

using namespace testsupport;

namespace {

// Whether the server's log holds a message of that direction ("in", "out") and main/sub.
bool Logged(const std::string& log, const std::string& direction, int main, int sub) {
    const std::string part = "\"direction\":\"" + direction + "\",\"main\":" + std::to_string(main) +
                             ",\"sub\":" + std::to_string(sub) + ",";
    return log.find(part) != std::string::npos;
}

} // namespace

TEST(DailySignIn, TheWindowOpensAfterTheLoginAndItsClaimRaisesTheGold) {
    LocalRoad road;
    RoadServer server(road);
    ASSERT_TRUE(server.Start({"--sign-in-due"}));

    // The claim button is the window's bottom middle (window pixels at 1024 x 768).
    RoadClient client(road);
    ASSERT_TRUE(client.Start(server.HttpPort(),
                             "wait-hall\nlog-user\nwait 3.5\nsnap sign-in\ntap 512 677\nwait 2\nlog-user\n"
                             "snap signed\nquit\n",
                             {"--quit-after", "50"}));
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << client.Output();
    server.Stop();

    const std::string log = server.Log();
    EXPECT_TRUE(Logged(log, "in", 50, 1)) << "no sign-in reached the server";
    EXPECT_TRUE(Logged(log, "out", 50, 101));
    EXPECT_TRUE(Logged(log, "out", 53, 100));
    EXPECT_FALSE(Logged(log, "out", 50, 102));
    EXPECT_EQ(server.FirstError(), "");
    // A new player signs in on the first day: 100 gold, as the window's first card shows.
    const std::vector<UserLine> user = UserLines(client.Output());
    ASSERT_EQ(user.size(), 2u) << client.Output();
    EXPECT_EQ(user[1].gold, user[0].gold + 100);
    ASSERT_TRUE(IsPng(client.Frame("sign-in.png")));
    EXPECT_TRUE(IsPng(client.Frame("signed.png")));
    KeepPicture(client.Frame("sign-in.png"), "e2e-sign-in.png");
}
