#pragma once
// The local game server in the test's own process: every port chosen by the system, its resources
// (www/) and log (server.log) in the test's own folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "localserver/GameServer.h"
#include "localserver/ServerOptions.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// The usual options of a test's server in `dir`.
localserver::ServerOptions LocalServerOptions(const TempDir& dir);

// A fixture with one such server, started by the test (or its own SetUp).
class LocalServerTest : public ::testing::Test {
protected:
    // Starts the server with LocalServerOptions changed by `adjust`; a failed start fails the test.
    void StartServer(const std::function<void(localserver::ServerOptions&)>& adjust = nullptr);
    // The whole log, its lines with an "error" field (the rules a client broke) and their number.
    std::string LogText() const;
    std::vector<std::string> LogErrorLines() const;
    int LogErrorCount() const { return static_cast<int>(LogErrorLines().size()); }
    uint16_t Room(uint16_t id) const { return server->RoomPort(id); }

    TempDir dir;
    std::unique_ptr<localserver::GameServer> server;
};

} // namespace testsupport
