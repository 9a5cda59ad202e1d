// A recharge from the hall, with the real programs: the recharge screen asks the server for its
// goods, a tap on the first pays through the desktop channel's pay page, the server credits the
// account, and the client's next charge poll brings the credit and the new balance.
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

// The gold of each "script: user ..." line, in order.
std::vector<long> UserGold(const std::string& output) {
    static const std::regex line("script: user id=[0-9]+ gold=(-?[0-9]+)");
    std::vector<long> gold;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) gold.push_back(std::stol((*it)[1]));
    return gold;
}

} // namespace

TEST(Recharge, PayingForTheFirstGoodsRaisesTheBalanceInTheHall) {
    TempDir temp;
    const std::string resources = temp.file("resources");
    CopyBundleTables(resources);
    const std::string serverLog = temp.file("server.log");
    const std::string serverOut = temp.file("server.out");
    Child server(ServerArgs(resources, serverLog), serverOut);
    ASSERT_TRUE(server.Started());
    const int httpPort = WaitForHttpPort(serverOut, std::chrono::seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    // The recharge button is the bottom bar's second (window pixels at 1024 x 768); the first goods
    // button is the grid's top left. The channel polls the server every 10 s after a payment.
    const std::string script = temp.file("road.txt");
    std::ofstream(script) << "wait-hall\nwait 2\nlog-user\ntap 570 688\nwait 2\nsnap recharge-screen\n"
                             "tap 310 210\nwait 13\nlog-user\nsnap recharged\nquit\n";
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
    EXPECT_NE(log.find("credits 60000 gold"), std::string::npos) << "no payment reached the pay page";
    EXPECT_EQ(FirstErrorLine(serverLog), "");
    const std::vector<long> gold = UserGold(ReadFile(clientOut));
    ASSERT_EQ(gold.size(), 2u) << ReadFile(clientOut);
    EXPECT_EQ(gold[1], gold[0] + 60000);
    EXPECT_TRUE(IsPng(frames + "/recharge-screen.png"));
    EXPECT_TRUE(IsPng(frames + "/recharged.png"));
    // A copy for a look at the road.
    std::error_code ec;
    std::filesystem::copy_file(frames + "/recharged.png", "e2e-recharged.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
}
