// From the program's start to the hall: the real build/zorvan, offscreen with a fresh data folder
// (so every table is fetched, as on a first start), against build/zorvan-server on loopback, until
// the hall shows the signed-in player. The loading scene waits 1 s before it prepares the login
// (a fixed pause of the start-up, not work): it is taken off the figure, and the goal is the rest.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

constexpr double kLoadingWaitMs = 1000.0;
constexpr double kGoalMs = 300.0;

struct LocalServer {
    testsupport::TempDir temp;
    std::unique_ptr<testsupport::Child> server;
    int httpPort = 0;
    LocalServer() {
        const std::string resources = temp.file("resources");
        testsupport::CopyBundleTables(resources);
        server = std::make_unique<testsupport::Child>(
            testsupport::ServerArgs(resources, temp.file("server.log")), temp.file("server.out"));
        httpPort = testsupport::WaitForHttpPort(temp.file("server.out"), std::chrono::seconds(10));
    }
};

void BM_StartToHall(benchmark::State& state) {
    LocalServer local;
    if (!local.httpPort) {
        state.SkipWithError("the local game server did not start");
        return;
    }
    const std::string script = local.temp.file("hall.script");
    FILE* out = std::fopen(script.c_str(), "w");
    if (!out) {
        state.SkipWithError("no script");
        return;
    }
    std::fputs("wait-hall\nlog hall\nquit\n", out);
    std::fclose(out);
    double totalBeyondWait = 0;
    int runs = 0;
    for (auto _ : state) {
        testsupport::TempDir run;
        std::vector<std::string> args = testsupport::ClientArgs(local.httpPort, run.file("data"), run.file("frames"));
        // No pictures: --frames would add a PNG per scene to the road.
        args.erase(args.begin() + 2, args.begin() + 4);
        args.push_back("--script");
        args.push_back(script);
        const auto start = std::chrono::steady_clock::now();
        testsupport::Child client(args, run.file("client.out"));
        if (!testsupport::WaitForText(run.file("client.out"), "script: hall", std::chrono::seconds(30))) {
            state.SkipWithError("the hall did not show");
            break;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        totalBeyondWait += ms - kLoadingWaitMs;
        ++runs;
        state.PauseTiming();
        client.Wait(std::chrono::seconds(10));
        state.ResumeTiming();
    }
    if (runs > 0) {
        const double beyond = totalBeyondWait / runs;
        state.counters["beyond_wait_ms"] = beyond;
        state.counters["ratio_to_goal"] = beyond / kGoalMs;
    }
    state.SetLabel("figure includes the loading scene's 1 s wait; goal: beyond_wait_ms under 300");
}
BENCHMARK(BM_StartToHall)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
