// The card guess after a won game, with the real programs: the server plays the whole game (its
// deal follows the seed, and with seed 1 the player wins it), the end-of-game panel offers the
// guess, one pledge goes to the room server and its answer moves the balance.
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

TEST(Guess, APledgeOnTheWinOfAGameIsAnsweredAndMovesTheBalance) {
    TempDir temp;
    const std::string resources = temp.file("resources");
    CopyBundleTables(resources);
    const std::string serverLog = temp.file("server.log");
    const std::string serverOut = temp.file("server.out");
    std::vector<std::string> serverArgs = ServerArgs(resources, serverLog);
    serverArgs.insert(serverArgs.end(), {"--autoplay", "--start-room", "10037", "--games", "1", "--bot-delay", "10",
                                         "--seed", "1", "--new-gold", "5000"});
    Child server(serverArgs, serverOut);
    ASSERT_TRUE(server.Started());
    const int httpPort = WaitForHttpPort(serverOut, std::chrono::seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    // The client gets ready about 5 s after it is seated and the game takes about one; the panel
    // then stays 10 s. Window pixels at 1024 x 768: the panel's guess button, then the guess's
    // side-0 pledge.
    const std::string script = temp.file("guess.txt");
    std::ofstream(script) << "wait-table\nwait 9\nsnap end-panel\ntap 790 617\nwait 1.5\ntap 495 434\nwait 1\n"
                             "snap guess-result\nwait 1\nlog-user\nquit\n";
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
    static const std::regex guessed("guess (won|drawn|lost): stake ([0-9]+), amount ([0-9]+)");
    std::smatch guess;
    ASSERT_TRUE(std::regex_search(log, guess, guessed)) << "no guess reached the server";
    const long stake = std::stol(guess[2]);
    const long amount = std::stol(guess[3]);
    EXPECT_GT(stake, 0);
    // The stake is the game's win: the gold is the start's plus what the guess returned.
    static const std::regex user("script: user id=[0-9]+ gold=(-?[0-9]+)");
    const std::string output = ReadFile(clientOut);
    std::smatch gold;
    ASSERT_TRUE(std::regex_search(output, gold, user)) << output;
    EXPECT_EQ(std::stol(gold[1]), 5000 + amount);
    EXPECT_TRUE(IsPng(frames + "/end-panel.png"));
    EXPECT_TRUE(IsPng(frames + "/guess-result.png"));
    std::error_code ec;
    std::filesystem::copy_file(frames + "/guess-result.png", "e2e-guess-result.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
}
