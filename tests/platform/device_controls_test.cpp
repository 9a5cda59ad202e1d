/*
 * Checks that brightness and system sound calls are remembered for tests to read back, with
 * brightness starting at one half after a reset.
 */
#include <gtest/gtest.h>

#include "platform/Screen.h"
#include "platform/SystemSound.h"

namespace {

TEST(DeviceControlsTest, RecordersKeepWhatWasSet) {
    platform::ResetScreen();
    EXPECT_FLOAT_EQ(platform::GetScreenBrightness(), 0.5f);
    EXPECT_TRUE(platform::SetScreenBrightness(0.8f));
    // Out of range but still accepted: 3.0 is stored as 1.0 and counts as the second set.
    EXPECT_TRUE(platform::SetScreenBrightness(3.0f));
    EXPECT_FLOAT_EQ(platform::GetScreenBrightness(), 1.0f);
    EXPECT_EQ(platform::GetScreenBrightnessSetCount(), 2);

    platform::ClearPlayedSystemSounds();
    platform::PlaySystemSound(platform::kSystemSoundVibrate);
    platform::PlaySystemSound(1000);
    // Sounds are listed in the order played.
    EXPECT_EQ(platform::GetPlayedSystemSounds(), (std::vector<unsigned int>{4095, 1000}));
    platform::ClearPlayedSystemSounds();
    EXPECT_TRUE(platform::GetPlayedSystemSounds().empty());
}

} // namespace
