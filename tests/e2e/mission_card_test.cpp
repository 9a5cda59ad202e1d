// The mission card from the hall's mission strip, with the real programs: the main mission button
// takes the offered main mission on (50/2) and the answer opens its card; the card's close button
// closes it; the button then opens the card of the running mission, and the back key closes it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/image/CCImage.h"
#include "tests/support/LocalRoad.h"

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
    LocalRoad road;
    RoadServer server(road);
    ASSERT_TRUE(server.Start());

    // The main mission button is the strip's left one below the top left corner; the card's close
    // button is its top right corner.
    RoadClient client(road);
    ASSERT_TRUE(client.Start(server.HttpPort(),
                             "wait-hall\nwait 2\nsnap hall\ntap 55 139\nwait 2.5\nsnap card\ntap 813 161\nwait 1\n"
                             "snap closed\ntap 55 139\nwait 2.5\nsnap card-again\nback\nwait 1\nsnap closed-again\nquit\n",
                             {"--quit-after", "50"}));
    EXPECT_EQ(client.Wait(std::chrono::seconds(60)), 0) << client.Output();
    server.Stop();

    EXPECT_NE(server.Log().find("\"direction\":\"in\",\"main\":50,\"sub\":2,"), std::string::npos)
        << "the offered mission was not taken on";
    EXPECT_EQ(server.FirstError(), "");
    EXPECT_FALSE(ShowsCard(client.Frame("hall.png")));
    EXPECT_TRUE(ShowsCard(client.Frame("card.png")));
    EXPECT_FALSE(ShowsCard(client.Frame("closed.png")));
    EXPECT_TRUE(ShowsCard(client.Frame("card-again.png")));
    EXPECT_FALSE(ShowsCard(client.Frame("closed-again.png")));
    KeepPicture(client.Frame("card.png"), "e2e-mission-card.png");
}
