#pragma once
#include <string>

// The customer-service numbers that the mini games' tips name. Both are settings, empty until the
// program sets them; no number is built in. Main thread only.
struct MiniGameSettings {
    std::string serviceQQ;
    std::string serviceTel;
};

const MiniGameSettings& GetMiniGameSettings();
void SetMiniGameSettings(const MiniGameSettings& settings);
