/*
 * Drives AppDelegate through launch, background and foreground with a test agent, and checks what
 * each step leaves in the director, the global data, the sound engine and the files. The agent
 * file, the stored settings and the frame size must be in place before
 * applicationDidFinishLaunching, which reads them. The delegate is a local object, and where its
 * destruction matters an inner block ends it before the last checks.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/AppFixture.h"
#include "app/AppDelegate.h"
#include "hall/loading/CLoadingScene.h"
#include "engine/cocos2d.h"
#include "data/identity/ClientIdentity.h"
#include "engine/label/CCLabelTTF.h"
#include "engine/sprites/CCSpriteFrameCache.h"
#include "engine/textures/CCTextureCache.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

namespace {

class Launch : public AppTest {};

TEST_F(Launch, ThirtyFramesTheCommonSheetAndTheLoadingScene) {
    writeAgent("");
    {
        // Lives in an inner block, so that it is gone before the frame rate is asked for again
        // below.
        AppDelegate app(&agent);
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_DOUBLE_EQ(engine.director()->getAnimationInterval(), 1.0 / 30);
        EXPECT_NE(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("common_btn_0.png"), nullptr);
        // The director takes over a new scene when it draws a frame, so one step of zero length
        // comes before the running scene is queried.
        engine.step(0);
        CCScene* scene = engine.director()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_NE(testsupport::EngineHarness::findByType<CLoadingScene>(scene), nullptr);
        engine.snapshot("app_first_scene.png");
    }
    // Only start-up asks for 30: a fresh director keeps the engine's 60.
    EXPECT_DOUBLE_EQ(CCDirector::sharedDirector()->getAnimationInterval(), 1.0 / 60);
}

TEST_F(Launch, TheTableVoicesOfTheLastRunAreDeletedAndTheContestOnesKept) {
    writeAgent("");
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(writableDir.file(name), std::ios::binary) << text;
    };
    // A voice file is named by user and serial number: UserId 1 with FileSn 10 gives 1_10, UserId
    // 3 with FileSn 30 gives 3_30. Each exists as .caf and .amr, and both forms must share the
    // fate of the cache that names them.
    write("audioCache.xml", "<root><audio UserId=\"1\" FileSn=\"10\" /></root>");
    write("audioMatchCache.xml", "<root><audio UserId=\"3\" FileSn=\"30\" /></root>");
    for (const char* voice : {"1_10.caf", "1_10.amr", "3_30.caf", "3_30.amr"}) write(voice, "voice");
    AppDelegate app(&agent);
    app.applicationDidFinishLaunching();
    EXPECT_FALSE(std::filesystem::exists(writableDir.file("1_10.caf")));
    EXPECT_FALSE(std::filesystem::exists(writableDir.file("1_10.amr")));
    // The cache file goes together with its voices, so no entry is left that names a deleted one.
    EXPECT_FALSE(std::filesystem::exists(writableDir.file("audioCache.xml")));
    EXPECT_TRUE(std::filesystem::exists(writableDir.file("3_30.caf")));
    EXPECT_TRUE(std::filesystem::exists(writableDir.file("audioMatchCache.xml")));
}

TEST_F(Launch, ScalesAreTheWindowOverTheDesignSize) {
    writeAgent("");
    struct Case {
        // The design size is 1024x768, so the first case gives 1 for both scales and the last
        // gives 2. 480x320 has another aspect ratio: 480 / 1024 = 0.46875 but 320 / 768 = 0.41667,
        // which shows that each axis has its own scale.
        float width, height;
    } cases[] = {{1024, 768}, {480, 320}, {2048, 1536}};
    for (const Case& c : cases) {
        // The size must be set before the launch, since the scales are worked out there; each
        // round therefore launches a new delegate.
        CCEGLView::sharedOpenGLView()->setFrameSize(c.width, c.height);
        AppDelegate app(&agent);
        app.applicationDidFinishLaunching();
        CGlobalData* global = CGlobalData::GetInstance();
        EXPECT_FLOAT_EQ(global->GetHeightScale(), c.height / 768) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(global->GetWidthScale(), c.width / 1024) << c.width << "x" << c.height;
    }
}

TEST_F(Launch, TheAgentReadsItsFileAndTheStatisticsKnowTheChannel) {
    // The id goes in through the file alone, so finding 7 in both places below proves that it was
    // read and passed on.
    writeAgent("id=\"7\"");
    {
        AppDelegate app(&agent);
        app.applicationDidFinishLaunching();
        EXPECT_EQ(agent.GetAgentId(), 7);
        EXPECT_EQ(CurrentClientIdentity().agentId, 7);
        EXPECT_EQ(CurrentClientIdentity().userId, 0);  // no one signed in yet
    }
    // Unregistered at the end, so that a late report can't bring the global state back.
    EXPECT_EQ(CurrentClientIdentity().agentId, 0);
}

TEST_F(Launch, FirstRunAppliesTheDefaults) {
    writeAgent("");
    AppDelegate app(&agent);
    app.applicationDidFinishLaunching();
    CGlobalData* global = CGlobalData::GetInstance();
    EXPECT_FLOAT_EQ(global->GetEffectVolume(), 0.5f);
    EXPECT_FLOAT_EQ(global->GetMusicVolume(), 0.5f);
    EXPECT_EQ(global->IsMuted(), 0);
    EXPECT_EQ(global->IsVoiceOn(), 1);
    EXPECT_FLOAT_EQ(SimpleAudioEngine::sharedEngine()->getEffectsVolume(), 0.5f);
    // The default passed here is false, so true can only come from a stored value: the first run
    // has marked the settings as written.
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("Setting", false));
}

TEST_F(Launch, LaterRunAppliesTheStoredSettingsMuteSilencingTheVolumesAroundIt) {
    writeAgent("");
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    // Marks the store as filled by an earlier run, so that start-up takes the values below and
    // doesn't apply its defaults.
    store->setBoolForKey("Setting", true);
    store->setFloatForKey("sound", 0.8f);
    store->setFloatForKey("bgSound", 0.3f);
    store->setBoolForKey("mute", true);
    store->setBoolForKey("notice", false);
    // The flush writes the file and the purge drops the object in memory, so the launch has to
    // read the values back from disk as a new run would.
    store->flush();
    CCUserDefault::purgeSharedUserDefault();

    AppDelegate app(&agent);
    app.applicationDidFinishLaunching();
    CGlobalData* global = CGlobalData::GetInstance();
    // The global data keeps the chosen levels, 0.8 and 0.3, although the sound is muted. Silence
    // is applied only in the audio engine below, so the user's choice isn't lost.
    EXPECT_FLOAT_EQ(global->GetEffectVolume(), 0.8f);
    EXPECT_FLOAT_EQ(global->GetMusicVolume(), 0.3f);
    EXPECT_EQ(global->IsMuted(), 1);
    // The voice switch is stored under "notice": false gives 0 here, against the 1 of a first run.
    EXPECT_EQ(global->IsVoiceOn(), 0);
    // The music volume came after the mute switch: it reaches the audio engine as silence.
    EXPECT_FLOAT_EQ(SimpleAudioEngine::sharedEngine()->getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(SimpleAudioEngine::sharedEngine()->getBackgroundMusicVolume(), 0.0f);
}

TEST_F(Launch, AChannelThatOwnsTheSoundSwitchOverridesTheStoredMute) {
    struct Case {
        // Goes into the agent file; supportMute decides whether the channel's answer counts.
        const char* attributes;
        // What the agent answers when asked for its sound switch. In the last case it says 1 and
        // is ignored.
        int channelMute;
        // The expected switch in the global data after the launch.
        int muted;
    } cases[] = {
        {"supportMute=\"true\"", 1, 1},
        {"supportMute=\"true\"", 0, 0},
        {"supportMute=\"false\"", 1, 0},  // the stored (default) switch stands
    };
    for (const Case& c : cases) {
        writeAgent(c.attributes);
        agent.muteState = c.channelMute;
        AppDelegate app(&agent);
        app.applicationDidFinishLaunching();
        EXPECT_EQ(CGlobalData::GetInstance()->IsMuted(), c.muted) << c.attributes << " " << c.channelMute;
    }
}

class Background : public AppTest {
protected:
    // Launched, with music and an effect playing and a texture that nothing uses.
    void launch(AppDelegate& app) {
        // Sound and texture are added after the first frame, when the loading scene is already
        // running.
        app.applicationDidFinishLaunching();
        engine.step(0);
        SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
        audio->playBackgroundMusic("music.mp3", true);
        effect = audio->playEffect("card.wav");
        // No sprite takes the texture, so the cache alone holds it and a purge of unused textures
        // drops it.
        ASSERT_NE(CCTextureCache::sharedTextureCache()->addImage("public_asset_public_bg.png"), nullptr);
        // The cache files its textures under the full path. The assertion below proves that this
        // key matches; without it, a null found later could just mean a wrong key.
        unusedKey = CCFileUtils::sharedFileUtils()->fullPathFromRelativePath("public_asset_public_bg.png");
        ASSERT_NE(CCTextureCache::sharedTextureCache()->textureForKey(unusedKey.c_str()), nullptr);
    }
    // The id of the playing effect, by which it is looked up among the active ones later.
    unsigned int effect = 0;
    std::string unusedKey;
};

TEST_F(Background, WithSuspendExitTheProgramEndsAndNothingIsPaused) {
    // Set, and left out (the switch is on unless the file clears it).
    for (const char* attributes : {"suspendExit=\"true\"", ""}) {
        writeAgent(attributes);
        AppDelegate app(&agent);
        launch(app);
        // Exit calls add up over the two rounds, so the second starts at one; the check is for one
        // more. The harness records the call and lets control return, so the state after it can be
        // examined.
        const size_t exitsBefore = engine.exitCalls().size();
        app.applicationDidEnterBackground();
        ASSERT_EQ(engine.exitCalls().size(), exitsBefore + 1) << attributes;
        EXPECT_EQ(engine.exitCalls().back(), 0);
        EXPECT_TRUE(engine.director()->isAnimationRunning());
        EXPECT_FALSE(SimpleAudioEngine::sharedEngine()->isBackgroundMusicPaused());
        // The effect is still active: the exit path leaves before any sound is stopped or paused.
        EXPECT_EQ(SimpleAudioEngine::sharedEngine()->activeEffects().count(effect), 1u);
    }
}

TEST_F(Background, WithoutSuspendExitItPausesAndTheForegroundResumes) {
    writeAgent("suspendExit=\"false\"");
    AppDelegate app(&agent);
    launch(app);
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();

    app.applicationDidEnterBackground();
    EXPECT_TRUE(engine.exitCalls().empty());
    EXPECT_FALSE(engine.director()->isAnimationRunning());
    // Music is paused and can go on later, while no effect stays active.
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    EXPECT_TRUE(audio->activeEffects().empty());
    // Unused textures go; the common sheet, held by its frames, stays.
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(unusedKey.c_str()), nullptr);
    EXPECT_NE(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("common_btn_0.png"), nullptr);
    // The agent hears only of the return to the foreground: 0 calls here, 1 after the next step.
    EXPECT_EQ(agent.foregroundCalls, 0);

    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine.director()->isAnimationRunning());
    EXPECT_FALSE(audio->isBackgroundMusicPaused());
    // The same track is still loaded, so it was resumed and not replaced.
    EXPECT_EQ(audio->currentBackgroundMusic(), "music.mp3");
    EXPECT_EQ(agent.foregroundCalls, 1);
    EXPECT_TRUE(engine.exitCalls().empty());
}

TEST_F(Background, TheBundledChannelKeepsRunningWhenMinimised) {
    namespace fs = std::filesystem;
    // Takes the bundle's own Agent.xml in place of a written one. That file has to clear
    // suspendExit itself, since the switch is on when left out and the program would then exit.
    fs::copy_file(fs::path(testsupport::EngineFiles::bundle()) / "Agent.xml", bundleDir.file("Agent.xml"));
    AppDelegate app(&agent);
    launch(app);
    app.applicationDidEnterBackground();
    EXPECT_TRUE(engine.exitCalls().empty());
    EXPECT_FALSE(engine.director()->isAnimationRunning());
}

} // namespace
