#pragma once

namespace platform {

// The main screen's brightness, 0 to 1. There is no screen to dim: the stand-in keeps the last value
// set and counts the calls. Starts at 0.5.
bool SetScreenBrightness(float value);
float GetScreenBrightness();
int GetScreenBrightnessSetCount();
// Back to 0.5 and no calls (tests).
void ResetScreen();

} // namespace platform
