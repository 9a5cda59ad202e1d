#pragma once
#include <string>

#include "engine/host/CCDesktopHost.h"

// What the desktop program is asked to do on its command line.
struct AppOptions {
    cocos2d::CCHostSettings host;  // window size, offscreen drawing
    std::string dataFolder;        // the writable folder; empty: the default caches folder
    std::string resourceBase;      // base address of the resource update, ends with "/"
    std::string framesFolder;      // empty: no pictures
    double quitAfter = 0;          // seconds; 0: run until closed
    // One tap at a window point (pixels from the top left) once the hall shows the signed-in
    // player: a scripted road through the hall's own buttons.
    bool tapInHall = false;
    float tapX = 0;
    float tapY = 0;
    std::string scriptFile;  // --script: commands run from start-up; empty: none

    // The default resource base: the local game server on loopback.
    static std::string DefaultResourceBase();
};

enum class AppOptionsResult { kRun, kHelp, kBad };

// Reads argv[1..]; on kBad, error says what was wrong. "--name value" and "--name=value" both work.
AppOptionsResult ParseAppOptions(int argc, const char* const* argv, AppOptions* options, std::string* error);

// The --help text.
std::string AppOptionsUsage(const char* program);
