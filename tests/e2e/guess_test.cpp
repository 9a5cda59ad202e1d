// The card guess after a won game, with the real programs: the server plays the whole game (its
// deal follows the seed, and with seed 1 the player wins it), the end-of-game panel offers the
// guess, one pledge goes to the room server and its answer moves the balance.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/LocalRoad.h"

using namespace testsupport;

TEST(Guess, APledgeOnTheWinOfAGameIsAnsweredAndMovesTheBalance) {
    LocalRoad road;
    RoadServer server(road);
    ASSERT_TRUE(server.Start({"--autoplay", "--start-room", "10037", "--games", "1", "--bot-delay", "10", "--seed", "1",
                              "--new-gold", "5000"}));

    // The client gets ready about 5 s after it is seated and the game takes about one; the panel
    // then stays 10 s. Window pixels at 1024 x 768: the panel's guess button, then the guess's
    // side-0 pledge.
    RoadClient client(road);
    ASSERT_TRUE(client.Start(server.HttpPort(),
                             "wait-table\nwait 9\nsnap end-panel\ntap 790 617\nwait 1.5\ntap 495 434\nwait 1\n"
                             "snap guess-result\nwait 1\nlog-user\nquit\n",
                             {"--quit-after", "50"}));
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << client.Output();
    server.Stop();

    const std::string log = server.Log();
    EXPECT_EQ(server.FirstError(), "");
    static const std::regex guessed("guess (won|drawn|lost): stake ([0-9]+), amount ([0-9]+)");
    std::smatch guess;
    ASSERT_TRUE(std::regex_search(log, guess, guessed)) << "no guess reached the server";
    const long stake = std::stol(guess[2]);
    const long amount = std::stol(guess[3]);
    EXPECT_GT(stake, 0);
    // The stake is the game's win: the gold is the start's plus what the guess returned.
    const std::string output = client.Output();
    const std::vector<UserLine> user = UserLines(output);
    ASSERT_FALSE(user.empty()) << output;
    EXPECT_EQ(user[0].gold, 5000 + amount);
    EXPECT_TRUE(IsPng(client.Frame("end-panel.png")));
    EXPECT_TRUE(IsPng(client.Frame("guess-result.png")));
    KeepPicture(client.Frame("guess-result.png"), "e2e-guess-result.png");
}
