/*
 * Keeps a mutex-guarded record of the sound ids asked for, which callers read as a copy.
 */
#include "platform/SystemSound.h"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {

std::mutex g_mutex;
std::vector<unsigned int> g_played;

} // namespace

void PlaySystemSound(unsigned int soundId) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_played.push_back(soundId);
    }
    // Logged after the lock is released, so slow output doesn't hold up other callers.
    if (soundId == kSystemSoundVibrate) std::fprintf(stderr, "Platform: vibrate\n");
}

std::vector<unsigned int> GetPlayedSystemSounds() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_played;
}

void ClearPlayedSystemSounds() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_played.clear();
}

} // namespace platform
