#pragma once
// Real programs run by the end-to-end tests: a child process with its output in a file, and the
// readings of what the local game server prints and logs.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

// A child process (argv[0] is the program's path) with stdout and stderr in one file; killed when
// still running at destruction.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::string& output);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The exit status, or -1 when it did not end within the time (or ended by a signal).
    int Wait(std::chrono::milliseconds limit);
    bool Started() const { return m_pid > 0; }
    bool Running();
    // Sends the signal (SIGTERM, SIGKILL, SIGSTOP...) while the child runs.
    void Signal(int sig);
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    bool m_done = false;
    int m_status = -1;
};

// A whole file ("" when missing).
std::string ReadFile(const std::string& path);
// Waits, bounded, until the file holds the text; false on time-out.
bool WaitForText(const std::string& path, const std::string& text, std::chrono::milliseconds limit);

// The local game server's ports from its "ports http=P hall=P ROOM=P ..." line.
struct ServerPorts {
    int http = 0;
    int hall = 0;
};
// Waits, bounded, for the "ports ..." line; zeros on time-out.
ServerPorts WaitForServerPorts(const std::string& output, std::chrono::milliseconds limit);
// The HTTP port alone (0 on time-out).
int WaitForHttpPort(const std::string& output, std::chrono::milliseconds limit);

// The server log's lines with an "error" field: the rules a client broke.
std::vector<std::string> ErrorLines(const std::string& log);
// The first of them, or "" (for a failure message).
std::string FirstErrorLine(const std::string& log);

bool IsPng(const std::string& path);

// Copies the bundle's tables (*.xml) into a new resources folder for the server to serve.
void CopyBundleTables(const std::string& resources);

#if defined(ZORVAN_SERVER_BINARY) && defined(ZORVAN_CLIENT_BINARY)
// The local game server's usual start for a test: every port chosen by the system, no notice.
inline std::vector<std::string> ServerArgs(const std::string& resources, const std::string& log) {
    return {ZORVAN_SERVER_BINARY, "--http-port", "0", "--hall-port", "0", "--room-port", "0",
            "--notice", "none", "--log", log, "--resources", resources};
}
// The client's usual start: offscreen, its own data folder, the server's resources.
inline std::vector<std::string> ClientArgs(int httpPort, const std::string& data, const std::string& frames) {
    return {ZORVAN_CLIENT_BINARY, "--offscreen", "--frames", frames, "--data", data,
            "--resource-base", "http://127.0.0.1:" + std::to_string(httpPort) + "/"};
}
#endif

} // namespace testsupport
