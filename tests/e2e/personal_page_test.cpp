// The personal page with the real programs: the hall's head photo opens it (2/13 {2}), a new
// nickname is sent from its field (5/13), the head chooser's OK sends the head (5/14), and the gift
// code of the server's settings is redeemed from its dialog (2/14), whose gold comes back in the
// balances; the server logs no broken rule.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

using namespace testsupport;

namespace {

std::vector<long> UserGold(const std::string& output) {
    static const std::regex line("script: user id=[0-9]+ gold=(-?[0-9]+)");
    std::vector<long> gold;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) gold.push_back(std::stol((*it)[1]));
    return gold;
}

} // namespace

TEST(PersonalPage, NicknameHeadAndGiftCodeReachTheServer) {
    TempDir temp;
    const std::string resources = temp.file("resources");
    CopyBundleTables(resources);
    const std::string serverLog = temp.file("server.log");
    const std::string serverOut = temp.file("server.out");
    std::vector<std::string> serverArgs = ServerArgs(resources, serverLog);
    serverArgs.insert(serverArgs.end(), {"--gift-code", "ROADGIFT2024", "--gift-gold", "3000"});
    Child server(serverArgs, serverOut);
    ASSERT_TRUE(server.Started());
    const int httpPort = WaitForHttpPort(serverOut, std::chrono::seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    // Window pixels at 1024 x 768: the hall's head photo bottom left; on the page the nickname row,
    // the avatar, the chooser's OK, the gift button, the code field, the redeem button.
    const std::string script = temp.file("road.txt");
    std::ofstream(script) << "wait-hall\nwait 2\nlog-user\n"
                             "tap 71 730\nwait 1\nsnap person-info\n"
                             "tap 640 163\ntype Neo\nreturn\nwait 1\n"
                             "tap 207 399\nwait 1\nsnap person-chooser\ntap 720 673\nwait 1\n"
                             "tap 112 719\nwait 1\ntap 500 374\ntype ROADGIFT2024\nreturn\nwait 1\nsnap person-gift\n"
                             "tap 512 474\nwait 2\nlog-user\nsnap person-after-gift\nquit\n";
    const std::string frames = temp.file("frames");
    const std::string clientOut = temp.file("client.out");
    std::vector<std::string> args = ClientArgs(httpPort, temp.file("data"), frames);
    args.insert(args.end(), {"--script", script, "--quit-after", "50"});
    Child client(args, clientOut);
    ASSERT_TRUE(client.Started());
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << ReadFile(clientOut);
    server.Signal(SIGTERM);
    server.Wait(std::chrono::seconds(10));

    const std::string log = ReadFile(serverLog);
    EXPECT_NE(log.find("opens page 2"), std::string::npos) << "the page did not announce itself";
    EXPECT_NE(log.find(" renamed"), std::string::npos) << "no nickname came";
    EXPECT_NE(log.find(" takes head "), std::string::npos) << "no head came";
    EXPECT_NE(log.find("redeems the gift code"), std::string::npos) << "no gift code came";
    EXPECT_EQ(FirstErrorLine(serverLog), "");
    const std::vector<long> gold = UserGold(ReadFile(clientOut));
    ASSERT_EQ(gold.size(), 2u) << ReadFile(clientOut);
    EXPECT_EQ(gold[1], gold[0] + 3000);
    for (const char* name : {"person-info", "person-chooser", "person-gift", "person-after-gift"}) {
        EXPECT_TRUE(IsPng(frames + "/" + name + ".png")) << name;
        std::error_code ec;
        std::filesystem::copy_file(frames + "/" + name + ".png", std::string("e2e-") + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}
