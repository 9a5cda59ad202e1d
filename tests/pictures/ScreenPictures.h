#pragma once
// The registry behind `make pictures`: every screen built so far, each drawn once with sample data
// by the offscreen renderer into <folder>/<ClassName>.png. A screen adds itself with one line in a
// source file of this folder:
//
//   ZORVAN_SCREEN_PICTURE(CMyDialog, [](ScreenStage& stage) { return CMyDialog::create(...); });
//
// The maker runs on a fresh engine (1024 x 768, scales 1, the common sheet loaded) with a stage
// that holds the sample connection and data; it returns the node to show (run on a scene of its
// own) or a scene, or null when the screen can't be made (the run then fails).
#include <functional>
#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/ScriptedGameServer.h"

namespace pictures {

// What a maker may use; the program makes one per screen and tears it down after the picture.
struct ScreenStage {
    testsupport::EngineHarness& engine;
    testsupport::ScriptedGameServer& server;  // a scripted game server, for screens that connect
    // Run after the picture, before the global state goes: a maker's undoing of what it set.
    std::vector<std::function<void()>> cleanups;
};

using ScreenMaker = std::function<cocos2d::CCNode*(ScreenStage&)>;

struct ScreenPicture {
    std::string className;
    ScreenMaker make;
    float settle;  // seconds of frames after the maker, for animations to come to rest
};

// In the order of registration within a file; files in link order.
std::vector<ScreenPicture>& ScreenPictures();

struct ScreenPictureRegistration {
    ScreenPictureRegistration(const char* className, ScreenMaker make, float settle = 0.5f) {
        ScreenPictures().push_back(ScreenPicture{className, std::move(make), settle});
    }
};

} // namespace pictures

#define ZORVAN_SCREEN_PICTURE(ClassName, ...) \
    static const ::pictures::ScreenPictureRegistration g_screenPicture##ClassName(#ClassName, __VA_ARGS__)
