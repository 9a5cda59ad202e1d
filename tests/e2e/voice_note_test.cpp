// A voice note between two real clients at one table: the server seats them together with one
// bot; the first records from a sound file (no capture device here) through the quick-chat
// panel's push-to-talk and sends it; the second is told of it (4/180), taps its bubble, fetches
// the pieces and plays it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/LocalRoad.h"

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

// Window pixels at 1024 x 768: the top bar's chat button, the panel's voice tab, its push-to-talk
// button and the first bubble of another player.
const char kOpenVoiceTab[] =
    "tap 742 33\n"
    "wait 1\n"
    "tap 327 63\n"
    "wait 1\n";

} // namespace

TEST(VoiceNote, RecordedAtOneClientAndPlayedAtTheOther) {
    LocalRoad road;
    RoadServer server(road);
    ASSERT_TRUE(server.Start({"--seat-together", "2", "--start-room", "10031", "--bot-face-every", "0"}));

    const std::string wav = road.file("voice.wav");
    WriteToneWav(wav);
    const std::string speakerScript = std::string("wait-table\nwait 8\n") + kOpenVoiceTab +
                                      "log recording\n"
                                      "press 512 653\n"
                                      "wait 2\n"
                                      "release 512 653\n"
                                      "wait 1\n"
                                      "snap sent\n"
                                      "wait 10\n"
                                      "quit\n";
    const std::string listenerScript = std::string("wait-table\nwait 16\n") + kOpenVoiceTab +
                                       "snap received\n"
                                       "tap 380 225\n"
                                       "wait 3\n"
                                       "snap played\n"
                                       "quit\n";

    RoadClient speaker(road, "speaker");
    ASSERT_TRUE(speaker.Start(server.HttpPort(), speakerScript, {"--voice-input", wav, "--quit-after", "70"}));
    // The second client logs in after the first, so that both sit before the note is made.
    ASSERT_TRUE(WaitForText(server.LogPath(), "\"role\":\"room:10031\"", std::chrono::seconds(30))) << speaker.Output();
    RoadClient listener(road, "listener");
    ASSERT_TRUE(listener.Start(server.HttpPort(), listenerScript, {"--quit-after", "70"}));

    EXPECT_EQ(speaker.Wait(std::chrono::seconds(90)), 0) << speaker.Output();
    EXPECT_EQ(listener.Wait(std::chrono::seconds(90)), 0) << listener.Output();

    const std::string log = server.Log();
    EXPECT_NE(log.find("\"main\":4,\"sub\":13,"), std::string::npos) << "no voice piece sent";
    EXPECT_NE(log.find("\"main\":4,\"sub\":180,"), std::string::npos) << "no voice notice";
    EXPECT_NE(log.find("\"main\":4,\"sub\":150,"), std::string::npos) << "no piece sent back";
    const std::string heard = listener.Output();
    EXPECT_NE(heard.find("voice: playing "), std::string::npos) << heard;
    EXPECT_TRUE(server.Errors().empty()) << server.FirstError();
    const auto look = [](const RoadClient& client, const char* name) {
        EXPECT_TRUE(IsPng(client.Frame(name))) << name;
        KeepPicture(client.Frame(name), std::string("e2e-voice-") + name);
    };
    look(speaker, "sent.png");
    look(listener, "received.png");
    look(listener, "played.png");
}
