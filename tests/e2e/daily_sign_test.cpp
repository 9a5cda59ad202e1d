// The daily sign-in, with the real programs: with the sign-in due at login the hall opens the
// sign-in window 2 s after the login, a tap on its claim button sends 50/1, the server answers with
// 50/101 and the balances 53/100, and the hall's gold rises by the day's prize.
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

// Whether the server's log holds a message of that direction ("in", "out") and main/sub.
bool Logged(const std::string& log, const std::string& direction, int main, int sub) {
    const std::string part = "\"direction\":\"" + direction + "\",\"main\":" + std::to_string(main) +
                             ",\"sub\":" + std::to_string(sub) + ",";
    return log.find(part) != std::string::npos;
}

} // namespace

TEST(DailySignIn, TheWindowOpensAfterTheLoginAndItsClaimRaisesTheGold) {
    TempDir temp;
    const std::string resources = temp.file("resources");
    CopyBundleTables(resources);
    const std::string serverLog = temp.file("server.log");
    const std::string serverOut = temp.file("server.out");
    std::vector<std::string> serverArgs = ServerArgs(resources, serverLog);
    serverArgs.push_back("--sign-in-due");
    Child server(serverArgs, serverOut);
    ASSERT_TRUE(server.Started());
    const int httpPort = WaitForHttpPort(serverOut, std::chrono::seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    // The claim button is the window's bottom middle (window pixels at 1024 x 768).
    const std::string script = temp.file("sign.txt");
    std::ofstream(script) << "wait-hall\nlog-user\nwait 3.5\nsnap sign-in\ntap 512 677\nwait 2\nlog-user\n"
                             "snap signed\nquit\n";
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
    EXPECT_TRUE(Logged(log, "in", 50, 1)) << "no sign-in reached the server";
    EXPECT_TRUE(Logged(log, "out", 50, 101));
    EXPECT_TRUE(Logged(log, "out", 53, 100));
    EXPECT_FALSE(Logged(log, "out", 50, 102));
    EXPECT_EQ(FirstErrorLine(serverLog), "");
    // A new player signs in on the first day: 100 gold, as the window's first card shows.
    const std::vector<long> gold = UserGold(ReadFile(clientOut));
    ASSERT_EQ(gold.size(), 2u) << ReadFile(clientOut);
    EXPECT_EQ(gold[1], gold[0] + 100);
    ASSERT_TRUE(IsPng(frames + "/sign-in.png"));
    EXPECT_TRUE(IsPng(frames + "/signed.png"));
    std::error_code ec;
    std::filesystem::copy_file(frames + "/sign-in.png", "e2e-sign-in.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
}
