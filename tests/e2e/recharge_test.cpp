// A recharge from the hall, with the real programs: the recharge screen asks the server for its
// goods, a tap on the first pays through the desktop channel's pay page, the server credits the
// account, and the client's next charge poll brings the credit and the new balance.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/LocalRoad.h"

using namespace testsupport;

TEST(Recharge, PayingForTheFirstGoodsRaisesTheBalanceInTheHall) {
    LocalRoad road;
    RoadServer server(road);
    ASSERT_TRUE(server.Start());

    // The recharge button is the bottom bar's second (window pixels at 1024 x 768); the first goods
    // button is the grid's top left. The channel polls the server every 10 s after a payment.
    RoadClient client(road);
    ASSERT_TRUE(client.Start(server.HttpPort(),
                             "wait-hall\nwait 2\nlog-user\ntap 570 688\nwait 2\nsnap recharge-screen\n"
                             "tap 310 210\nwait 13\nlog-user\nsnap recharged\nquit\n",
                             {"--quit-after", "50"}));
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << client.Output();
    server.Stop();

    const std::string log = server.Log();
    EXPECT_NE(log.find("credits 60000 gold"), std::string::npos) << "no payment reached the pay page";
    EXPECT_EQ(server.FirstError(), "");
    const std::vector<UserLine> user = UserLines(client.Output());
    ASSERT_EQ(user.size(), 2u) << client.Output();
    EXPECT_EQ(user[1].gold, user[0].gold + 60000);
    EXPECT_TRUE(IsPng(client.Frame("recharge-screen.png")));
    EXPECT_TRUE(IsPng(client.Frame("recharged.png")));
    // A copy for a look at the road.
    KeepPicture(client.Frame("recharged.png"), "e2e-recharged.png");
}
