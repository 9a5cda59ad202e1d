// The whole road, with the real programs: the local game server plays one game with the server
// playing my turns, and the client, headless, goes from start-up through loading, login, the
// redirect and seating to the game's result panel.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace testsupport;

TEST(GameRoad, OneGameFromStartUpToTheResultPanel) {
    testsupport::TempDir temp;
    const std::string resources = temp.file("resources");
    // The bundle's tables; the server writes its phoneServer2.xml over the copy.
    CopyBundleTables(resources);
    const std::string serverLog = temp.file("server.log");
    const std::string serverOut = temp.file("server.out");
    Child server({ZORVAN_SERVER_BINARY, "--http-port", "0", "--hall-port", "0", "--room-port", "0", "--notice", "none", "--autoplay",
                  "--exit-after-games", "1", "--exit-grace", "4000", "--start-room", "10031", "--log", serverLog,
                  "--resources", resources},
                 serverOut);
    ASSERT_TRUE(server.Started());
    const int httpPort = WaitForHttpPort(serverOut, std::chrono::seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    const std::string frames = temp.file("frames");
    const std::string clientOut = temp.file("client.out");
    const std::string base = "http://127.0.0.1:" + std::to_string(httpPort) + "/";
    Child client({ZORVAN_CLIENT_BINARY, "--offscreen", "--frames", frames, "--data", temp.file("data"),
                  "--resource-base", base, "--quit-after", "40"},
                 clientOut);
    ASSERT_TRUE(client.Started());

    EXPECT_EQ(server.Wait(std::chrono::seconds(60)), 0) << ReadFile(serverOut);
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << ReadFile(clientOut);

    EXPECT_TRUE(ErrorLines(serverLog).empty()) << FirstErrorLine(serverLog);
    EXPECT_TRUE(IsPng(frames + "/play-001.png")) << "no picture of the table mid-game";
    EXPECT_TRUE(IsPng(frames + "/result-001.png")) << "no picture of the result panel";
    // Copies for a look at the road.
    for (const char* name : {"play-001.png", "result-001.png"}) {
        std::error_code ec;
        fs::copy_file(fs::path(frames) / name, fs::path("e2e-" + std::string(name)),
                      fs::copy_options::overwrite_existing, ec);
    }
}

// The hall's own road into a room: no redirect from the server; the client, once in the hall,
// taps the classic room's card (the first card, top left: design point (216.375, 484), window
// pixels (216, 284) at 1024 x 768), asks the hall server for the room, logs in at the room server,
// is seated there and plays the game (the server playing its turns) to the result panel. A new
// player has played no games, so the classic room is the one open.
TEST(GameRoad, TappingTheClassicRoomCardSeatsThePlayerAndPlaysToTheResult) {
    testsupport::TempDir temp;
    const std::string resources = temp.file("resources");
    CopyBundleTables(resources);
    const std::string serverLog = temp.file("server.log");
    const std::string serverOut = temp.file("server.out");
    Child server({ZORVAN_SERVER_BINARY, "--http-port", "0", "--hall-port", "0", "--room-port", "0", "--notice", "none", "--autoplay",
                  "--exit-after-games", "1", "--exit-grace", "4000", "--log", serverLog, "--resources", resources},
                 serverOut);
    ASSERT_TRUE(server.Started());
    const int httpPort = WaitForHttpPort(serverOut, std::chrono::seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    const std::string frames = temp.file("frames");
    const std::string clientOut = temp.file("client.out");
    const std::string base = "http://127.0.0.1:" + std::to_string(httpPort) + "/";
    Child client({ZORVAN_CLIENT_BINARY, "--offscreen", "--frames", frames, "--data", temp.file("data"),
                  "--resource-base", base, "--quit-after", "45", "--tap-in-hall", "216,284"},
                 clientOut);
    ASSERT_TRUE(client.Started());

    EXPECT_EQ(server.Wait(std::chrono::seconds(60)), 0) << ReadFile(serverOut);
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << ReadFile(clientOut);

    const std::string out = ReadFile(clientOut);
    EXPECT_NE(out.find("tap-in-hall: tapping"), std::string::npos) << out;
    const std::string log = ReadFile(serverLog);
    EXPECT_NE(log.find("leaves for a room"), std::string::npos) << "no 2/12 before the room login";
    EXPECT_TRUE(ErrorLines(serverLog).empty()) << FirstErrorLine(serverLog);
    EXPECT_TRUE(IsPng(frames + "/hall-001.png")) << "no picture of the hall after the login";
    EXPECT_TRUE(IsPng(frames + "/play-001.png")) << "no picture of the seated table mid-game";
    EXPECT_NE(log.find("stopping after 1 games"), std::string::npos) << "the game did not end";
    EXPECT_TRUE(IsPng(frames + "/result-001.png")) << "no picture of the result panel";
    for (const char* name : {"scene-002.png", "hall-001.png", "play-001.png", "result-001.png"}) {
        std::error_code ec;
        fs::copy_file(fs::path(frames) / name, fs::path("e2e-card-" + std::string(name)),
                      fs::copy_options::overwrite_existing, ec);
    }
}
