// The mission card from the hall's mission strip, with the real programs: the main mission button
// takes the offered main mission on (50/2) and the answer opens its card; the card's close button
// closes it; the button then opens the card of the running mission, and the back key closes it.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/image/CCImage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

using namespace testsupport;

namespace {

// A point of the card's face between its prizes and its buttons (window pixels at 1024 x 768),
// where the hall behind shows a room card's blue.
const int kFaceX = 400;
const int kFaceY = 520;

// Whether the picture shows the card's light face at that point.
bool ShowsCard(const std::string& png) {
    cocos2d::CCImage image;
    if (!image.initWithImageFile(png.c_str()) || image.getWidth() <= kFaceX || image.getHeight() <= kFaceY) {
        ADD_FAILURE() << "can't read " << png;
        return false;
    }
    const unsigned char* p = image.getData() + (static_cast<size_t>(kFaceY) * image.getWidth() + kFaceX) * 4;
    return p[0] > 180 && p[1] > 160 && p[2] > 100;
}

} // namespace

TEST(MissionCard, TheStripOpensTheCardAndItsCloseButtonAndTheBackKeyCloseIt) {
    TempDir temp;
    const std::string resources = temp.file("resources");
    CopyBundleTables(resources);
    const std::string serverLog = temp.file("server.log");
    const std::string serverOut = temp.file("server.out");
    Child server(ServerArgs(resources, serverLog), serverOut);
    ASSERT_TRUE(server.Started());
    const int httpPort = WaitForHttpPort(serverOut, std::chrono::seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    // The main mission button is the strip's left one below the top left corner; the card's close
    // button is its top right corner.
    const std::string script = temp.file("missions.txt");
    std::ofstream(script) << "wait-hall\nwait 2\nsnap hall\ntap 55 139\nwait 2.5\nsnap card\ntap 813 161\nwait 1\n"
                             "snap closed\ntap 55 139\nwait 2.5\nsnap card-again\nback\nwait 1\nsnap closed-again\nquit\n";
    const std::string frames = temp.file("frames");
    const std::string clientOut = temp.file("client.out");
    std::vector<std::string> args = ClientArgs(httpPort, temp.file("data"), frames);
    args.insert(args.end(), {"--script", script, "--quit-after", "50"});
    Child client(args, clientOut);
    ASSERT_TRUE(client.Started());
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << ReadFile(clientOut);
    server.Signal(SIGTERM);
    server.Wait(std::chrono::seconds(10));

    EXPECT_NE(ReadFile(serverLog).find("\"direction\":\"in\",\"main\":50,\"sub\":2,"), std::string::npos)
        << "the offered mission was not taken on";
    EXPECT_EQ(FirstErrorLine(serverLog), "");
    EXPECT_FALSE(ShowsCard(frames + "/hall.png"));
    EXPECT_TRUE(ShowsCard(frames + "/card.png"));
    EXPECT_FALSE(ShowsCard(frames + "/closed.png"));
    EXPECT_TRUE(ShowsCard(frames + "/card-again.png"));
    EXPECT_FALSE(ShowsCard(frames + "/closed-again.png"));
    std::error_code ec;
    std::filesystem::copy_file(frames + "/card.png", "e2e-mission-card.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
}
