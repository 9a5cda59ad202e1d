/*
 * Drives the shared audio engine through its public calls and checks both the state it reports and
 * the event history it leaves behind. The history is static and outlives an engine instance, so
 * the fixture ends the engine and empties the history before each test. Tests that index into the
 * history or compare it whole rely on that empty start. Queries such as isEffectPaused() leave no
 * event, so they can stand between the recorded calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/SimpleAudioEngine.h"

using CocosDenshion::AudioEvent;
using CocosDenshion::SimpleAudioEngine;

namespace {

class IoAudio : public ::testing::Test {
protected:
    void SetUp() override {
        SimpleAudioEngine::end();
        // Must follow end(), which records an event of its own; in the other order that event
        // could shift the indices the tests use.
        SimpleAudioEngine::clearHistory();
    }
    void TearDown() override { SimpleAudioEngine::end(); }
    SimpleAudioEngine* audio() { return SimpleAudioEngine::sharedEngine(); }
};

std::vector<std::string> ops() {
    std::vector<std::string> out;
    for (const AudioEvent& e : SimpleAudioEngine::history()) out.push_back(e.op);
    return out;
}

} // namespace

TEST_F(IoAudio, VolumesStartFullAndAreClamped) {
    EXPECT_FLOAT_EQ(1.0f, audio()->getBackgroundMusicVolume());
    EXPECT_FLOAT_EQ(1.0f, audio()->getEffectsVolume());
    // NAN compares false with everything, so a clamp built only on < and > could let it through;
    // it has to come out as 0.
    struct {
        float in, out;
    } cases[] = {{0.5f, 0.5f}, {-0.1f, 0.0f}, {1.7f, 1.0f}, {0.0f, 0.0f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        audio()->setBackgroundMusicVolume(c.in);
        audio()->setEffectsVolume(c.in);
        EXPECT_FLOAT_EQ(c.out, audio()->getBackgroundMusicVolume()) << c.in;
        EXPECT_FLOAT_EQ(c.out, audio()->getEffectsVolume()) << c.in;
        // The last event is the one from setEffectsVolume(), and it carries the clamped value: 1.7
        // is recorded as 1.0.
        EXPECT_FLOAT_EQ(c.out, SimpleAudioEngine::history().back().volume);
    }
}

TEST_F(IoAudio, BackgroundMusicStates) {
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();  // nothing plays: nothing to pause
    EXPECT_FALSE(audio()->isBackgroundMusicPaused());

    audio()->preloadBackgroundMusic("music/hall.mp3");
    audio()->playBackgroundMusic("music/hall.mp3", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ("music/hall.mp3", audio()->currentBackgroundMusic());
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ("", audio()->currentBackgroundMusic());

    auto h = SimpleAudioEngine::history();
    ASSERT_GE(h.size(), 3u);
    // Index 2, because the pause that had no effect is recorded first and the preload second.
    EXPECT_EQ("playBackgroundMusic", h[2].op);
    EXPECT_EQ("music/hall.mp3", h[2].path);
    EXPECT_TRUE(h[2].loop);
}

TEST_F(IoAudio, EffectsGetIdsAndFollowPauseAndStop) {
    audio()->preloadEffect("sound/card.mp3");
    unsigned int a = audio()->playEffect("sound/card.mp3");
    unsigned int b = audio()->playEffect("sound/bomb.mp3", true);
    EXPECT_NE(0u, a);
    EXPECT_NE(a, b);
    EXPECT_EQ(2u, audio()->activeEffects().size());

    audio()->pauseAllEffects();
    EXPECT_TRUE(audio()->isEffectPaused(a));
    EXPECT_TRUE(audio()->isEffectPaused(b));
    audio()->resumeAllEffects();
    EXPECT_FALSE(audio()->isEffectPaused(a));
    audio()->stopEffect(a);
    // Ignored as far as the active effects go, yet still recorded: the expected list below holds
    // two stopEffect entries.
    audio()->stopEffect(12345);  // unknown ids are ignored
    EXPECT_EQ(1u, audio()->activeEffects().count(b));
    EXPECT_EQ(1u, audio()->activeEffects().size());
    audio()->stopAllEffects();
    EXPECT_TRUE(audio()->activeEffects().empty());
    audio()->unloadEffect("sound/card.mp3");

    std::vector<std::string> expected = {"preloadEffect",    "playEffect", "playEffect", "pauseAllEffects",
                                         "resumeAllEffects", "stopEffect", "stopEffect", "stopAllEffects",
                                         "unloadEffect"};
    EXPECT_EQ(expected, ops());
    // Entry 0 is the preload and entry 1 the play of a, so entry 2 is the looped play of b.
    EXPECT_EQ(b, SimpleAudioEngine::history()[2].id);
    EXPECT_TRUE(SimpleAudioEngine::history()[2].loop);
}

TEST_F(IoAudio, EndIsRecordedAndResetsTheEngine) {
    audio()->setEffectsVolume(0.2f);
    audio()->playBackgroundMusic("m.mp3");
    SimpleAudioEngine::end();
    EXPECT_EQ("end", SimpleAudioEngine::history().back().op);
    // audio() obtains the engine again after end(), so the 0.2 set above must be gone and the
    // volume back at 1.
    EXPECT_FLOAT_EQ(1.0f, audio()->getEffectsVolume());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}
