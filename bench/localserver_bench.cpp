/*
 * Starts a game server inside the benchmark's own process and plays against it with one thread per
 * scripted player. Each iteration has its own server: the player threads are joined, the server is
 * stopped, and only then are its errors and finished games read. Player threads report failure
 * through an atomic counter, and the benchmark state is touched by the main thread alone.
 */
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "localserver/GameServer.h"
#include "localserver/testclient/ScriptedPlayer.h"

namespace {

// 100 scripted players log in and play whole games at once against one local server; the bots
// move without delay and the server plays the players' turns. The figure is games per second.
void BM_LocalServerGames(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    const int gamesEach = 3;
    char folder[] = "/tmp/zorvan-bench-XXXXXX";
    // mkdtemp replaces the X's in place, so folder must be a writable array; from here on it holds
    // the real path.
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        localserver::ServerOptions o;
        // Port 0 lets the system choose a free port, which is why the players ask the server for
        // its ports below.
        o.httpPort = 0;
        o.hallPort = 0;
        o.roomPort = 0;
        o.resources = folder;
        o.botDelayMs = 0;
        o.dealMs = 0;
        o.autoplay = true;
        localserver::GameServer server(o);
        std::string error;
        if (!server.Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::atomic<int> failed{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < players; ++i) {
            // i is copied because the loop changes it while the thread starts. The references hold
            // because the threads are joined before those variables go.
            threads.emplace_back([&, i] {
                localserver::ScriptedPlayer p("bench" + std::to_string(i), "pw");
                // The first step that fails skips the rest, so failed counts players, not steps.
                if (!p.LoginHall(server.Hall().port) || !p.EnterRoom(server.RoomPort(10037)) ||
                    !p.PlayGames(gamesEach, 120000)) {
                    ++failed;
                }
            });
        }
        for (auto& t : threads) t.join();
        server.Stop();
        if (failed > 0 || server.Errors() > 0) {
            state.SkipWithError("a player failed or the server logged an error");
            return;
        }
        state.counters["games"] = server.GamesFinished();
        // The rate is taken over the measured time: 300 games in 10 s would show 30.
        state.counters["games_per_second"] =
            benchmark::Counter(server.GamesFinished(), benchmark::Counter::kIsIterationInvariantRate);
    }
    const std::string cleanup = std::string(folder) + "/phoneServer2.xml";
    // rmdir removes only an empty folder, so the file goes first.
    unlink(cleanup.c_str());
    rmdir(folder);
}

BENCHMARK(BM_LocalServerGames)->Arg(100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
