// The road under the faults a phone meets, with the real programs: the connection dropped by the
// server mid-game, a resource update that fails once, and the server stopped while the player is in
// the hall. Each ends with the client back on its road and no rule broken in the server's log.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LocalRoad.h"

namespace fs = std::filesystem;
using namespace testsupport;
using std::chrono::seconds;

namespace {

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The position of `text` in the log after `from`, or npos.
size_t After(const std::string& log, const std::string& text, size_t from) {
    return from == std::string::npos ? std::string::npos : log.find(text, from);
}

// Waits, bounded, until the file holds the text at least `count` times.
bool WaitForCount(const std::string& path, const std::string& text, int count, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const std::string all = ReadFile(path);
        int found = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size())) ++found;
        if (found >= count) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace

// The room server closes the player's connection as the play begins. The client goes back to the
// hall scene with the connecting overlay, logs in again at the hall, is sent back to its room
// (1/110), is seated at its running table with the game's snapshot (100/18), and the game, played
// on by the server, ends with the result panel.
TEST(RecoveryRoad, AConnectionDroppedMidGameIsRestoredAndTheGameEnds) {
    LocalRoad road;
    RoadServer server(road);
    ASSERT_TRUE(server.Start({"--autoplay", "--start-room", "10031", "--exit-after-games", "1", "--exit-grace", "4000",
                              "--fault-close-mid-game"}));

    RoadClient client(road);
    ASSERT_TRUE(client.Start(server.HttpPort(), "", {"--quit-after", "50"}));
    EXPECT_EQ(server.Wait(seconds(70)), 0) << server.Output();
    EXPECT_EQ(client.Wait(seconds(70)), 0) << client.Output();

    const std::string log = server.Log();
    const size_t dropped = log.find("fault: closing mid-game");
    ASSERT_NE(dropped, std::string::npos) << "the fault never struck";
    const size_t again = After(log, "\"direction\":\"in\",\"main\":1,\"sub\":11,", dropped);
    EXPECT_NE(again, std::string::npos) << "no hall login after the drop";
    const size_t redirect = After(log, "\"direction\":\"out\",\"main\":1,\"sub\":110,", again);
    EXPECT_NE(redirect, std::string::npos) << "no redirect back to the room";
    EXPECT_NE(After(log, "\"direction\":\"out\",\"main\":100,\"sub\":18,", redirect), std::string::npos)
        << "no snapshot of the running game";
    EXPECT_NE(log.find("stopping after 1 games"), std::string::npos);
    EXPECT_TRUE(server.Errors().empty()) << server.FirstError();
    EXPECT_TRUE(IsPng(client.Frame("result-001.png"))) << "no picture of the result panel";
    // The scene the loss went back to, with the connecting overlay, then the table again.
    for (const char* name : {"scene-004.png", "scene-005.png", "result-001.png"}) {
        KeepPicture(client.Frame(name), std::string("e2e-drop-") + name);
    }
}

// A resource update where the server holds a newer "item.xml" and fails "vip.xml" (three times: the
// downloader's own tries of one update): the first is replaced in the data folder, the second's
// failure opens the retry dialog, and the retry (a tap on its button) brings the table and then the
// hall.
class ResourceUpdateRoad : public ::testing::TestWithParam<const char*> {};

TEST_P(ResourceUpdateRoad, AFailedTableOpensTheRetryDialogAndTheRetryBringsIt) {
    LocalRoad road;
    const std::string resources = road.Resources();
    const std::string newItems = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<item ver=\"road-2\">\n</item>\n";
    const std::string vip = ReadFile(resources + "/vip.xml");
    ASSERT_FALSE(vip.empty());
    WriteText(resources + "/item.xml", newItems);
    WriteText(resources + "/version.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<version>\n  <file name=\"item\" ver=\"road-2\"/>\n"
              "  <file name=\"vip\" ver=\"road-1\"/>\n</version>\n");
    RoadServer server(road);
    // The player's data folder holds an older item table.
    RoadClient client(road);
    const std::string data = client.Data();
    fs::create_directories(data);
    WriteText(data + "/item.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<item ver=\"road-1\">\n</item>\n");

    ASSERT_TRUE(server.Start({GetParam(), "vip.xml:3"}));

    // The retry button sits a quarter of the panel's height below the window's centre.
    ASSERT_TRUE(client.Start(server.HttpPort(), "wait 3\nsnap retry-dialog\ntap 512 480\nwait-hall\nlog in the hall\nsnap hall\nquit\n",
                             {"--quit-after", "50"}));
    EXPECT_EQ(client.Wait(seconds(60)), 0) << client.Output();

    const std::string out = client.Output();
    EXPECT_NE(out.find("loading: update failed"), std::string::npos) << out;
    EXPECT_NE(out.find("script: in the hall"), std::string::npos) << out;
    const std::string log = server.Log();
    const size_t failed = log.find("fault: vip.xml");
    ASSERT_NE(failed, std::string::npos) << "the fault never struck";
    EXPECT_NE(log.find("GET /download/vip.xml 200", failed), std::string::npos) << "vip.xml was not asked again";
    EXPECT_EQ(ReadFile(data + "/item.xml"), newItems) << "the older item table stayed";
    EXPECT_EQ(ReadFile(data + "/vip.xml"), vip);
    EXPECT_TRUE(server.Errors().empty()) << server.FirstError();
    EXPECT_TRUE(IsPng(client.Frame("retry-dialog.png")));
    KeepPicture(client.Frame("retry-dialog.png"), std::string("e2e-update") + GetParam() + "-retry-dialog.png");
}

INSTANTIATE_TEST_SUITE_P(NotFoundOrCut, ResourceUpdateRoad, ::testing::Values("--fault-http-404", "--fault-http-cut"));

// The server stops while the player is in the hall: the connection's loss brings the login again,
// which finds no server and opens the failure dialog; its first retry (15 s later) fails too and
// opens the next; the server comes back on the same ports, and the second retry's login goes
// through to the hall.
TEST(RecoveryRoad, TheServerStoppedInTheHallIsReachedAgainWhenItIsBack) {
    LocalRoad road;
    RoadServer first(road, "server1");
    ASSERT_TRUE(first.Start());
    const ServerPorts ports = first.Ports();

    RoadClient client(road);
    ASSERT_TRUE(client.Start(ports.http,
                             "wait-hall\nlog in the hall\nwait 10\nsnap failure-dialog\nwait-hall\n"
                             "log back in the hall\nsnap back\nquit\n",
                             {"--quit-after", "100"}));
    ASSERT_TRUE(WaitForText(client.OutputPath(), "script: in the hall", seconds(30))) << client.Output();
    EXPECT_EQ(first.Stop(), 0) << first.Output();
    EXPECT_TRUE(first.Errors().empty()) << first.FirstError();
    first.Close();

    // Each failed connect opens the dialog: the login's after the loss, then the first retry's.
    ASSERT_TRUE(WaitForCount(client.OutputPath(), "socket: connect failed", 2, seconds(40))) << client.Output();
    RoadServer second(road, "server2");
    ASSERT_TRUE(second.Start({}, ports));

    EXPECT_EQ(client.Wait(seconds(70)), 0) << client.Output();
    EXPECT_NE(client.Output().find("script: back in the hall"), std::string::npos) << client.Output();
    EXPECT_NE(second.Log().find("\"direction\":\"out\",\"main\":1,\"sub\":111,"), std::string::npos)
        << "no hall login at the server once it was back";
    EXPECT_TRUE(second.Errors().empty()) << second.FirstError();
    for (const char* name : {"failure-dialog.png", "back.png"}) KeepPicture(client.Frame(name), std::string("e2e-stop-") + name);
}
