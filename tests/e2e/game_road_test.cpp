// The whole road, with the real programs: the local game server plays one game with the server
// playing my turns, and the client, headless, goes from start-up through loading, login, the
// redirect and seating to the game's result panel.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/LocalRoad.h"

using namespace testsupport;

TEST(GameRoad, OneGameFromStartUpToTheResultPanel) {
    LocalRoad road;
    RoadServer server(road);
    ASSERT_TRUE(server.Start({"--autoplay", "--exit-after-games", "1", "--exit-grace", "4000", "--start-room", "10031"}));

    RoadClient client(road);
    ASSERT_TRUE(client.Start(server.HttpPort(), "", {"--quit-after", "40"}));

    EXPECT_EQ(server.Wait(std::chrono::seconds(60)), 0) << server.Output();
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << client.Output();

    EXPECT_TRUE(server.Errors().empty()) << server.FirstError();
    EXPECT_TRUE(IsPng(client.Frame("play-001.png"))) << "no picture of the table mid-game";
    EXPECT_TRUE(IsPng(client.Frame("result-001.png"))) << "no picture of the result panel";
    // Copies for a look at the road.
    for (const char* name : {"play-001.png", "result-001.png"}) KeepPicture(client.Frame(name), std::string("e2e-") + name);
}

// The hall's own road into a room: no redirect from the server; the client, once in the hall,
// taps the classic room's card (the first card, top left: design point (216.375, 484), window
// pixels (216, 284) at 1024 x 768), asks the hall server for the room, logs in at the room server,
// is seated there and plays the game (the server playing its turns) to the result panel. A new
// player has played no games, so the classic room is the one open.
TEST(GameRoad, TappingTheClassicRoomCardSeatsThePlayerAndPlaysToTheResult) {
    LocalRoad road;
    RoadServer server(road);
    ASSERT_TRUE(server.Start({"--autoplay", "--exit-after-games", "1", "--exit-grace", "4000"}));

    RoadClient client(road);
    ASSERT_TRUE(client.Start(server.HttpPort(), "", {"--quit-after", "45", "--tap-in-hall", "216,284"}));

    EXPECT_EQ(server.Wait(std::chrono::seconds(60)), 0) << server.Output();
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << client.Output();

    const std::string out = client.Output();
    EXPECT_NE(out.find("tap-in-hall: tapping"), std::string::npos) << out;
    const std::string log = server.Log();
    EXPECT_NE(log.find("leaves for a room"), std::string::npos) << "no 2/12 before the room login";
    EXPECT_TRUE(server.Errors().empty()) << server.FirstError();
    EXPECT_TRUE(IsPng(client.Frame("hall-001.png"))) << "no picture of the hall after the login";
    EXPECT_TRUE(IsPng(client.Frame("play-001.png"))) << "no picture of the seated table mid-game";
    EXPECT_NE(log.find("stopping after 1 games"), std::string::npos) << "the game did not end";
    EXPECT_TRUE(IsPng(client.Frame("result-001.png"))) << "no picture of the result panel";
    for (const char* name : {"scene-002.png", "hall-001.png", "play-001.png", "result-001.png"}) {
        KeepPicture(client.Frame(name), std::string("e2e-card-") + name);
    }
}
