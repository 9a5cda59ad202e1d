/*
 * Starts a game server inside the test process from options tied to the test's folder, and reads
 * its log back. The log is opened anew on each call, so a reading shows what has reached the file
 * by then.
 */
#include "tests/support/LocalServerFixture.h"

#include <fstream>
#include <sstream>

namespace testsupport {

localserver::ServerOptions LocalServerOptions(const TempDir& dir) {
    localserver::ServerOptions o;
    o.httpPort = 0;
    o.hallPort = 0;
    o.roomPort = 0;
    o.resources = dir.file("www");
    o.logFile = dir.file("server.log");
    return o;
}

void LocalServerTest::StartServer(const std::function<void(localserver::ServerOptions&)>& adjust) {
    localserver::ServerOptions o = LocalServerOptions(dir);
    // Runs after the defaults are set and before the server is built, so a test can override any
    // of them.
    if (adjust) adjust(o);
    server = std::make_unique<localserver::GameServer>(o);
    std::string error;
    // A failed assertion returns from this method alone; the calling test still runs on unless it
    // checks for the failure.
    ASSERT_TRUE(server->Start(error)) << error;
}

std::string LocalServerTest::LogText() const {
    std::ifstream in(dir.file("server.log"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> LocalServerTest::LogErrorLines() const {
    std::vector<std::string> out;
    std::istringstream lines(LogText());
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"error\":") != std::string::npos) out.push_back(line);
    }
    return out;
}

} // namespace testsupport
