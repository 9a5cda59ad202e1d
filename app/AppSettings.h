#pragma once

namespace cocos2d {
class CCUserDefault;
}
class CGlobalData;

// The player's settings kept in the engine's user-default store. The settings page writes them
// when it closes; start-up only reads them, writing the defaults on the first run.
struct AppSettings {
    static constexpr const char* kWrittenKey = "Setting";  // true once the keys below were written
    static constexpr const char* kSoundKey = "sound";
    static constexpr const char* kBrightKey = "bright";
    static constexpr const char* kMuteKey = "mute";
    static constexpr const char* kNoticeKey = "notice";
    static constexpr const char* kShakeKey = "shake";
    static constexpr const char* kBgSoundKey = "bgSound";

    // The first run's values.
    float sound = 0.5f;    // effect volume
    float bright = 0.5f;   // screen brightness
    bool mute = false;
    bool notice = true;    // spoken card announcements
    bool shake = false;    // vibration
    float bgSound = 0.5f;  // music volume
};

// The stored settings; on the first run (no "Setting" true) the defaults, written and flushed.
// Keys missing from a written store read as 0 and false. Without a store, the defaults.
AppSettings LoadAppSettings(cocos2d::CCUserDefault* store);

// Where the settings go, one call each, in the order ApplyAppSettings makes them.
class AppSettingsTarget {
public:
    virtual ~AppSettingsTarget() = default;
    virtual void SetEffectVolume(float volume) = 0;
    virtual void SetBrightness(float value) = 0;
    virtual void SetMuted(int muted) = 0;
    virtual void SetVoiceOn(int on) = 0;
    virtual void SetVibrateOn(int on) = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

// The order matters: the mute switch decides what the volumes set around it reach the audio engine.
void ApplyAppSettings(const AppSettings& settings, AppSettingsTarget& target);

// The global state as the target.
class GlobalDataSettingsTarget : public AppSettingsTarget {
public:
    explicit GlobalDataSettingsTarget(CGlobalData* global) : m_global(global) {}
    void SetEffectVolume(float volume) override;
    void SetBrightness(float value) override;
    void SetMuted(int muted) override;
    void SetVoiceOn(int on) override;
    void SetVibrateOn(int on) override;
    void SetMusicVolume(float volume) override;

private:
    CGlobalData* m_global;
};
