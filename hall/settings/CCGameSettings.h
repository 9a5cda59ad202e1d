#pragma once
#include "engine/cocos-ext.h"
#include "ui/windows/CBaseView.h"

class CCControlSlider128;
class CCToggleButtonRect;

// The settings dialog of the hall and the table: sliders for the sound effects, the music and the
// screen brightness, and switches for mute, spoken card calls and vibration. Every change takes
// effect at once through the global state; the dialog's values go to the user-default store when
// it closes. It sends nothing. The close button, a touch outside its content and the back key all
// save and close it, telling a CCMainLayer parent its id first.
class CCGameSettings : public CBaseView {
public:
    // The user-default keys it writes (the start-up reads the same ones).
    static constexpr const char* kWrittenKey = "Setting";
    static constexpr const char* kBrightKey = "bright";
    static constexpr const char* kSoundKey = "sound";
    static constexpr const char* kMuteKey = "mute";
    static constexpr const char* kNoticeKey = "notice";
    static constexpr const char* kShakeKey = "shake";
    static constexpr const char* kBgSoundKey = "bgSound";
    static constexpr float kMinBrightness = 0.3f;

    static CCGameSettings* create();

    void keyBackClicked() override;
    // The window's close: every way of closing saves.
    void Close() override { SaveAndClose(); }
    void SaveAndClose();

    void OnSoundChanged(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void OnMusicChanged(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void OnBrightnessChanged(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void OnMuteToggled(cocos2d::CCObject* sender);
    void OnVoiceToggled(cocos2d::CCObject* sender);
    void OnVibrateToggled(cocos2d::CCObject* sender);

    CCControlSlider128* GetSoundSlider() const { return m_pSoundSlider; }
    CCControlSlider128* GetMusicSlider() const { return m_pMusicSlider; }
    CCControlSlider128* GetBrightnessSlider() const { return m_pBrightnessSlider; }
    CCToggleButtonRect* GetMuteSwitch() const { return m_pMuteSwitch; }
    CCToggleButtonRect* GetVoiceSwitch() const { return m_pVoiceSwitch; }
    CCToggleButtonRect* GetVibrateSwitch() const { return m_pVibrateSwitch; }
    cocos2d::CCNode* GetCloseButton() const { return m_pCloseButton; }

private:
    CCGameSettings() = default;
    bool InitView();
    CCControlSlider128* AddSliderRow(int icon, const char* caption, float y, float min, float max, float value,
                                     cocos2d::extension::SEL_CCControlHandler handler);
    CCToggleButtonRect* AddSwitch(const char* caption, float captionX, float hitWidth, float hitX, float switchX,
                                  int on, cocos2d::SEL_MenuHandler handler);
    void OnCloseClicked(cocos2d::CCObject* sender);

    CCControlSlider128* m_pBrightnessSlider = nullptr;
    CCControlSlider128* m_pSoundSlider = nullptr;
    CCControlSlider128* m_pMusicSlider = nullptr;
    CCToggleButtonRect* m_pMuteSwitch = nullptr;
    CCToggleButtonRect* m_pVoiceSwitch = nullptr;
    CCToggleButtonRect* m_pVibrateSwitch = nullptr;
    cocos2d::CCNode* m_pCloseButton = nullptr;
    float m_fBrightness = 1;
    float m_fSound = 1;
    float m_fMusic = 1;
    uint8_t m_bMute = 0;
    uint8_t m_bVoice = 1;
    uint8_t m_bVibrate = 0;
    bool m_bClosing = false;
};
