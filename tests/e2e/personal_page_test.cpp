// The personal page with the real programs: the hall's head photo opens it (2/13 {2}), a new
// nickname is sent from its field (5/13), the head chooser's OK sends the head (5/14), and the gift
// code of the server's settings is redeemed from its dialog (2/14), whose gold comes back in the
// balances; the server logs no broken rule.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/LocalRoad.h"

using namespace testsupport;

TEST(PersonalPage, NicknameHeadAndGiftCodeReachTheServer) {
    LocalRoad road;
    RoadServer server(road);
    ASSERT_TRUE(server.Start({"--gift-code", "ROADGIFT2024", "--gift-gold", "3000"}));

    // Window pixels at 1024 x 768: the hall's head photo bottom left; on the page the nickname row,
    // the avatar, the chooser's OK, the gift button, the code field, the redeem button.
    RoadClient client(road);
    ASSERT_TRUE(client.Start(server.HttpPort(),
                             "wait-hall\nwait 2\nlog-user\n"
                             "tap 71 730\nwait 1\nsnap person-info\n"
                             "tap 640 163\ntype Neo\nreturn\nwait 1\n"
                             "tap 207 399\nwait 1\nsnap person-chooser\ntap 720 673\nwait 1\n"
                             "tap 112 719\nwait 1\ntap 500 374\ntype ROADGIFT2024\nreturn\nwait 1\nsnap person-gift\n"
                             "tap 512 474\nwait 2\nlog-user\nsnap person-after-gift\nquit\n",
                             {"--quit-after", "50"}));
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << client.Output();
    server.Stop();

    const std::string log = server.Log();
    EXPECT_NE(log.find("opens page 2"), std::string::npos) << "the page did not announce itself";
    EXPECT_NE(log.find(" renamed"), std::string::npos) << "no nickname came";
    EXPECT_NE(log.find(" takes head "), std::string::npos) << "no head came";
    EXPECT_NE(log.find("redeems the gift code"), std::string::npos) << "no gift code came";
    EXPECT_EQ(server.FirstError(), "");
    const std::vector<UserLine> user = UserLines(client.Output());
    ASSERT_EQ(user.size(), 2u) << client.Output();
    EXPECT_EQ(user[1].gold, user[0].gold + 3000);
    for (const char* name : {"person-info", "person-chooser", "person-gift", "person-after-gift"}) {
        EXPECT_TRUE(IsPng(client.Frame(std::string(name) + ".png"))) << name;
        KeepPicture(client.Frame(std::string(name) + ".png"), std::string("e2e-") + name + ".png");
    }
}
