/*
 * Builds WAV files byte by byte and checks what the parser accepts and what the recorder makes of
 * them. Wav lays out the chunks with the small Put helpers, and tests vary its arguments or trim
 * its result to get damaged input. Accepted bytes then go through a file into the fake microphone,
 * whose samples are looked for at the end of the recorded output. The microphone file and the
 * sound device switch are process-wide and are put back after use.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AudioRecorder.h"
#include "platform/WavFile.h"
#include "tests/support/TempDir.h"

namespace {

// Low byte first, as WAV wants it: 8000 is 0x1F40 and becomes 40 1F 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// Takes exactly four characters and no terminator, hence the trailing space in "fmt ".
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A WAV with an optional odd-length chunk before the audio.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, uint16_t channels = 1, uint16_t bits = 16,
                         uint32_t rate = 8000, bool oddChunk = false) {
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 0);  // readers don't rely on the RIFF size
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // The size of the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2. The format code 1 stands for
    // PCM.
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second; for 8000 Hz, mono and 16 bits this is 16000.
    Put32(out, rate * channels * bits / 8);
    Put16(out, static_cast<uint16_t>(channels * bits / 8));
    Put16(out, bits);
    if (oddChunk) {
        PutTag(out, "LIST");
        // The size says 3 although 4 bytes follow, since RIFF leaves the pad out of it. A reader
        // that skips just 3 would look for "data" one byte early.
        Put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});  // and its pad byte
    }
    PutTag(out, "data");
    // Counts two bytes per sample whatever the bits argument says, so the 8-bit case differs from
    // a normal file in its header fields alone.
    Put32(out, static_cast<uint32_t>(samples.size() * 2));
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WavFile, ReadsSixteenBitMonoPcm) {
    for (bool odd : {false, true}) {
        platform::WavSamples wav;
        std::string error;
        ASSERT_TRUE(platform::ParseWavPcm16Mono(Wav({1, -2, 32767, -32768}, 1, 16, 8000, odd), wav, error)) << error;
        EXPECT_EQ(wav.sampleRate, 8000);
        // The two extremes and a negative value show that the sign survives the trip through
        // unsigned bytes; -2 is stored as FE FF.
        EXPECT_EQ(wav.samples, (std::vector<int16_t>{1, -2, 32767, -32768})) << "odd chunk " << odd;
    }
}

TEST(WavFile, RefusesWhatItCannotRecord) {
    std::vector<uint8_t> cut = Wav({1, 2, 3});
    // The header still promises 6 bytes of audio while 5 are left.
    cut.resize(cut.size() - 1);
    std::vector<uint8_t> noData = Wav({});
    // An empty WAV has 44 bytes; without the last 8, the data chunk's header, it ends right after
    // the format chunk.
    noData.resize(noData.size() - 8);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", std::vector<uint8_t>(40, 'x')},
        {"stereo", Wav({1, 2}, 2)},
        {"8-bit", Wav({1, 2}, 1, 8)},
        {"data past the end", cut},
        {"no data chunk", noData},
    };
    for (const auto& c : cases) {
        platform::WavSamples wav;
        std::string error;
        EXPECT_FALSE(platform::ParseWavPcm16Mono(c.bytes, wav, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(MicrophoneFile, EveryRecordingCapturesTheFileEvenWithSoundDevicesOn) {
    testsupport::TempDir dir;
    // One second of sound at the default rate of 8000, all of one value, so any sample can be
    // checked against it.
    const std::vector<int16_t> samples(8000, 1234);
    const std::vector<uint8_t> bytes = Wav(samples);
    const std::string wavPath = dir.file("voice.wav");
    std::ofstream(wavPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    std::string error;
    ASSERT_TRUE(platform::UseMicrophoneFile(wavPath, error)) << error;
    platform::SetSoundDevicesEnabled(true);  // no capture device is ever opened
    // Recording twice shows that the first recording does not use the microphone file up.
    for (const char* name : {"a.caf", "b.caf"}) {
        auto recorder = platform::CreateAudioRecorder(dir.file(name), platform::AudioRecordSettings(), error);
        ASSERT_TRUE(recorder) << error;
        ASSERT_TRUE(recorder->PrepareToRecord(error)) << error;
        ASSERT_TRUE(recorder->Record());
        recorder->Stop();
        const std::string written = ReadAll(dir.file(name));
        ASSERT_GE(written.size(), samples.size() * 2);
        // 1234 is 0x04D2, so the recording must end in D2 04, low byte first.
        EXPECT_EQ(static_cast<uint8_t>(written[written.size() - 2]), 1234 & 0xFF);
        EXPECT_EQ(static_cast<uint8_t>(written[written.size() - 1]), 1234 >> 8);
    }
    platform::SetSoundDevicesEnabled(false);
    platform::fakemic::Reset();

    EXPECT_FALSE(platform::UseMicrophoneFile(dir.file("missing.wav"), error));
    // A well-formed file refused for its rate alone; the error has to name that rate.
    const std::vector<uint8_t> fast = Wav(samples, 1, 16, 16000);
    std::ofstream(dir.file("fast.wav"), std::ios::binary).write(reinterpret_cast<const char*>(fast.data()), fast.size());
    EXPECT_FALSE(platform::UseMicrophoneFile(dir.file("fast.wav"), error));
    EXPECT_NE(error.find("16000"), std::string::npos) << error;
}

} // namespace
