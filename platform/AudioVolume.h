#pragma once

namespace platform {

// The background-music volume handed to the sound output, 0 to 1. The stand-in keeps the last value
// set and counts the calls. Starts at 1.
void SetBackgroundMusicVolume(float volume);
float GetBackgroundMusicVolume();
int GetBackgroundMusicVolumeSetCount();
// Back to 1 and no calls (tests).
void ResetAudioVolume();

} // namespace platform
