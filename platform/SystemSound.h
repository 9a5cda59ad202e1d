#pragma once
#include <vector>

namespace platform {

// The system sound that makes the phone vibrate.
const unsigned int kSystemSoundVibrate = 4095;

// Plays a system sound. The stand-in records the id and, for the vibration, logs a line to stderr.
void PlaySystemSound(unsigned int soundId);
// The ids played since the last clear, oldest first (tests).
std::vector<unsigned int> GetPlayedSystemSounds();
void ClearPlayedSystemSounds();

} // namespace platform
