// A voice note between two real clients at one table: the server seats them together with one
// bot; the first records from a sound file (no capture device here) through the quick-chat
// panel's push-to-talk and sends it; the second is told of it (4/180), taps its bubble, fetches
// the pieces and plays it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v >> 8));
}

// Three seconds of a 440 Hz tone: 16-bit mono PCM at 8000 Hz.
void WriteToneWav(const std::string& path) {
    const uint32_t samples = 8000 * 3;
    std::string out = "RIFF";
    Put32(out, 36 + samples * 2);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, 8000);
    Put32(out, 16000);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / 8000.0))));
    std::ofstream(path, std::ios::binary) << out;
}

void WriteScript(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Window pixels at 1024 x 768: the top bar's chat button, the panel's voice tab, its push-to-talk
// button and the first bubble of another player.
const char kOpenVoiceTab[] =
    "tap 742 33\n"
    "wait 1\n"
    "tap 327 63\n"
    "wait 1\n";

} // namespace

TEST(VoiceNote, RecordedAtOneClientAndPlayedAtTheOther) {
    TempDir temp;
    const std::string resources = temp.file("resources");
    CopyBundleTables(resources);
    const std::string serverLog = temp.file("server.log");
    const std::string serverOut = temp.file("server.out");
    std::vector<std::string> serverArgs = ServerArgs(resources, serverLog);
    for (const char* arg : {"--seat-together", "2", "--start-room", "10031", "--bot-face-every", "0"}) serverArgs.push_back(arg);
    Child server(serverArgs, serverOut);
    ASSERT_TRUE(server.Started());
    const int httpPort = WaitForHttpPort(serverOut, std::chrono::seconds(10));
    ASSERT_GT(httpPort, 0) << ReadFile(serverOut);

    const std::string wav = temp.file("voice.wav");
    WriteToneWav(wav);
    const std::string speakerScript = temp.file("speaker.txt");
    WriteScript(speakerScript, std::string("wait-table\nwait 8\n") + kOpenVoiceTab +
                                   "log recording\n"
                                   "press 512 653\n"
                                   "wait 2\n"
                                   "release 512 653\n"
                                   "wait 1\n"
                                   "snap sent\n"
                                   "wait 10\n"
                                   "quit\n");
    const std::string listenerScript = temp.file("listener.txt");
    WriteScript(listenerScript, std::string("wait-table\nwait 16\n") + kOpenVoiceTab +
                                    "snap received\n"
                                    "tap 380 225\n"
                                    "wait 3\n"
                                    "snap played\n"
                                    "quit\n");

    const std::string frames = temp.file("frames");
    const std::string speakerOut = temp.file("speaker.out");
    const std::string listenerOut = temp.file("listener.out");
    std::vector<std::string> speakerArgs = ClientArgs(httpPort, temp.file("speaker"), frames + "/speaker");
    for (const std::string& arg : {std::string("--script"), speakerScript, std::string("--voice-input"), wav,
                                   std::string("--quit-after"), std::string("70")})
        speakerArgs.push_back(arg);
    Child speaker(speakerArgs, speakerOut);
    ASSERT_TRUE(speaker.Started());
    // The second client logs in after the first, so that both sit before the note is made.
    ASSERT_TRUE(WaitForText(serverLog, "\"role\":\"room:10031\"", std::chrono::seconds(30))) << ReadFile(speakerOut);
    std::vector<std::string> listenerArgs = ClientArgs(httpPort, temp.file("listener"), frames + "/listener");
    for (const std::string& arg : {std::string("--script"), listenerScript, std::string("--quit-after"), std::string("70")})
        listenerArgs.push_back(arg);
    Child listener(listenerArgs, listenerOut);
    ASSERT_TRUE(listener.Started());

    EXPECT_EQ(speaker.Wait(std::chrono::seconds(90)), 0) << ReadFile(speakerOut);
    EXPECT_EQ(listener.Wait(std::chrono::seconds(90)), 0) << ReadFile(listenerOut);

    const std::string log = ReadFile(serverLog);
    EXPECT_NE(log.find("\"main\":4,\"sub\":13,"), std::string::npos) << "no voice piece sent";
    EXPECT_NE(log.find("\"main\":4,\"sub\":180,"), std::string::npos) << "no voice notice";
    EXPECT_NE(log.find("\"main\":4,\"sub\":150,"), std::string::npos) << "no piece sent back";
    const std::string heard = ReadFile(listenerOut);
    EXPECT_NE(heard.find("voice: playing "), std::string::npos) << heard;
    EXPECT_TRUE(ErrorLines(serverLog).empty()) << FirstErrorLine(serverLog);
    for (const char* name : {"speaker/sent.png", "listener/received.png", "listener/played.png"}) {
        EXPECT_TRUE(IsPng(frames + "/" + name)) << name;
        std::error_code ec;
        fs::copy_file(fs::path(frames) / name, fs::path("e2e-voice-" + fs::path(name).filename().string()),
                      fs::copy_options::overwrite_existing, ec);
    }
}
