#pragma once
#include "core/device/IDevice.h"
#include "include/Agent/CAgentBase.h"

// The shared agent with the channel's own operations stubbed; the test chooses the token result.
class TestAgent : public CAgentBase {
public:
    void ShowChannelCharge() override {}
    void OnAppExit() override {}
    void OnTopButton(int) override {}
    void OnEnterForeground() override {}
    int ApplyTokenResult() override { return tokenResult; }

    int tokenResult = 0;
};

// A device whose identifier the test chooses (null: none can be read).
class FakeDevice : public IDevice {
public:
    explicit FakeDevice(const char* id) : deviceId(id) {}
    const char* GetDeviceId() override { ++idReads; return deviceId; }
    int Reserved1() override { return 0; }
    float GetBrightness() override { return 0.5f; }
    void SetBrightness(float) override {}
    int IsVibrateOn() override { return 0; }
    void SetVibrateOn(int) override {}
    void Vibrate() override {}
    void Reserved7() override {}
    void SetMusicVolume(float) override {}
    float GetMusicVolume() override { return 0.5f; }
    void SetEffectVolume(float) override {}
    float GetEffectVolume() override { return 0.5f; }

    const char* deviceId;
    int idReads = 0;
};
