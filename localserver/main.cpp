// zorvan-server: the local game server for development and tests (see --help).
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "localserver/GameServer.h"
#include "localserver/ServerOptions.h"

int main(int argc, char** argv) {
    localserver::ServerOptions options;
    std::string error;
    if (!localserver::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "zorvan-server: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(localserver::HelpText().c_str(), stdout);
        return 0;
    }
    // SIGINT and SIGTERM are taken by a thread of their own, so that stopping runs outside a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    localserver::GameServer server(options);
    if (!server.Start(error)) {
        std::fprintf(stderr, "zorvan-server: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s\n", server.PortsLine().c_str());
    std::fflush(stdout);
    std::thread([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    }).detach();
    server.Wait();
    server.Stop();
    const int errors = server.Errors();
    if (errors > 0) std::fprintf(stderr, "zorvan-server: %d client errors logged\n", errors);
    return options.exitAfterGames > 0 && errors > 0 ? 1 : 0;
}
