#pragma once
#include <functional>

#include "engine/application/CCApplication.h"

class IAgent;

// The engine's application: starts the game (frame rate, screen scales, the voice cache, the
// channel agent, the player's settings, the common sheet, the first scene), pauses and resumes it
// around the background, and at its end stops the background threads and frees the singletons.
//
// Main thread only.
class AppDelegate : public cocos2d::CCApplication {
public:
    static constexpr double kAnimationInterval = 1.0 / 30;
    // The layout's design size: the scales are the window's size over these.
    static constexpr float kDesignWidth = 1024.0f;
    static constexpr float kDesignHeight = 768.0f;
    static constexpr int kExitReportEvent = 6;

    // The agent is not owned (the channel's singleton unless a test gives its own).
    explicit AppDelegate(IAgent* agent = nullptr);
    // Ends the audio engine, reports the exit, stops the background threads, lets the scenes go
    // (the director is torn down), then DestroySingletons.
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    // With the channel's suspend-exit switch on, ends the program (through the exit seam, so the
    // shutdown stays orderly); otherwise frees unused textures and pauses the game and its sounds.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Frees, in this order and each only when it exists: the contest lists, the global state, the
    // local log store, the tip-text, web-site and contest-schedule tables.
    virtual void DestroySingletons();

    // The contest list store lives with the contest screens; until they register how to free it,
    // DestroySingletons skips it.
    static void SetContestListDestroyer(std::function<void()> destroyer);

private:
    IAgent* m_agent;
};
