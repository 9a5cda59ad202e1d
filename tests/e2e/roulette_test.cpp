// The roulette from the hall, with the real programs: the bottom bar's roulette button (on the
// bar's second page), one spin paid with gold, the wheel stopped on the prize the server drew, and
// the balances after it as the server granted them.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

using namespace testsupport;

namespace {

struct Balances {
    long gold = 0;
    long ingots = 0;
    std::map<long, long> items;
};

// Each "script: user ..." line, in order.
std::vector<Balances> UserLines(const std::string& output) {
    static const std::regex line("script: user id=[0-9]+ gold=(-?[0-9]+) ingots=(-?[0-9]+) items=([0-9:,]*)");
    static const std::regex item("([0-9]+):([0-9]+)");
    std::vector<Balances> out;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        Balances b;
        b.gold = std::stol((*it)[1]);
        b.ingots = std::stol((*it)[2]);
        const std::string items = (*it)[3];
        for (std::sregex_iterator i(items.begin(), items.end(), item), e; i != e; ++i) {
            b.items[std::stol((*i)[1])] = std::stol((*i)[2]);
        }
        out.push_back(b);
    }
    return out;
}

} // namespace

TEST(Roulette, OneSpinFromTheHallShowsItsPrizeAndChangesTheBalances) {
    TempDir temp;
    const std::string resources = temp.file("resources");
    CopyBundleTables(resources);
    const std::string serverLog = temp.file("server.log");
    const std::string serverOut = temp.file("server.out");
    std::vector<std::string> serverArgs = ServerArgs(resources, serverLog);
    serverArgs.insert(serverArgs.end(), {"--new-gold", "30000"});  // a spin's 10000 and some
    Child server(serverArgs, serverOut);
    ASSERT_TRUE(server.Started());
    const int httpPort = WaitForHttpPort(serverOut, std::chrono::seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    // Window pixels at 1024 x 768: the bar's arrow turns it to its far page, where the roulette
    // is the fourth button; the spin button stands left of the wheel. The arrow turns three
    // seconds after the result and then eases onto the sector.
    const std::string script = temp.file("roulette.txt");
    std::ofstream(script) << "wait-hall\nwait 2\nlog-user\ntap 354 700\nwait 1\ntap 820 688\nwait 2\n"
                             "snap roulette\ntap 260 603\nwait 10\nsnap roulette-spun\nlog-user\nquit\n";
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
    EXPECT_EQ(FirstErrorLine(serverLog), "");
    static const std::regex spun(
        "spins the roulette with 10000 gold: prize ([0-9]+) \\(type ([0-9]+), count ([0-9]+)(, item ([0-9]+))?\\)");
    std::smatch prize;
    ASSERT_TRUE(std::regex_search(log, prize, spun)) << "no spin reached the server";
    const int type = std::stoi(prize[2]);
    const long count = std::stol(prize[3]);

    const std::vector<Balances> user = UserLines(ReadFile(clientOut));
    ASSERT_EQ(user.size(), 2u) << ReadFile(clientOut);
    EXPECT_EQ(user[0].gold, 30000);
    EXPECT_EQ(user[1].gold, user[0].gold - 10000 + (type == 0 ? count : 0));
    EXPECT_EQ(user[1].ingots, user[0].ingots + (type == 1 ? count : 0));
    std::map<long, long> items = user[0].items;
    if (type == 4) items[std::stol(prize[5])] += count;
    EXPECT_EQ(user[1].items, items);
    EXPECT_TRUE(IsPng(frames + "/roulette.png"));
    EXPECT_TRUE(IsPng(frames + "/roulette-spun.png"));
    std::error_code ec;
    std::filesystem::copy_file(frames + "/roulette-spun.png", "e2e-roulette-spun.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
}
