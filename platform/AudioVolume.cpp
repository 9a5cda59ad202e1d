/*
 * Keeps a music volume and a count of its setter calls under one lock, so that both change
 * together.
 */
#include "platform/AudioVolume.h"

#include <mutex>

namespace platform {

namespace {

std::mutex g_mutex;
float g_musicVolume = 1.0f;
int g_setCount = 0;

} // namespace

void SetBackgroundMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Limits the value to the range: -0.5 is stored as 0, 1.5 as 1.
    g_musicVolume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    // Counts calls, not changes: setting the same value again still adds one.
    ++g_setCount;
}

float GetBackgroundMusicVolume() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_musicVolume;
}

int GetBackgroundMusicVolumeSetCount() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_setCount;
}

void ResetAudioVolume() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_musicVolume = 1.0f;
    g_setCount = 0;
}

} // namespace platform
