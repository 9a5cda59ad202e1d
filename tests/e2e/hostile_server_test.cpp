// A hostile server, with the real programs: for a minute the local server sends every connection
// made-up, well-framed messages (random mains, subs and bodies) and cuts short or pads its real
// ones, while the client logs in and sits in the hall (the first half), then, against a new
// server, at a table of the classic room (the second half). The client must neither crash, nor hang, nor stop sending its heartbeats. Under `make check`
// the client is the AddressSanitizer and UBSan build, so a read past a body fails the run too.
//
// ZORVAN_HOSTILE_SECONDS shortens (or lengthens) the minute, in every build; unset, it is 60.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/LocalRoad.h"

using namespace testsupport;
using std::chrono::seconds;

namespace {

int HostileSeconds() {
    const char* text = std::getenv("ZORVAN_HOSTILE_SECONDS");
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : 60;
}

// Milliseconds of the month of a log line's "time" ("2026-01-02T03:04:05.678Z"), or -1.
long long LineTimeMs(const std::string& line) {
    const size_t at = line.find("\"time\":\"");
    if (at == std::string::npos) return -1;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    if (std::sscanf(line.c_str() + at + 8, "%d-%d-%dT%d:%d:%d.%dZ", &year, &month, &day, &hour, &minute, &second, &ms) != 7) {
        return -1;
    }
    return ((((day * 24LL + hour) * 60 + minute) * 60 + second) * 1000) + ms;
}

// The times of the client's heartbeats (0/2 in) that the server logged.
std::vector<long long> HeartbeatTimes(const std::string& log) {
    std::vector<long long> times;
    std::istringstream in(ReadFile(log));
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"direction\":\"in\",\"main\":0,\"sub\":2,") != std::string::npos) times.push_back(LineTimeMs(line));
    }
    return times;
}

// One hostile run of `hostile` seconds; with `startRoom` the hall sends the login on to that room
// and the client sits at a table there, else it stays in the hall.
void RunHostile(int hostile, const char* startRoom) {
    LocalRoad road;
    RoadServer server(road);
    std::vector<std::string> options = {"--autoplay", "--fault-hostile", std::to_string(hostile * 1000)};
    if (startRoom) {
        options.push_back("--start-room");
        options.push_back(startRoom);
    }
    ASSERT_TRUE(server.Start(options));

    // No waits for the hall or the table: under this traffic either may never come, and that is
    // allowed. The pictures are for a look.
    std::ostringstream script;
    script << "wait " << hostile / 2 << "\nsnap halfway\nwait " << hostile - hostile / 2 + 3
           << "\nsnap after\nlog still drawing\nquit\n";
    RoadClient client(road);
    ASSERT_TRUE(client.Start(server.HttpPort(), script.str(), {"--quit-after", std::to_string(hostile + 30)}));

    EXPECT_EQ(client.Wait(seconds(hostile + 60)), 0) << "the client crashed or hung:\n" << client.Output();
    EXPECT_NE(client.Output().find("script: still drawing"), std::string::npos) << client.Output();

    const std::string log = server.Log();
    EXPECT_NE(log.find("fault: hostile traffic ends"), std::string::npos) << "the hostile time did not run out";
    size_t sent = 0;
    for (size_t at = log.find("\"direction\":\"out\""); at != std::string::npos; at = log.find("\"direction\":\"out\"", at + 1)) ++sent;
    EXPECT_GT(sent, static_cast<size_t>(hostile) * 20) << "the garbage never flowed";
    if (startRoom) {
        EXPECT_NE(log.find("\"role\":\"room"), std::string::npos) << "the client never reached the room";
    }
    // Its heartbeats went on the whole time: a connection lost to the garbage is made again by the
    // login, so no gap is longer than a receive time-out plus a failure dialog's countdown.
    const std::vector<long long> beats = HeartbeatTimes(server.LogPath());
    ASSERT_GE(beats.size(), static_cast<size_t>(hostile / 4)) << "too few heartbeats";
    long long longest = 0;
    for (size_t i = 1; i < beats.size(); ++i) longest = std::max(longest, beats[i] - beats[i - 1]);
    EXPECT_LT(longest, 32000) << "the heartbeats stopped for " << longest << " ms";
    // Whatever the client made of the garbage, what it sent was framed and keyed right.
    for (const std::string& line : server.Errors()) {
        EXPECT_EQ(line.find("frame"), std::string::npos) << line;
        EXPECT_EQ(line.find("check byte"), std::string::npos) << line;
    }
    for (const char* name : {"halfway.png", "after.png"}) {
        KeepPicture(client.Frame(name), std::string("e2e-hostile-") + (startRoom ? "table-" : "hall-") + name);
    }
}

} // namespace

// The minute in two halves: one in the hall, one at the table of the classic room.
TEST(HostileServer, TheClientLivesThroughAMinuteOfGarbageAndKeepsItsHeartbeat) {
    const int hostile = HostileSeconds();
    {
        SCOPED_TRACE("in the hall");
        RunHostile(hostile - hostile / 2, nullptr);
    }
    {
        SCOPED_TRACE("at the table");
        RunHostile(hostile / 2, "10031");
    }
}
