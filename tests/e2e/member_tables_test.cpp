// Member tables with the real programs: two players who have played enough games for the member
// room open it from its card in the hall, see its table list; the first creates a table with a
// password (typed into the create form) and sits at it; the second taps the new row, types the
// password and sits at the same table.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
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

void WriteScript(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

} // namespace

TEST(MemberTables, OneCreatesATableWithAPasswordAndAnotherEntersIt) {
    TempDir temp;
    const std::string resources = temp.file("resources");
    CopyBundleTables(resources);
    const std::string serverLog = temp.file("server.log");
    const std::string serverOut = temp.file("server.out");
    // More than four games played: the member room lets the players in.
    Child server(With(ServerArgs(resources, serverLog), {"--new-games", "5", "--bot-face-every", "0"}), serverOut);
    ASSERT_TRUE(server.Started());
    const int httpPort = WaitForHttpPort(serverOut, std::chrono::seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    // The create button, the form's password field, its confirm button.
    const std::string ownerScript = temp.file("owner.txt");
    WriteScript(ownerScript, std::string(kToTheMemberRoom) +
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
                                 "quit\n");
    // The new table's row (the fourth), the prompt's password field, its confirm button.
    const std::string guestScript = temp.file("guest.txt");
    WriteScript(guestScript, std::string(kToTheMemberRoom) +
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
                                 "quit\n");

    const std::string frames = temp.file("frames");
    const std::string ownerOut = temp.file("owner.out");
    const std::string guestOut = temp.file("guest.out");
    Child owner(With(ClientArgs(httpPort, temp.file("owner"), frames + "/owner"),
                     {"--script", ownerScript, "--quit-after", "90"}),
                ownerOut);
    ASSERT_TRUE(owner.Started());
    // The guest comes once the table is there.
    ASSERT_TRUE(WaitForText(serverLog, "\"main\":3,\"sub\":152,", std::chrono::seconds(60))) << ReadFile(ownerOut);
    Child guest(With(ClientArgs(httpPort, temp.file("guest"), frames + "/guest"), {"--script", guestScript, "--quit-after", "80"}),
                guestOut);
    ASSERT_TRUE(guest.Started());

    EXPECT_EQ(guest.Wait(std::chrono::seconds(90)), 0) << ReadFile(guestOut);
    EXPECT_EQ(owner.Wait(std::chrono::seconds(90)), 0) << ReadFile(ownerOut);
    EXPECT_NE(ReadFile(ownerOut).find("script: owner seated"), std::string::npos);
    EXPECT_NE(ReadFile(guestOut).find("script: guest seated"), std::string::npos);

    const std::string log = ReadFile(serverLog);
    // Table 104 (after the room's own 101 to 103): the creator and a bot, then the guest too.
    EXPECT_NE(log.find("\"main\":3,\"sub\":153,\"body\":\"680001000200\""), std::string::npos) << "no state with two seated";
    EXPECT_NE(log.find("\"main\":3,\"sub\":153,\"body\":\"680005000300\""), std::string::npos) << "no state with the table full";
    EXPECT_EQ(log.find("pw12"), std::string::npos);
    EXPECT_EQ(log.find("70773132"), std::string::npos) << "the table's password stays out of the log";
    EXPECT_TRUE(ErrorLines(serverLog).empty()) << FirstErrorLine(serverLog);
    for (const char* name : {"owner/list.png", "owner/create.png", "guest/guest-list.png", "guest/password.png",
                             "guest/guest-table.png"}) {
        EXPECT_TRUE(IsPng(frames + "/" + name)) << name;
        std::error_code ec;
        fs::copy_file(fs::path(frames) / name, fs::path("e2e-member-" + fs::path(name).filename().string()),
                      fs::copy_options::overwrite_existing, ec);
    }
}
