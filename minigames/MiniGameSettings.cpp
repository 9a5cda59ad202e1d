/*
 * Keeps one shared settings object; a setter call replaces both strings at once.
 */
#include "minigames/MiniGameSettings.h"

namespace {
MiniGameSettings& settings() {
    static MiniGameSettings s;
    return s;
}
} // namespace

const MiniGameSettings& GetMiniGameSettings() { return settings(); }

void SetMiniGameSettings(const MiniGameSettings& value) { settings() = value; }
