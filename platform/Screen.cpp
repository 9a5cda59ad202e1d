/*
 * Keeps a brightness value and a call count in memory, both under one mutex, so a set changes the
 * pair together.
 */
#include "platform/Screen.h"

#include <mutex>

namespace platform {

namespace {

std::mutex g_mutex;
float g_brightness = 0.5f;
int g_setCount = 0;

} // namespace

bool SetScreenBrightness(float value) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Values beyond the range are clamped: 1.7 is kept as 1, -0.2 as 0.
    g_brightness = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    ++g_setCount;
    return true;
}

float GetScreenBrightness() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_brightness;
}

int GetScreenBrightnessSetCount() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_setCount;
}

void ResetScreen() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_brightness = 0.5f;
    g_setCount = 0;
}

} // namespace platform
