// The loudspeaker between two players, with the real programs: B waits in the hall while A opens
// the hall's loudspeaker strip, types a text and sends it; the server broadcasts it, B's hall shows
// it, and A holds one loudspeaker fewer.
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

// The loudspeakers (item 11) of each "script: user ..." line, in order.
std::vector<long> Loudspeakers(const std::string& output) {
    static const std::regex line("script: user id=[0-9]+ gold=-?[0-9]+ ingots=-?[0-9]+ items=([0-9:,]*)");
    static const std::regex item("(^|,)11:([0-9]+)");
    std::vector<long> counts;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        const std::string items = (*it)[1];
        std::smatch m;
        counts.push_back(std::regex_search(items, m, item) ? std::stol(m[2]) : 0);
    }
    return counts;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

} // namespace

TEST(Loudspeaker, ATextSentFromTheHallReachesAnotherPlayersHall) {
    TempDir temp;
    const std::string resources = temp.file("resources");
    CopyBundleTables(resources);
    const std::string serverLog = temp.file("server.log");
    const std::string serverOut = temp.file("server.out");
    Child server(ServerArgs(resources, serverLog), serverOut);
    ASSERT_TRUE(server.Started());
    const int httpPort = WaitForHttpPort(serverOut, std::chrono::seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    // B listens in the hall, then opens the strip's list (a tap on the strip) to show the lines.
    const std::string scriptB = temp.file("b.txt");
    std::ofstream(scriptB) << "wait-hall\nlog listening\nwait 16\ntap 500 134\nwait 1\nsnap heard\nquit\n";
    // A (window pixels at 1024 x 768): the speaker button at the strip's right end opens the field;
    // the send button takes its place.
    const std::string scriptA = temp.file("a.txt");
    std::ofstream(scriptA) << "wait-hall\nwait 2\nlog-user\ntap 860 134\nwait 1\ntype e2e 喇叭测试 ok\nwait 0.5\n"
                              "snap typed\ntap 860 134\nwait 2\nlog-user\nsnap sent\nquit\n";
    const std::string framesA = temp.file("frames-a");
    const std::string framesB = temp.file("frames-b");
    const std::string outA = temp.file("a.out");
    const std::string outB = temp.file("b.out");
    std::vector<std::string> argsB = ClientArgs(httpPort, temp.file("data-b"), framesB);
    argsB.insert(argsB.end(), {"--script", scriptB, "--quit-after", "60"});
    std::vector<std::string> argsA = ClientArgs(httpPort, temp.file("data-a"), framesA);
    argsA.insert(argsA.end(), {"--script", scriptA, "--quit-after", "60"});
    Child clientB(argsB, outB);
    ASSERT_TRUE(clientB.Started());
    // A starts once B is signed in, so that B is a listener when the text goes out.
    ASSERT_TRUE(WaitForText(outB, "script: listening", std::chrono::seconds(60))) << ReadFile(outB);
    Child clientA(argsA, outA);
    ASSERT_TRUE(clientA.Started());
    EXPECT_EQ(clientA.Wait(std::chrono::seconds(60)), 0) << ReadFile(outA);
    EXPECT_EQ(clientB.Wait(std::chrono::seconds(60)), 0) << ReadFile(outB);
    server.Signal(SIGTERM);
    server.Wait(std::chrono::seconds(10));

    // The text in the server's code page: "e2e " 4 bytes, four characters of 2, " ok" 3.
    const std::string heard = "hall: loudspeaker line of 15 bytes";
    EXPECT_EQ(1u, Count(ReadFile(outB), heard)) << ReadFile(outB);
    EXPECT_EQ(1u, Count(ReadFile(outA), heard)) << ReadFile(outA);
    const std::string log = ReadFile(serverLog);
    EXPECT_NE(log.find("loudspeaker of 19 bytes to 2 connections"), std::string::npos) << "no broadcast to both halls";
    EXPECT_EQ(FirstErrorLine(serverLog), "");
    const std::vector<long> counts = Loudspeakers(ReadFile(outA));
    ASSERT_EQ(counts.size(), 2u) << ReadFile(outA);
    EXPECT_GT(counts[0], 0);
    EXPECT_EQ(counts[1], counts[0] - 1);
    EXPECT_TRUE(IsPng(framesA + "/typed.png"));
    ASSERT_TRUE(IsPng(framesB + "/heard.png"));
    // A copy for a look at the road: B's list holds A's line.
    std::error_code ec;
    std::filesystem::copy_file(framesB + "/heard.png", "e2e-loudspeaker-heard.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
}
