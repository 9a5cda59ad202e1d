/*
 * Runs the server and the client as child processes and reads the results from the files they
 * leave. LocalRoad provides the common folder, RoadServer and RoadClient derive their file names
 * from it, and each builds an argument list for a Child. The server has to be up first, because
 * its HTTP port is known only from its output and the client needs it to start.
 */
#include "tests/support/LocalRoad.h"

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// The build gives this file the programs' paths (tests/CMakeLists.txt); without them no run starts.
std::vector<std::string> BaseServerArgs(const std::string& resources, const std::string& log) {
#if defined(ZORVAN_SERVER_BINARY) && defined(ZORVAN_CLIENT_BINARY)
    return ServerArgs(resources, log);
#else
    (void)resources;
    (void)log;
    return {};
#endif
}

std::vector<std::string> BaseClientArgs(int httpPort, const std::string& data, const std::string& frames) {
#if defined(ZORVAN_SERVER_BINARY) && defined(ZORVAN_CLIENT_BINARY)
    return ClientArgs(httpPort, data, frames);
#else
    (void)httpPort;
    (void)data;
    (void)frames;
    return {};
#endif
}

// Overwrites the value that follows an option already in the list and adds nothing when the option
// is absent. With 8080, "--http-port", "0" becomes "--http-port", "8080"; a value of 0 or less
// keeps what is there.
void SetOption(std::vector<std::string>& args, const std::string& option, int value) {
    if (value <= 0) return;
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == option) args[i + 1] = std::to_string(value);
    }
}

} // namespace

// Relies on m_temp being declared before m_resources: the folder must exist before a path in it is
// built.
LocalRoad::LocalRoad() : m_resources(m_temp.file("resources")) { CopyBundleTables(m_resources); }

RoadServer::RoadServer(const LocalRoad& road, const std::string& name)
    : m_resources(road.Resources()), m_log(road.file(name + ".log")), m_out(road.file(name + ".out")) {}

RoadServer::~RoadServer() = default;

::testing::AssertionResult RoadServer::Start(const std::vector<std::string>& options, const ServerPorts& ports) {
    std::vector<std::string> args = BaseServerArgs(m_resources, m_log);
    if (args.empty()) return ::testing::AssertionFailure() << "this build has no zorvan-server";
    SetOption(args, "--http-port", ports.http);
    SetOption(args, "--hall-port", ports.hall);
    args.insert(args.end(), options.begin(), options.end());
    m_child = std::make_unique<Child>(args, m_out);
    if (!m_child->Started()) return ::testing::AssertionFailure() << "zorvan-server did not start";
    m_ports = WaitForServerPorts(m_out, std::chrono::seconds(10));
    // A port of 0 or less means the line didn't come in time, and the output so far goes into the
    // failure message.
    if (m_ports.http <= 0) return ::testing::AssertionFailure() << "no ports line:\n" << Output();
    return ::testing::AssertionSuccess();
}

int RoadServer::Stop() {
    if (!m_child) return -1;
    m_child->Signal(SIGTERM);
    return m_child->Wait(std::chrono::seconds(10));
}

int RoadServer::Wait(std::chrono::milliseconds limit) { return m_child ? m_child->Wait(limit) : -1; }

RoadClient::RoadClient(const LocalRoad& road, const std::string& name)
    : m_script(road.file(name + ".txt")),
      m_data(road.file(name + "-data")),
      m_frames(road.file(name + "-frames")),
      m_out(road.file(name + ".out")) {}

RoadClient::~RoadClient() = default;

bool RoadClient::Start(int httpPort, const std::string& script, const std::vector<std::string>& options) {
    std::vector<std::string> args = BaseClientArgs(httpPort, m_data, m_frames);
    if (args.empty()) return false;
    if (!script.empty()) {
        // The temporary stream closes at the end of the statement, so the whole script is on disk
        // before the program starts.
        std::ofstream(m_script, std::ios::binary | std::ios::trunc) << script;
        args.insert(args.end(), {"--script", m_script});
    }
    args.insert(args.end(), options.begin(), options.end());
    m_child = std::make_unique<Child>(args, m_out);
    return m_child->Started();
}

int RoadClient::Wait(std::chrono::milliseconds limit) { return m_child ? m_child->Wait(limit) : -1; }

std::vector<UserLine> UserLines(const std::string& output) {
    // A line "script: user id=7 gold=1500 ingots=-2 items=3:2,15:1" gives gold 1500, ingots -2 and
    // the items 3 (two) and 15 (one). The item list may be empty, which leaves the map empty.
    static const std::regex line("script: user id=[0-9]+ gold=(-?[0-9]+) ingots=(-?[0-9]+) items=([0-9:,]*)");
    static const std::regex item("([0-9]+):([0-9]+)");
    std::vector<UserLine> out;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        UserLine user;
        user.gold = std::stol((*it)[1]);
        user.ingots = std::stol((*it)[2]);
        const std::string items = (*it)[3];
        for (std::sregex_iterator i(items.begin(), items.end(), item), e; i != e; ++i) {
            // An id listed twice keeps its last count.
            user.items[std::stol((*i)[1])] = std::stol((*i)[2]);
        }
        out.push_back(user);
    }
    return out;
}

void KeepPicture(const std::string& from, const std::string& to) {
    std::error_code ec;
    // The error code overload reports a failed copy instead of throwing, and the result is
    // dropped.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

} // namespace testsupport
