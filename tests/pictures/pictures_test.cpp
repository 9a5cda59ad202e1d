// `make pictures` and its check: every registered screen drawn offscreen with its sample data into
// one PNG named after its class; each must exist, show more than one colour, and differ from every
// other. The folder is $ZORVAN_PICTURES_DIR (make pictures: build/pictures), else "pictures" here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/net/CClientSocket.h"
#include "hall/loading/CLoadingScene.h"
#include "hall/lobby/HallPages.h"
#include "table/game/TableSeams.h"
#include "table/result/CCOneGameEndView.h"
#include "tests/pictures/SampleAgent.h"
#include "tests/pictures/ScreenPictures.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EngineFiles.h"

using namespace cocos2d;

namespace pictures {
// Built on first use and never deleted, so pointers that screens keep to the agent hold through
// every cleanup.
SampleAgent& Agent() {
    static SampleAgent* agent = new SampleAgent();
    return *agent;
}
} // namespace pictures

namespace {

std::string PicturesFolder() {
    const char* folder = std::getenv("ZORVAN_PICTURES_DIR");
    // An empty variable counts as unset; both give the relative folder "pictures".
    return folder && *folder ? folder : "pictures";
}

// Draws one screen on a fresh engine and gives its pixels (empty when it could not be made).
std::vector<uint32_t> DrawScreen(const pictures::ScreenPicture& screen, const std::string& path) {
    std::vector<uint32_t> pixels;
    // Locals die in reverse order: the engine first, then the server, then the files that the
    // engine was built over.
    testsupport::EngineFiles files;
    testsupport::ScriptedGameServer server;
    testsupport::EngineHarness engine;
    // Loaded again for every screen, because the frame cache is purged at the end of this
    // function.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("common_ui.plist");
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("poker.plist");
    CGlobalData::GetInstance()->SetScales(1.0f, 1.0f);
    pictures::ScreenStage stage{engine, server, {}};
    CCNode* node = screen.make(stage);
    EXPECT_NE(node, nullptr) << "the maker made nothing";
    if (node) {
        // A maker may return a bare node, a scene, or a scene it has already started; the last is
        // not run a second time.
        CCScene* scene = dynamic_cast<CCScene*>(node);
        if (!scene) {
            engine.runNode(node);
        } else if (engine.director()->getRunningScene() != scene) {
            engine.runScene(scene);
        }
        if (screen.settle > 0) engine.advance(screen.settle);
        EXPECT_TRUE(engine.snapshot(path)) << path;
        pixels = engine.snapshotPixels();
    }
    // replaceScene takes effect on the next frame, so the step lets the drawn screen go before the
    // cleanups run and the singletons it may use are destroyed.
    engine.director()->replaceScene(CCScene::create());
    engine.step(0);
    for (const std::function<void()>& cleanup : stage.cleanups) cleanup();
    CGlobalData::GetInstance()->CloseSocket(0);
    if (ISocket* socket = CClientSocket::GetInstance()->GetSocket()) socket->ClearQueues();
    CGlobalData::DestroyInstance();
    // These hooks are static and outlive the call; left set, they would carry one screen's agent
    // and seams into the next.
    CGlobalData::SetAgent(nullptr);
    CLoadingScene::SetAgent(nullptr);
    CCOneGameEndView::SetAgent(nullptr);
    GetTableSeams() = TableSeams();
    ClearHallRegistry();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    return pixels;
}

} // namespace

TEST(ScreenPictures, EveryScreenIsDrawnOnceAndNoTwoAreAlike) {
    const std::string folder = PicturesFolder();
    std::filesystem::create_directories(folder);
    ASSERT_FALSE(pictures::ScreenPictures().empty());
    std::map<size_t, std::string> seen;  // pixel hash -> the screen that drew it
    for (const pictures::ScreenPicture& screen : pictures::ScreenPictures()) {
        SCOPED_TRACE(screen.className);
        const std::string path = folder + "/" + screen.className + ".png";
        // A picture left by an earlier run would otherwise pass the PNG check below even if
        // nothing was drawn now.
        std::filesystem::remove(path);
        const std::vector<uint32_t> pixels = DrawScreen(screen, path);
        EXPECT_TRUE(testsupport::IsPng(path)) << "no picture at " << path;
        // Must stop here when there are no pixels: the blank check reads the first one.
        ASSERT_FALSE(pixels.empty());
        bool blank = true;
        // One pixel that differs from the first turns the flag false for good.
        for (uint32_t p : pixels) blank = blank && p == pixels.front();
        EXPECT_FALSE(blank) << "a blank frame";
        const size_t hash = std::hash<std::string>()(
            std::string(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(uint32_t)));
        // emplace keeps the earlier entry when the hash is already there, so the message can name
        // the screen that drew the same pixels first.
        const auto inserted = seen.emplace(hash, screen.className);
        EXPECT_TRUE(inserted.second) << "the same picture as " << inserted.first->second;
    }
}
