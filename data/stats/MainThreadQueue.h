#pragma once
#include <functional>

// Work that must run on the main (engine) thread, such as everything that reads the global state or
// touches the engine's HTTP client. On the main thread it runs at once; from any other thread it is
// queued and run, in the order queued, right after the scheduler's update of the next frame.
// Safe from any thread.
void RunOnMainThread(std::function<void()> work);

// Work queued and not yet run (tests).
int PendingMainThreadWork();
