#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Starts a program from an argument list (argv[0] is looked up on PATH) without waiting for it;
// true when it was started. Never through a shell.
using BrowserLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// Replaces the launcher (tests, so that none starts a real browser); an empty function restores
// the system's (posix_spawnp, the child reaped by a detached thread).
void SetBrowserLauncher(BrowserLauncher launcher);
bool LaunchBrowser(const std::vector<std::string>& argv);

} // namespace platform
