// The voice contest with the real programs: a server in its voting phase opens the ranking page
// over the hall at the login; the page asks for the lists and shows them; asking for an entry's
// recording and leaving by the back key break no rule of the server's.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

using namespace testsupport;

TEST(Contest, TheVotingPhaseOpensTheRankingPageWithTheServersLists) {
    TempDir temp;
    const std::string resources = temp.file("resources");
    CopyBundleTables(resources);
    const std::string serverLog = temp.file("server.log");
    const std::string serverOut = temp.file("server.out");
    std::vector<std::string> serverArgs = ServerArgs(resources, serverLog);
    serverArgs.insert(serverArgs.end(), {"--contest-state", "3"});
    Child server(serverArgs, serverOut);
    ASSERT_TRUE(server.Started());
    const int httpPort = WaitForHttpPort(serverOut, std::chrono::seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    // The first row's play button sits at the right of the list's top row (window pixels at
    // 1024 x 768).
    const std::string script = temp.file("road.txt");
    std::ofstream(script) << "wait-hall\nwait 3\nsnap contest-ranking\ntap 959 282\nwait 1\nback\nwait 1\n"
                             "snap contest-closed\nquit\n";
    const std::string frames = temp.file("frames");
    const std::string clientOut = temp.file("client.out");
    std::vector<std::string> args = ClientArgs(httpPort, temp.file("data"), frames);
    args.insert(args.end(), {"--script", script, "--quit-after", "40"});
    Child client(args, clientOut);
    ASSERT_TRUE(client.Started());
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << ReadFile(clientOut);
    server.Signal(SIGTERM);
    server.Wait(std::chrono::seconds(10));

    const std::string log = ReadFile(serverLog);
    EXPECT_NE(log.find("contest lists of version 1 sent"), std::string::npos) << "the page asked for no lists";
    EXPECT_NE(log.find("no recording 9001_"), std::string::npos) << "the play button asked for nothing";
    EXPECT_EQ(FirstErrorLine(serverLog), "");
    EXPECT_TRUE(IsPng(frames + "/contest-ranking.png"));
    EXPECT_TRUE(IsPng(frames + "/contest-closed.png"));
    std::error_code ec;
    std::filesystem::copy_file(frames + "/contest-ranking.png", "e2e-contest-ranking.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::copy_file(frames + "/contest-closed.png", "e2e-contest-closed.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
}
