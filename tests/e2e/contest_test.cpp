// The voice contest with the real programs: a server in its voting phase opens the ranking page
// over the hall at the login; the page asks for the lists and shows them; asking for an entry's
// recording and leaving by the back key break no rule of the server's.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/LocalRoad.h"

using namespace testsupport;

TEST(Contest, TheVotingPhaseOpensTheRankingPageWithTheServersLists) {
    LocalRoad road;
    RoadServer server(road);
    ASSERT_TRUE(server.Start({"--contest-state", "3"}));

    // The first row's play button sits at the right of the list's top row (window pixels at
    // 1024 x 768).
    RoadClient client(road);
    ASSERT_TRUE(client.Start(server.HttpPort(),
                             "wait-hall\nwait 3\nsnap contest-ranking\ntap 959 282\nwait 1\nback\nwait 1\n"
                             "snap contest-closed\nquit\n",
                             {"--quit-after", "40"}));
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << client.Output();
    server.Stop();

    const std::string log = server.Log();
    EXPECT_NE(log.find("contest lists of version 1 sent"), std::string::npos) << "the page asked for no lists";
    EXPECT_NE(log.find("no recording 9001_"), std::string::npos) << "the play button asked for nothing";
    EXPECT_EQ(server.FirstError(), "");
    EXPECT_TRUE(IsPng(client.Frame("contest-ranking.png")));
    EXPECT_TRUE(IsPng(client.Frame("contest-closed.png")));
    KeepPicture(client.Frame("contest-ranking.png"), "e2e-contest-ranking.png");
    KeepPicture(client.Frame("contest-closed.png"), "e2e-contest-closed.png");
}
