#pragma once
#include <chrono>
#include <functional>

namespace testsupport {

// Polls `done` until it holds or `limit` of real time has passed; `between` runs after each
// unmet poll (a frame step, say). True when `done` held. Every wait for another thread goes
// through here, so that no test can hang on a condition that never comes.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::milliseconds(5000),
               const std::function<void()>& between = {});

} // namespace testsupport
