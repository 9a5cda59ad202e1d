/*
 * Drives CDevice and checks both what it reports and what reached the screen, the system sounds
 * and the audio engine. That platform state is shared by the whole process, so the fixture resets
 * it before each test and supplies its own list of network interfaces. The system version, set as
 * text, decides where the device id comes from and whether brightness reaches the screen. A device
 * keeps the first id it finds, so a test that wants another source has to make a new CDevice.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/SimpleAudioEngine.h"
#include "core/device/CDevice.h"
#include "core/util/Md5.h"
#include "platform/DeviceInfo.h"
#include "platform/NetInterfaces.h"
#include "platform/Screen.h"
#include "platform/SystemSound.h"
#include "tests/support/EngineFiles.h"

namespace {

std::string Md5Of(const std::string& text) {
    // Room for 32 hex digits and the closing NUL.
    char out[33];
    Md5Hex(text.c_str(), out);
    return out;
}

class DeviceTest : public testing::Test {
protected:
    void SetUp() override {
        platform::ResetScreen();
        platform::ClearPlayedSystemSounds();
        // The engine is ended before its history is cleared, so anything recorded by the ending is
        // wiped too.
        CocosDenshion::SimpleAudioEngine::end();
        CocosDenshion::SimpleAudioEngine::clearHistory();
        // The lister captures this fixture, so TearDown has to take it out again before the
        // fixture is gone.
        platform::SetInterfaceLister([this](std::vector<platform::NetInterface>& out) {
            // Counted before the failure check, so a failed listing counts as well.
            ++listed;
            if (!interfacesReadable) return false;
            // The loopback stands first in the list, so a device that simply took the first
            // interface would hash the wrong address.
            platform::NetInterface lo;
            lo.name = "lo";
            lo.up = lo.loopback = true;
            lo.hardwareAddress.assign(6, 0);
            platform::NetInterface eth;
            eth.name = "eth0";
            eth.up = true;
            eth.hardwareAddress = {0x02, 0xAB, 0xCD, 0xEF, 0x01, 0x23};
            out = {lo, eth};
            return true;
        });
    }
    void TearDown() override {
        platform::SetInterfaceLister(nullptr);
        platform::SetSystemVersion("");
    }

    // Gives the first line of the stored file. A missing file leaves the line empty, so an empty
    // result also means that nothing is stored.
    std::string StoredAdvertisingId() {
        std::ifstream in(files.writableFile("advertising_id"));
        std::string line;
        std::getline(in, line);
        return line;
    }

    // Members are built in this order and destroyed in reverse, so the test's files are there for
    // the device's whole life.
    testsupport::EngineFiles files;
    CDevice device;
    int listed = 0;
    bool interfacesReadable = true;
};

TEST_F(DeviceTest, StartsWithTheInitialValues) {
    EXPECT_FLOAT_EQ(device.GetBrightness(), 0.5f);
    EXPECT_EQ(device.IsVibrateOn(), 0);
    EXPECT_FLOAT_EQ(device.GetMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(device.GetEffectVolume(), 0.5f);
    EXPECT_EQ(device.Reserved1(), 0);
}

TEST_F(DeviceTest, VersionTextIsComparedAsANumber) {
    // As numbers 10.3 is above 7.0, while as text "10.3.1" would sort below "7.0". Reading stops
    // at the second dot, and text without a leading number gives 0, as null does.
    EXPECT_DOUBLE_EQ(CDevice::VersionNumber("7.0"), 7.0);
    EXPECT_DOUBLE_EQ(CDevice::VersionNumber("10.3.1"), 10.3);
    EXPECT_DOUBLE_EQ(CDevice::VersionNumber("4.3"), 4.3);
    EXPECT_DOUBLE_EQ(CDevice::VersionNumber("x"), 0.0);
    EXPECT_DOUBLE_EQ(CDevice::VersionNumber(nullptr), 0.0);
}

TEST_F(DeviceTest, IdSourceFollowsTheSystemVersion) {
    // The hashed text is eth0's six bytes as upper-case hex pairs joined by colons; another case
    // or separator would give a different id.
    const std::string macId = Md5Of("02:AB:CD:EF:01:23");
    struct Case {
        const char* version;
        bool advertising;
    };
    // 8 and later must not fall back to the hardware address: later systems answer every phone
    // with one dummy address, which would give them all one account.
    for (Case c : {Case{"6.1.3", false}, Case{"4.3", false}, Case{"7.0", true}, Case{"8.1", true},
                   Case{"10.0", true}, Case{"17.2.1", true}}) {
        platform::SetSystemVersion(c.version);
        // A new device for each version, because a cached id would answer for all the later cases.
        CDevice fresh;
        const char* id = fresh.GetDeviceId();
        ASSERT_NE(id, nullptr) << c.version;
        // The stored identifier is read after GetDeviceId, so one that was first written during
        // that call is seen too.
        EXPECT_EQ(std::string(id), c.advertising ? Md5Of(StoredAdvertisingId()) : macId) << c.version;
        EXPECT_EQ(std::strlen(id), 32u);
        for (const char* p = id; *p; ++p) EXPECT_TRUE(isxdigit(*p) && !islower(*p)) << id;
    }
    // The length of a UUID in text form: 32 hex digits and four hyphens.
    EXPECT_EQ(StoredAdvertisingId().size(), 36u);
}

TEST_F(DeviceTest, IdIsCachedAfterTheFirstRead) {
    platform::SetSystemVersion("6.0");
    const char* first = device.GetDeviceId();
    ASSERT_NE(first, nullptr);
    std::string text = first;
    EXPECT_EQ(listed, 1);
    platform::SetSystemVersion("7.0");
    // Both sides are const char*, so this compares addresses: the same buffer must come back
    // although the version now points to the other source. The string copy on the next line shows
    // that its characters were not rewritten either.
    EXPECT_EQ(device.GetDeviceId(), first);
    EXPECT_EQ(text, first);
    EXPECT_EQ(listed, 1);

    CDevice other;  // advertising branch: the stored identifier may vanish, the cache stays
    platform::SetSystemVersion("9.0");
    std::string id = other.GetDeviceId();
    std::remove(files.writableFile("advertising_id").c_str());
    EXPECT_EQ(other.GetDeviceId(), id);
    EXPECT_TRUE(StoredAdvertisingId().empty());
}

TEST_F(DeviceTest, NoSourceGivesNullAndCachesNothing) {
    platform::SetSystemVersion("6.0");
    interfacesReadable = false;
    EXPECT_EQ(device.GetDeviceId(), nullptr);
    interfacesReadable = true;
    ASSERT_NE(device.GetDeviceId(), nullptr);
    // One failed listing and one good one. Had the null been cached, the second call would have
    // returned it and the count would have stayed at 1.
    EXPECT_EQ(listed, 2);

    // Here the listing succeeds but holds nothing except the loopback, which must count as no
    // source at all.
    platform::SetInterfaceLister([](std::vector<platform::NetInterface>& out) {
        platform::NetInterface lo;
        lo.name = "lo";
        lo.up = lo.loopback = true;
        lo.hardwareAddress.assign(6, 0);
        out = {lo};
        return true;
    });
    CDevice loopbackOnly;
    EXPECT_EQ(loopbackOnly.GetDeviceId(), nullptr);
}

TEST_F(DeviceTest, BrightnessIsClampedAndComparedWithATolerance) {
    // 0.1 is raised to the floor of 0.3 and 2.0 is lowered to 1.0. The clamped value is both
    // stored and sent to the screen.
    device.SetBrightness(0.1f);
    EXPECT_FLOAT_EQ(device.GetBrightness(), 0.3f);
    EXPECT_FLOAT_EQ(platform::GetScreenBrightness(), 0.3f);
    device.SetBrightness(2.0f);
    EXPECT_FLOAT_EQ(device.GetBrightness(), 1.0f);
    EXPECT_FLOAT_EQ(platform::GetScreenBrightness(), 1.0f);
    EXPECT_EQ(platform::GetScreenBrightnessSetCount(), 2);

    // A new device starts at 0.5 again, but the screen's counter goes on from 2. 0.505 is dropped
    // and 0.52, which is 0.02 away, goes through, so the count ends at 3.
    CDevice fresh;
    fresh.SetBrightness(0.505f);  // within 0.01 of 0.5
    EXPECT_FLOAT_EQ(fresh.GetBrightness(), 0.5f);
    fresh.SetBrightness(0.52f);
    EXPECT_FLOAT_EQ(fresh.GetBrightness(), 0.52f);
    EXPECT_EQ(platform::GetScreenBrightnessSetCount(), 3);
}

TEST_F(DeviceTest, BrightnessBeforeVersionFiveIsOnlyStored) {
    platform::SetSystemVersion("4.3");
    // The device was made before version 4.3 was set, so the version is looked up at the time of
    // the call and not when the device is built.
    device.SetBrightness(0.8f);
    EXPECT_FLOAT_EQ(device.GetBrightness(), 0.8f);
    EXPECT_EQ(platform::GetScreenBrightnessSetCount(), 0);
}

TEST_F(DeviceTest, VibratesOnlyWhileTheSwitchIsOn) {
    // The switch starts off, so this call must leave no sound. The last call, after switching off
    // again, must leave the list at one entry.
    device.Vibrate();
    EXPECT_TRUE(platform::GetPlayedSystemSounds().empty());
    device.SetVibrateOn(1);
    EXPECT_EQ(device.IsVibrateOn(), 1);
    device.Vibrate();
    EXPECT_EQ(platform::GetPlayedSystemSounds(), (std::vector<unsigned int>{4095}));
    device.SetVibrateOn(0);
    device.Vibrate();
    EXPECT_EQ(platform::GetPlayedSystemSounds().size(), 1u);
}

TEST_F(DeviceTest, VolumesIgnoreChangesWithinTheTolerance) {
    using CocosDenshion::SimpleAudioEngine;
    // Counts the recorded calls that set the music volume, each comparison adding 0 or 1. Reading
    // the volume back could not tell a skipped call from one that set the same value.
    auto musicVolumeCalls = [] {
        int n = 0;
        for (const auto& e : SimpleAudioEngine::history()) n += e.op == "setBackgroundMusicVolume";
        return n;
    };
    device.SetMusicVolume(0.505f);
    EXPECT_FLOAT_EQ(device.GetMusicVolume(), 0.5f);
    EXPECT_EQ(musicVolumeCalls(), 0);
    device.SetMusicVolume(0.8f);
    EXPECT_FLOAT_EQ(device.GetMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(SimpleAudioEngine::sharedEngine()->getBackgroundMusicVolume(), 0.8f);
    EXPECT_EQ(musicVolumeCalls(), 1);

    // 0.005 below the stored value, where the music case was 0.005 above it: the tolerance works
    // in both directions.
    device.SetEffectVolume(0.495f);
    EXPECT_FLOAT_EQ(device.GetEffectVolume(), 0.5f);
    device.SetEffectVolume(0.2f);
    EXPECT_FLOAT_EQ(device.GetEffectVolume(), 0.2f);
    // The effect volume stays with the device: the audio engine is not told.
    EXPECT_FLOAT_EQ(SimpleAudioEngine::sharedEngine()->getEffectsVolume(), 1.0f);
    EXPECT_EQ(musicVolumeCalls(), 1);
}

} // namespace
