// The road under the faults a phone meets, with the real programs: the connection dropped by the
// server mid-game, a resource update that fails once, and the server stopped while the player is in
// the hall. Each ends with the client back on its road and no rule broken in the server's log.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace testsupport;
using std::chrono::seconds;

namespace {

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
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

void KeepForALook(const std::string& frames, const std::string& name, const std::string& prefix) {
    std::error_code ec;
    fs::copy_file(fs::path(frames) / name, fs::path(prefix + name), fs::copy_options::overwrite_existing, ec);
}

} // namespace

// The room server closes the player's connection as the play begins. The client goes back to the
// hall scene with the connecting overlay, logs in again at the hall, is sent back to its room
// (1/110), is seated at its running table with the game's snapshot (100/18), and the game, played
// on by the server, ends with the result panel.
TEST(RecoveryRoad, AConnectionDroppedMidGameIsRestoredAndTheGameEnds) {
    TempDir temp;
    const std::string resources = temp.file("resources");
    CopyBundleTables(resources);
    const std::string serverLog = temp.file("server.log"), serverOut = temp.file("server.out");
    Child server(With(ServerArgs(resources, serverLog), {"--autoplay", "--start-room", "10031", "--exit-after-games", "1",
                                                         "--exit-grace", "4000", "--fault-close-mid-game"}),
                 serverOut);
    const int httpPort = WaitForHttpPort(serverOut, seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    const std::string frames = temp.file("frames"), clientOut = temp.file("client.out");
    Child client(With(ClientArgs(httpPort, temp.file("data"), frames), {"--quit-after", "50"}), clientOut);
    ASSERT_TRUE(client.Started());
    EXPECT_EQ(server.Wait(seconds(70)), 0) << ReadFile(serverOut);
    EXPECT_EQ(client.Wait(seconds(70)), 0) << ReadFile(clientOut);

    const std::string log = ReadFile(serverLog);
    const size_t dropped = log.find("fault: closing mid-game");
    ASSERT_NE(dropped, std::string::npos) << "the fault never struck";
    const size_t again = After(log, "\"direction\":\"in\",\"main\":1,\"sub\":11,", dropped);
    EXPECT_NE(again, std::string::npos) << "no hall login after the drop";
    const size_t redirect = After(log, "\"direction\":\"out\",\"main\":1,\"sub\":110,", again);
    EXPECT_NE(redirect, std::string::npos) << "no redirect back to the room";
    EXPECT_NE(After(log, "\"direction\":\"out\",\"main\":100,\"sub\":18,", redirect), std::string::npos)
        << "no snapshot of the running game";
    EXPECT_NE(log.find("stopping after 1 games"), std::string::npos);
    EXPECT_TRUE(ErrorLines(serverLog).empty()) << FirstErrorLine(serverLog);
    EXPECT_TRUE(IsPng(frames + "/result-001.png")) << "no picture of the result panel";
    // The scene the loss went back to, with the connecting overlay, then the table again.
    for (const char* name : {"scene-004.png", "scene-005.png", "result-001.png"}) KeepForALook(frames, name, "e2e-drop-");
}

// A resource update where the server holds a newer "item.xml" and fails "vip.xml" (three times: the
// downloader's own tries of one update): the first is replaced in the data folder, the second's
// failure opens the retry dialog, and the retry (a tap on its button) brings the table and then the
// hall.
class ResourceUpdateRoad : public ::testing::TestWithParam<const char*> {};

TEST_P(ResourceUpdateRoad, AFailedTableOpensTheRetryDialogAndTheRetryBringsIt) {
    TempDir temp;
    const std::string resources = temp.file("resources");
    CopyBundleTables(resources);
    const std::string newItems = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<item ver=\"road-2\">\n</item>\n";
    const std::string vip = ReadFile(resources + "/vip.xml");
    ASSERT_FALSE(vip.empty());
    WriteText(resources + "/item.xml", newItems);
    WriteText(resources + "/version.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<version>\n  <file name=\"item\" ver=\"road-2\"/>\n"
              "  <file name=\"vip\" ver=\"road-1\"/>\n</version>\n");
    // The player's data folder holds an older item table.
    const std::string data = temp.file("data");
    fs::create_directories(data);
    WriteText(data + "/item.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<item ver=\"road-1\">\n</item>\n");

    const std::string serverLog = temp.file("server.log"), serverOut = temp.file("server.out");
    Child server(With(ServerArgs(resources, serverLog), {GetParam(), "vip.xml:3"}), serverOut);
    const int httpPort = WaitForHttpPort(serverOut, seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    // The retry button sits a quarter of the panel's height below the window's centre.
    const std::string script = temp.file("update.script");
    WriteText(script, "wait 3\nsnap retry-dialog\ntap 512 480\nwait-hall\nlog in the hall\nsnap hall\nquit\n");
    const std::string frames = temp.file("frames"), clientOut = temp.file("client.out");
    Child client(With(ClientArgs(httpPort, data, frames), {"--script", script, "--quit-after", "50"}), clientOut);
    EXPECT_EQ(client.Wait(seconds(60)), 0) << ReadFile(clientOut);

    const std::string out = ReadFile(clientOut);
    EXPECT_NE(out.find("loading: update failed"), std::string::npos) << out;
    EXPECT_NE(out.find("script: in the hall"), std::string::npos) << out;
    const std::string log = ReadFile(serverLog);
    const size_t failed = log.find("fault: vip.xml");
    ASSERT_NE(failed, std::string::npos) << "the fault never struck";
    EXPECT_NE(log.find("GET /download/vip.xml 200", failed), std::string::npos) << "vip.xml was not asked again";
    EXPECT_EQ(ReadFile(data + "/item.xml"), newItems) << "the older item table stayed";
    EXPECT_EQ(ReadFile(data + "/vip.xml"), vip);
    EXPECT_TRUE(ErrorLines(serverLog).empty()) << FirstErrorLine(serverLog);
    EXPECT_TRUE(IsPng(frames + "/retry-dialog.png"));
    KeepForALook(frames, "retry-dialog.png", std::string("e2e-update") + GetParam() + "-");
}

INSTANTIATE_TEST_SUITE_P(NotFoundOrCut, ResourceUpdateRoad, ::testing::Values("--fault-http-404", "--fault-http-cut"));

// The server stops while the player is in the hall: the connection's loss brings the login again,
// which finds no server and opens the failure dialog; its first retry (15 s later) fails too and
// opens the next; the server comes back on the same ports, and the second retry's login goes
// through to the hall.
TEST(RecoveryRoad, TheServerStoppedInTheHallIsReachedAgainWhenItIsBack) {
    TempDir temp;
    const std::string resources = temp.file("resources");
    CopyBundleTables(resources);
    const std::string firstLog = temp.file("server1.log"), firstOut = temp.file("server1.out");
    auto first = std::make_unique<Child>(ServerArgs(resources, firstLog), firstOut);
    const ServerPorts ports = WaitForServerPorts(firstOut, seconds(10));
    ASSERT_GT(ports.http, 0) << ReadFile(firstOut);

    const std::string script = temp.file("stop.script");
    WriteText(script, "wait-hall\nlog in the hall\nwait 10\nsnap failure-dialog\nwait-hall\n"
                      "log back in the hall\nsnap back\nquit\n");
    const std::string frames = temp.file("frames"), clientOut = temp.file("client.out");
    Child client(With(ClientArgs(ports.http, temp.file("data"), frames), {"--script", script, "--quit-after", "100"}),
                 clientOut);
    ASSERT_TRUE(WaitForText(clientOut, "script: in the hall", seconds(30))) << ReadFile(clientOut);
    first->Signal(SIGTERM);
    EXPECT_EQ(first->Wait(seconds(10)), 0) << ReadFile(firstOut);
    EXPECT_TRUE(ErrorLines(firstLog).empty()) << FirstErrorLine(firstLog);
    first.reset();

    // Each failed connect opens the dialog: the login's after the loss, then the first retry's.
    ASSERT_TRUE(WaitForCount(clientOut, "socket: connect failed", 2, seconds(40))) << ReadFile(clientOut);
    const std::string secondLog = temp.file("server2.log"), secondOut = temp.file("server2.out");
    std::vector<std::string> args = ServerArgs(resources, secondLog);
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--http-port") args[i + 1] = std::to_string(ports.http);
        if (args[i] == "--hall-port") args[i + 1] = std::to_string(ports.hall);
    }
    Child second(args, secondOut);
    ASSERT_GT(WaitForHttpPort(secondOut, seconds(10)), 0) << ReadFile(secondOut);

    EXPECT_EQ(client.Wait(seconds(70)), 0) << ReadFile(clientOut);
    EXPECT_NE(ReadFile(clientOut).find("script: back in the hall"), std::string::npos) << ReadFile(clientOut);
    EXPECT_NE(ReadFile(secondLog).find("\"direction\":\"out\",\"main\":1,\"sub\":111,"), std::string::npos)
        << "no hall login at the server once it was back";
    EXPECT_TRUE(ErrorLines(secondLog).empty()) << FirstErrorLine(secondLog);
    KeepForALook(frames, "failure-dialog.png", "e2e-stop-");
    KeepForALook(frames, "back.png", "e2e-stop-");
}
