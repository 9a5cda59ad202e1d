#pragma once
#include "app/AppOptions.h"

// The desktop program in place of the phone's process entry and application controller: sets up
// the folders and addresses of the options, opens the host (window or offscreen), launches the
// application, runs frames at the director's animation interval and maps the window's life to the
// application's (minimised is the background, restored the foreground). Closing the window, a
// quit of the game, --quit-after, Ctrl-C and a terminate request all go through the engine's exit seam, which ends the loop;
// the orderly shutdown follows. Returns the program's exit status.
int RunDesktopProgram(const AppOptions& options);
