#pragma once

// Stops every thread that works for the program in the background, waiting for each: the
// downloads (nothing more is reported), the engine's HTTP client (a request under way is
// abandoned) and the game-server connection's worker (closed quietly). Afterwards the singletons
// those threads report to can be freed. Main thread; once, at shutdown.
void StopBackgroundWork();
