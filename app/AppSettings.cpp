/*
 * Carries the player's settings from the user-default store to a target. LoadAppSettings gives the
 * stored values or, on a first run, the defaults that it also writes; ApplyAppSettings then sends
 * them out in a fixed order. GlobalDataSettingsTarget passes each call straight on to the global
 * state.
 */
#include "app/AppSettings.h"

#include "core/CGlobalData.h"
#include "engine/files/CCUserDefault.h"

using cocos2d::CCUserDefault;

AppSettings LoadAppSettings(CCUserDefault* store) {
    AppSettings settings;
    if (!store) return settings;
    // This flag alone picks the branch. Once it is true every default of the struct is
    // overwritten, so a missing sound key gives 0, not 0.5.
    if (store->getBoolForKey(AppSettings::kWrittenKey, false)) {
        settings.sound = store->getFloatForKey(AppSettings::kSoundKey, 0.0f);
        settings.bright = store->getFloatForKey(AppSettings::kBrightKey, 0.0f);
        settings.bgSound = store->getFloatForKey(AppSettings::kBgSoundKey, 0.0f);
        settings.mute = store->getBoolForKey(AppSettings::kMuteKey, false);
        settings.notice = store->getBoolForKey(AppSettings::kNoticeKey, false);
        settings.shake = store->getBoolForKey(AppSettings::kShakeKey, false);
        return settings;
    }
    store->setBoolForKey(AppSettings::kWrittenKey, true);
    store->setFloatForKey(AppSettings::kSoundKey, settings.sound);
    store->setFloatForKey(AppSettings::kBrightKey, settings.bright);
    store->setBoolForKey(AppSettings::kMuteKey, settings.mute);
    store->setBoolForKey(AppSettings::kNoticeKey, settings.notice);
    store->setBoolForKey(AppSettings::kShakeKey, settings.shake);
    store->setFloatForKey(AppSettings::kBgSoundKey, settings.bgSound);
    // One flush after the last key covers the flag and the values together, so the next start
    // takes the branch above.
    store->flush();
    return settings;
}

void ApplyAppSettings(const AppSettings& settings, AppSettingsTarget& target) {
    target.SetEffectVolume(settings.sound);
    target.SetBrightness(settings.bright);
    // Stands between the two volumes: the effect volume is set before the switch, the music volume
    // after it.
    target.SetMuted(settings.mute ? 1 : 0);
    target.SetVoiceOn(settings.notice ? 1 : 0);
    target.SetVibrateOn(settings.shake ? 1 : 0);
    target.SetMusicVolume(settings.bgSound);
}

// The forwarders use m_global without a test, so the target needs a live CGlobalData for as long
// as it is used.
void GlobalDataSettingsTarget::SetEffectVolume(float volume) { m_global->SetEffectVolume(volume); }
void GlobalDataSettingsTarget::SetBrightness(float value) { m_global->SetBrightness(value); }
void GlobalDataSettingsTarget::SetMuted(int muted) { m_global->SetMuted(muted); }
void GlobalDataSettingsTarget::SetVoiceOn(int on) { m_global->SetVoiceOn(on); }
void GlobalDataSettingsTarget::SetVibrateOn(int on) { m_global->SetVibrateOn(on); }
void GlobalDataSettingsTarget::SetMusicVolume(float volume) { m_global->SetMusicVolume(volume); }
