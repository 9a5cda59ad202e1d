#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/SimpleAudioEngine.h"
#include "engine/base/CCLog.h"
#include "platform/AudioRecorder.h"
#include "tests/support/TempDir.h"

using CocosDenshion::SimpleAudioEngine;

namespace {

// With the sound devices on, WAV effects go to SDL's output. SDL's dummy driver stands in for a
// sound card, so this runs on machines without one.
class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        m_hadDriver = old != nullptr;
        if (old) m_driver = old;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SimpleAudioEngine::end();
        platform::SetSoundDevicesEnabled(true);
    }
    void TearDown() override {
        SimpleAudioEngine::end();  // closes the devices
        platform::SetSoundDevicesEnabled(false);
        if (m_hadDriver) setenv("SDL_AUDIODRIVER", m_driver.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    }

    std::string WriteWav(const std::string& name, uint32_t samples) {
        std::vector<uint8_t> b;
        auto text = [&](const char* t) { b.insert(b.end(), t, t + 4); };
        auto le = [&](uint32_t v, int n) {
            for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        text("RIFF"); le(36 + 2 * samples, 4); text("WAVE");
        text("fmt "); le(16, 4); le(1, 2); le(1, 2); le(8000, 4); le(16000, 4); le(2, 2); le(16, 2);
        text("data"); le(2 * samples, 4);
        b.resize(b.size() + 2 * samples, 0x10);
        const std::string path = m_dir.file(name);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
        return path;
    }

    testsupport::TempDir m_dir;
    bool m_hadDriver = false;
    std::string m_driver;
};

TEST_F(AudioOutputTest, WavEffectsPlayPauseAndStop) {
    std::vector<std::string> log;
    cocos2d::CCSetLogSink([&](const std::string& line) { log.push_back(line); });
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    const std::string wav = WriteWav("voice.caf", 8000);  // WAV data under another name, as voices are
    const unsigned int a = audio->playEffect(wav.c_str());
    const unsigned int b = audio->playEffect(WriteWav("click.wav", 800).c_str());
    const unsigned int silent = audio->playEffect(m_dir.file("missing.wav").c_str());
    EXPECT_EQ(3u, audio->activeEffects().size());  // the state is kept whatever the device does
    audio->pauseEffect(a);
    EXPECT_TRUE(audio->isEffectPaused(a));
    audio->resumeAllEffects();
    audio->stopEffect(b);
    audio->stopEffect(silent);
    EXPECT_EQ(1u, audio->activeEffects().size());
    audio->stopAllEffects();
    EXPECT_TRUE(audio->activeEffects().empty());
    cocos2d::CCSetLogSink(nullptr);
    EXPECT_TRUE(log.empty()) << log.front();  // the device opened for both WAV files
}

} // namespace
