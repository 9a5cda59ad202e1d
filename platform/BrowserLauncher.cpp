#include "platform/BrowserLauncher.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

namespace {

std::mutex g_mutex;

BrowserLauncher& launcher() {
    static BrowserLauncher l;
    return l;
}

bool spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        std::fprintf(stderr, "Platform: could not start %s: %s\n", args[0], std::strerror(rc));
        return false;
    }
    // The opener may outlive the call (some wait for the browser); a thread of its own reaps it so
    // that it leaves no zombie, without touching the process's SIGCHLD handling.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace

void SetBrowserLauncher(BrowserLauncher l) {
    std::lock_guard<std::mutex> lock(g_mutex);
    launcher() = std::move(l);
}

bool LaunchBrowser(const std::vector<std::string>& argv) {
    BrowserLauncher l;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        l = launcher();
    }
    return l ? l(argv) : spawnDetached(argv);
}

} // namespace platform
