#pragma once

// Device services: a stable device identifier, screen brightness, vibration and two volumes.
class IDevice {
public:
    // 32 upper-case hexadecimal digits, or null when no source can be read.
    virtual const char* GetDeviceId() = 0;
    virtual int Reserved1() = 0;
    virtual float GetBrightness() = 0;
    // Clamped to 0.3 .. 1.0; a value within 0.01 of the stored one changes nothing.
    virtual void SetBrightness(float value) = 0;
    virtual int IsVibrateOn() = 0;
    virtual void SetVibrateOn(int on) = 0;
    // Vibrates only while the switch is on.
    virtual void Vibrate() = 0;
    virtual void Reserved7() = 0;
    // Both volume setters ignore a value within 0.01 of the stored one.
    virtual void SetMusicVolume(float volume) = 0;
    virtual float GetMusicVolume() = 0;
    virtual void SetEffectVolume(float volume) = 0;
    virtual float GetEffectVolume() = 0;
    virtual ~IDevice() {}
};
