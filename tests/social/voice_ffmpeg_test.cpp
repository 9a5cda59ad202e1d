/*
 * Encodes a tone, has the ffmpeg program decode the file to raw samples, and compares length and
 * loudness with the input. This catches faults that the encoder and its own decoder might share.
 * Without ffmpeg the test is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "social/voice/VoiceCodec.h"
#include "tests/support/TempDir.h"
#include "tests/social/VoiceSamples.h"

namespace {

// The ffmpeg program on PATH, or empty.
std::string FindFfmpeg() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    // The last entry has no colon after it, so its end is the string's end and the next start lies
    // past it, which stops the loop.
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/ffmpeg";
        // Empty PATH entries are passed over; they would otherwise turn into "/ffmpeg".
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// Another decoder reads what this client writes: a voice file is playable on every phone.
TEST(VoiceFfmpegTest, AnotherDecoderReadsOurAmrFiles) {
    const std::string ffmpeg = FindFfmpeg();
    if (ffmpeg.empty()) GTEST_SKIP() << "ffmpeg is not installed";

    const auto input = voicetest::Sine(8000, 300.0, 6000.0);  // one second
    const VoiceBytes amr = PcmToAmr(voicetest::Bytes(input).data(), input.size() * 2, 1, 16);
    testsupport::TempDir dir;
    const std::string in = dir.file("voice.amr"), out = dir.file("voice.raw");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ffmpeg opens it.
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(amr.data()), amr.size());

    // The paths are the test's own temporary files.
    const std::string command = "'" + ffmpeg + "' -nostdin -v error -y -i '" + in + "' -f s16le -ac 1 -ar 8000 '" +
                                out + "' 2>&1";
    ASSERT_EQ(0, std::system(command.c_str())) << command;
    std::ifstream raw(out, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(raw)), {});
    const auto decoded = voicetest::Samples(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // Two frames of slack, since a decoder may add or trim samples at the ends.
    ASSERT_NEAR(double(input.size()), double(decoded.size()), 320.0);
    const double ratio = voicetest::Rms(decoded, 800) / voicetest::Rms(input, 800);
    EXPECT_NEAR(1.0, ratio, 0.3);
}

} // namespace
