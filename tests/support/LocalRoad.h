#pragma once
// The end-to-end road: the built zorvan-server and zorvan run as programs on loopback, each with
// its files in the test's own folder, and the readings of what they print.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// One road's folder, with a copy of the bundle's tables (resources/) for its servers to serve;
// the server writes its phoneServer2.xml over the copy.
class LocalRoad {
public:
    LocalRoad();
    LocalRoad(const LocalRoad&) = delete;
    LocalRoad& operator=(const LocalRoad&) = delete;

    std::string file(const std::string& name) const { return m_temp.file(name); }
    const std::string& Resources() const { return m_resources; }

private:
    TempDir m_temp;
    std::string m_resources;
};

// The local game server: ServerArgs (every port chosen by the system, no notice) plus the test's
// options; its output in NAME.out, its log in NAME.log.
class RoadServer {
public:
    explicit RoadServer(const LocalRoad& road, const std::string& name = "server");
    ~RoadServer();
    RoadServer(const RoadServer&) = delete;
    RoadServer& operator=(const RoadServer&) = delete;

    // Starts it and waits (up to 10 s) for its ports line; a failure carries its output. Ports
    // given replace the system's choice (a server back on the ports of one before it).
    ::testing::AssertionResult Start(const std::vector<std::string>& options = {}, const ServerPorts& ports = {});
    // SIGTERM, then a wait of up to 10 s; the exit status.
    int Stop();
    // The exit status, or -1 when it did not end within the time.
    int Wait(std::chrono::milliseconds limit);
    // Whether it still runs.
    bool Running() const { return m_child && m_child->Running(); }
    // Ends the process now (a server stopped before the test's end).
    void Close() { m_child.reset(); }

    int HttpPort() const { return m_ports.http; }
    const ServerPorts& Ports() const { return m_ports; }
    const std::string& LogPath() const { return m_log; }
    std::string Log() const { return ReadFile(m_log); }
    std::string Output() const { return ReadFile(m_out); }
    // The log's lines with an "error" field (the rules a client broke), and the first of them.
    std::vector<std::string> Errors() const { return ErrorLines(m_log); }
    std::string FirstError() const { return FirstErrorLine(m_log); }

private:
    std::string m_resources;
    std::string m_log;
    std::string m_out;
    ServerPorts m_ports;
    std::unique_ptr<Child> m_child;
};

// The client, headless: ClientArgs (its data in NAME-data, its pictures in NAME-frames) against a
// server's HTTP port, plus `--script NAME.txt` when given a script text and the test's options;
// its output in NAME.out.
class RoadClient {
public:
    explicit RoadClient(const LocalRoad& road, const std::string& name = "client");
    ~RoadClient();
    RoadClient(const RoadClient&) = delete;
    RoadClient& operator=(const RoadClient&) = delete;

    // Writes the script (none when empty) and starts the program; false when it did not start.
    bool Start(int httpPort, const std::string& script, const std::vector<std::string>& options = {});
    // The exit status, or -1 when it did not end within the time.
    int Wait(std::chrono::milliseconds limit);

    const std::string& Data() const { return m_data; }
    const std::string& Frames() const { return m_frames; }
    // Frames() + "/" + name.
    std::string Frame(const std::string& name) const { return m_frames + "/" + name; }
    const std::string& OutputPath() const { return m_out; }
    std::string Output() const { return ReadFile(m_out); }

private:
    std::string m_script;
    std::string m_data;
    std::string m_frames;
    std::string m_out;
    std::unique_ptr<Child> m_child;
};

// A "script: user id=N gold=G ingots=Y items=ID:COUNT,..." line of the client's output.
struct UserLine {
    long gold = 0;
    long ingots = 0;
    std::map<long, long> items;
};
// Each of them, in order.
std::vector<UserLine> UserLines(const std::string& output);

// Copies a picture for a look at the road (the test's working folder is the build folder); a
// missing one is left to the test's own checks.
void KeepPicture(const std::string& from, const std::string& to);

} // namespace testsupport
