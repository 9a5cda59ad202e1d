#pragma once
#include <mutex>

#include "core/device/IDevice.h"

// The device services over the platform. The identifier is made once and cached; the statistics may
// ask for it from a download thread, so the cache is locked. The rest is main thread only.
class CDevice : public IDevice {
public:
    // Made on first use, never freed.
    static CDevice* GetInstance();

    // A fresh device with the initial values (tests use their own).
    CDevice();

    const char* GetDeviceId() override;
    int Reserved1() override { return 0; }
    float GetBrightness() override { return m_brightness; }
    void SetBrightness(float value) override;
    int IsVibrateOn() override { return m_vibrateOn; }
    void SetVibrateOn(int on) override { m_vibrateOn = on; }
    void Vibrate() override;
    void Reserved7() override {}
    void SetMusicVolume(float volume) override;
    float GetMusicVolume() override { return m_musicVolume; }
    void SetEffectVolume(float volume) override;
    float GetEffectVolume() override { return m_effectVolume; }

    // The leading number of a version text ("10.3.1" gives 10.3); 0 when it has none.
    static double VersionNumber(const char* text);

private:
    // The text the identifier is made from; false when it can't be read.
    static bool ReadIdSource(char* out, unsigned size);

    std::mutex m_idMutex;
    char m_deviceId[128];
    float m_brightness;
    int m_vibrateOn;
    float m_musicVolume;
    float m_effectVolume;
};
