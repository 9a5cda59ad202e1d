// The roulette from the hall, with the real programs: the bottom bar's roulette button (on the
// bar's second page), one spin paid with gold, the wheel stopped on the prize the server drew, and
// the balances after it as the server granted them.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/LocalRoad.h"

using namespace testsupport;

TEST(Roulette, OneSpinFromTheHallShowsItsPrizeAndChangesTheBalances) {
    LocalRoad road;
    RoadServer server(road);
    ASSERT_TRUE(server.Start({"--new-gold", "30000"}));

    // Window pixels at 1024 x 768: the bar's arrow turns it to its far page, where the roulette
    // is the fourth button; the spin button stands left of the wheel. The arrow turns three
    // seconds after the result and then eases onto the sector.
    RoadClient client(road);
    ASSERT_TRUE(client.Start(server.HttpPort(),
                             "wait-hall\nwait 2\nlog-user\ntap 354 700\nwait 1\ntap 820 688\nwait 2\n"
                             "snap roulette\ntap 260 603\nwait 10\nsnap roulette-spun\nlog-user\nquit\n",
                             {"--quit-after", "50"}));
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << client.Output();
    server.Stop();

    const std::string log = server.Log();
    EXPECT_EQ(server.FirstError(), "");
    static const std::regex spun(
        "spins the roulette with 10000 gold: prize ([0-9]+) \\(type ([0-9]+), count ([0-9]+)(, item ([0-9]+))?\\)");
    std::smatch prize;
    ASSERT_TRUE(std::regex_search(log, prize, spun)) << "no spin reached the server";
    const int type = std::stoi(prize[2]);
    const long count = std::stol(prize[3]);

    const std::vector<UserLine> user = UserLines(client.Output());
    ASSERT_EQ(user.size(), 2u) << client.Output();
    EXPECT_EQ(user[0].gold, 30000);
    EXPECT_EQ(user[1].gold, user[0].gold - 10000 + (type == 0 ? count : 0));
    EXPECT_EQ(user[1].ingots, user[0].ingots + (type == 1 ? count : 0));
    std::map<long, long> items = user[0].items;
    if (type == 4) items[std::stol(prize[5])] += count;
    EXPECT_EQ(user[1].items, items);
    EXPECT_TRUE(IsPng(client.Frame("roulette.png")));
    EXPECT_TRUE(IsPng(client.Frame("roulette-spun.png")));
    KeepPicture(client.Frame("roulette-spun.png"), "e2e-roulette-spun.png");
}
