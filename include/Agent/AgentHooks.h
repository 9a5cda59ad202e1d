#pragma once
#include <functional>

// What the agent needs of the screens and the global state, registered at start-up. Each hook
// that is not set does nothing, so the agent works on its own in tests.
struct AgentHooks {
    // OnLoginFinished without a callback: set the global state word to 1 and replace the running
    // scene with the login layer's scene.
    std::function<void()> enterLoginScene;
    // A verified channel token: raise the global platform-login-done flag.
    std::function<void()> platformLoginDone;
    // The busy overlay tagged 3344 on the current hall layer, else the table layer: add it with the
    // text (never null here) and, when seconds > 0, let it remove itself after that time ...
    std::function<void(const char* text, float seconds)> showBusy;
    // ... and remove it again.
    std::function<void()> hideBusy;
    // The charge-update request 2/15 (no body) to the game server.
    std::function<void()> sendChargeUpdate;
    // The hall's error box with a display (UTF-8) text.
    std::function<void(const char* text)> showErrorBox;
};
