// Compiled into every test program: before any test runs, the engine's bundle is the one the build
// generated and the writable folder is a fresh temporary folder of this process, so that nothing a
// test does reaches the user's home. Values already set in the environment are kept.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "platform/BrowserLauncher.h"

namespace {

std::string g_writable;

void removeWritable() {
    std::error_code ec;
    if (!g_writable.empty()) std::filesystem::remove_all(g_writable, ec);
}

struct TestEnvironment {
    TestEnvironment() {
        setenv("ZORVAN_BUNDLE", ZORVAN_TEST_BUNDLE, 0);
        // No test starts a real browser: one that forgets its own launcher sees the launch fail.
        platform::SetBrowserLauncher([](const std::vector<std::string>&) { return false; });
        if (std::getenv("ZORVAN_WRITABLE")) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvan-writable-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) return;
        g_writable = buf.data();
        setenv("ZORVAN_WRITABLE", g_writable.c_str(), 1);
        std::atexit(removeWritable);
    }
};

TestEnvironment g_environment;

} // namespace
