/*
 * Makes recorders through platform::CreateAudioRecorder and reads back the files they write. The
 * fixture cases pick SDL's audio driver through the environment and switch the sound devices on,
 * while the last case does neither. Together they show at which step a failure appears: a missing
 * driver at creation, a bad path at PrepareToRecord.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/AudioRecorder.h"
#include "tests/support/TempDir.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, which the no-audio case relies on.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs with the sound devices on and SDL's audio driver set, then puts both back.
class SdlRecorderTest : public ::testing::Test {
protected:
    void UseDriver(const char* driver) {
        // Set before the devices are switched on, since SDL reads the variable when it starts its
        // audio.
        setenv("SDL_AUDIODRIVER", driver, 1);
        platform::SetSoundDevicesEnabled(true);
    }
    void SetUp() override {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Remembers whether the variable existed at all, so that TearDown can tell unset from
        // empty.
        m_had = old != nullptr;
        if (old) m_old = old;
    }
    void TearDown() override {
        platform::SetSoundDevicesEnabled(false);
        if (m_had) setenv("SDL_AUDIODRIVER", m_old.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    }
    testsupport::TempDir dir;
    bool m_had = false;
    std::string m_old;
};

TEST_F(SdlRecorderTest, RecordsFromTheCaptureDeviceIntoACaf) {
    UseDriver("dummy");  // SDL's stand-in device: silence, but through the real capture path
    std::string error;
    const std::string path = dir.file("1_2.caf");
    auto recorder = platform::CreateAudioRecorder(path, platform::AudioRecordSettings(), error);
    ASSERT_TRUE(recorder) << error;
    ASSERT_TRUE(recorder->PrepareToRecord(error)) << error;
    ASSERT_TRUE(recorder->Record());
    recorder->Stop();
    const std::string caf = ReadAll(path);
    ASSERT_GE(caf.size(), 80u);
    EXPECT_EQ(0, std::memcmp(caf.data(), "caff", 4));
    EXPECT_EQ("desc", caf.substr(8, 4));
    // Each chunk has a 12-byte header: 8 + 12 + 32 bytes of description gives 52, then 12 + 4
    // gives 68, and the data header plus a 4-byte edit count ends at 84.
    EXPECT_EQ("free", caf.substr(52, 4));
    EXPECT_EQ("data", caf.substr(68, 4));
    EXPECT_EQ(0u, (caf.size() - 84) % 2);  // whole 16-bit samples after the edit count
}

TEST_F(SdlRecorderTest, NoAudioFailsCleanly) {
    UseDriver("no-such-driver");
    std::string error;
    EXPECT_FALSE(platform::CreateAudioRecorder(dir.file("1_2.caf"), platform::AudioRecordSettings(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(ReadAll(dir.file("1_2.caf")).empty());
}

TEST(FakeRecorderTest, UnwritablePathFailsAtPrepare) {
    testsupport::TempDir dir;
    std::string error;
    auto recorder = platform::CreateAudioRecorder(dir.file("no/folder.caf"), platform::AudioRecordSettings(), error);
    // Creation succeeds although the folder "no" does not exist; the path is first tried in the
    // prepare step.
    ASSERT_TRUE(recorder);
    EXPECT_FALSE(recorder->PrepareToRecord(error));
    EXPECT_NE(std::string::npos, error.find("folder.caf"));
}

} // namespace
