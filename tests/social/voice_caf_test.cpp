/*
 * Writes a CAF with the platform's writer and feeds the file's bytes to the codec, so the two must
 * agree on the layout.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/AudioRecorder.h"
#include "social/voice/VoiceCodec.h"
#include "tests/support/TempDir.h"
#include "tests/social/VoiceSamples.h"

namespace {

// The platform recorder's CAF is the form the codec expects.
TEST(VoiceCafTest, PlatformCafIsReadByTheCodec) {
    testsupport::TempDir dir;
    const std::string path = dir.file("1_2.caf");
    ASSERT_TRUE(platform::WriteCafFile(path, voicetest::Sine(160 * 5), 8000));
    std::ifstream in(path, std::ios::binary);
    const VoiceBytes caf((std::istreambuf_iterator<char>(in)), {});
    const size_t offset = SkipCafHeader(caf.data(), caf.size());
    ASSERT_NE(0u, offset);
    EXPECT_EQ(caf.size() - offset, 4u + 320u * 5u);  // the edit count, then the samples
    // The audio is 1604 bytes: five whole 320-byte frames and 4 spare bytes, which are dropped,
    // giving 166.
    EXPECT_EQ(6u + 32u * 5u, CafToAmr(caf, 1, 16).size());
    EXPECT_FALSE(platform::WriteCafFile(dir.file("no/such/folder.caf"), {}, 8000));
}

} // namespace
