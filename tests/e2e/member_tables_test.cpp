// Member tables with the real programs: two players who have played enough games for the member
// room open it from its card in the hall, see its table list; the first creates a table with a
// password (typed into the create form) and sits at it; the second taps the new row, types the
// password and sits at the same table.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/LocalRoad.h"

using namespace testsupport;

namespace {

// Window pixels at 1024 x 768. The hall's room grid is dragged up a row to show the member room's
// card (the fifth card, left column), which is tapped.
const char kToTheMemberRoom[] =
    "wait-hall\n"
    "wait 2\n"
    "press 215 600\n"
    "wait 0.1\n"
    "move 215 550\n"
    "wait 0.1\n"
    "move 215 450\n"
    "wait 0.1\n"
    "move 215 350\n"
    "wait 0.1\n"
    "release 215 350\n"
    "wait 2\n"
    "tap 100 530\n"
    "wait 3\n";

} // namespace

TEST(MemberTables, OneCreatesATableWithAPasswordAndAnotherEntersIt) {
    LocalRoad road;
    RoadServer server(road);
    // More than four games played: the member room lets the players in.
    ASSERT_TRUE(server.Start({"--new-games", "5", "--bot-face-every", "0"}));

    // The create button, the form's password field, its confirm button.
    const std::string ownerScript = std::string(kToTheMemberRoom) +
                                    "snap list\n"
                                    "tap 907 583\n"
                                    "wait 1\n"
                                    "tap 697 292\n"
                                    "wait 0.5\n"
                                    "type pw12\n"
                                    "return\n"
                                    "wait 0.5\n"
                                    "snap create\n"
                                    "tap 512 524\n"
                                    "wait-table\n"
                                    "log owner seated\n"
                                    "wait 25\n"
                                    "snap owner-table\n"
                                    "quit\n";
    // The new table's row (the fourth), the prompt's password field, its confirm button.
    const std::string guestScript = std::string(kToTheMemberRoom) +
                                    "snap guest-list\n"
                                    "tap 140 372\n"
                                    "wait 1\n"
                                    "tap 575 347\n"
                                    "wait 0.5\n"
                                    "type pw12\n"
                                    "return\n"
                                    "wait 0.5\n"
                                    "snap password\n"
                                    "tap 512 468\n"
                                    "wait-table\n"
                                    "log guest seated\n"
                                    "wait 2\n"
                                    "snap guest-table\n"
                                    "quit\n";

    RoadClient owner(road, "owner");
    ASSERT_TRUE(owner.Start(server.HttpPort(), ownerScript, {"--quit-after", "90"}));
    // The guest comes once the table is there.
    ASSERT_TRUE(WaitForText(server.LogPath(), "\"main\":3,\"sub\":152,", std::chrono::seconds(60))) << owner.Output();
    RoadClient guest(road, "guest");
    ASSERT_TRUE(guest.Start(server.HttpPort(), guestScript, {"--quit-after", "80"}));

    EXPECT_EQ(guest.Wait(std::chrono::seconds(90)), 0) << guest.Output();
    EXPECT_EQ(owner.Wait(std::chrono::seconds(90)), 0) << owner.Output();
    EXPECT_NE(owner.Output().find("script: owner seated"), std::string::npos);
    EXPECT_NE(guest.Output().find("script: guest seated"), std::string::npos);

    const std::string log = server.Log();
    // Table 104 (after the room's own 101 to 103): the creator and a bot, then the guest too.
    EXPECT_NE(log.find("\"main\":3,\"sub\":153,\"body\":\"680001000200\""), std::string::npos) << "no state with two seated";
    EXPECT_NE(log.find("\"main\":3,\"sub\":153,\"body\":\"680005000300\""), std::string::npos) << "no state with the table full";
    EXPECT_EQ(log.find("pw12"), std::string::npos);
    EXPECT_EQ(log.find("70773132"), std::string::npos) << "the table's password stays out of the log";
    EXPECT_TRUE(server.Errors().empty()) << server.FirstError();
    const auto look = [](const RoadClient& client, const char* name) {
        EXPECT_TRUE(IsPng(client.Frame(name))) << name;
        KeepPicture(client.Frame(name), std::string("e2e-member-") + name);
    };
    for (const char* name : {"list.png", "create.png"}) look(owner, name);
    for (const char* name : {"guest-list.png", "password.png", "guest-table.png"}) look(guest, name);
}
