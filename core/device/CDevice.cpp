/*
 * Keeps brightness, vibration and volume settings in memory and passes changes on to the platform
 * and the sound engine. The leading number of the system version decides where the identifier
 * comes from and whether brightness reaches the screen. The identifier is the MD5 text of a source
 * string, made on the first successful request and held under m_idMutex; the effect volume is only
 * stored here.
 */
#include "core/device/CDevice.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/util/Md5.h"
#include "core/util/NumberUtil.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/files/CCFileUtils.h"
#include "platform/DeviceInfo.h"
#include "platform/NetInterfaces.h"
#include "platform/Screen.h"
#include "platform/SystemSound.h"

namespace {

const float kMinBrightness = 0.3f;
const float kMaxBrightness = 1.0f;
// From this system version on the advertising identifier is the source; earlier systems give the
// network hardware address, which later systems answer with one fixed dummy value for every phone.
const double kAdvertisingIdVersion = 7.0;
const double kBrightnessVersion = 5.0;

} // namespace

CDevice* CDevice::GetInstance() {
    static CDevice* instance = new CDevice();
    return instance;
}

CDevice::CDevice()
    : m_deviceId{}, m_brightness(0.5f), m_vibrateOn(0), m_musicVolume(0.5f), m_effectVolume(0.5f) {}

double CDevice::VersionNumber(const char* text) {
    // By hand rather than strtod: the decimal point must not depend on the locale.
    if (!text) return 0.0;
    double number = 0.0;
    const char* p = text;
    // Stops at the first character that is not a digit, so a text without leading digits and
    // without a point gives 0.
    for (; *p >= '0' && *p <= '9'; ++p) number = number * 10.0 + (*p - '0');
    if (*p == '.') {
        double scale = 0.1;
        // Digits after the point are decimal places, so "7.10" gives about 7.1; a second point
        // ends the number.
        for (++p; *p >= '0' && *p <= '9'; ++p, scale /= 10.0) number += (*p - '0') * scale;
    }
    return number;
}

bool CDevice::ReadIdSource(char* out, unsigned size) {
    std::string version = platform::GetSystemVersion();
    if (VersionNumber(version.c_str()) >= kAdvertisingIdVersion) {
        std::string folder = cocos2d::CCFileUtils::sharedFileUtils()->getWriteablePath();
        std::string uuid = platform::GetAdvertisingIdentifier(folder);
        // An empty identifier is a failure; the hardware address is not tried in its place.
        if (uuid.empty()) return false;
        std::snprintf(out, size, "%s", uuid.c_str());
        return true;
    }
    std::array<uint8_t, 6> mac;
    if (!platform::ReadPrimaryHardwareAddress(mac)) return false;
    // Upper case and colons are part of the hashed text: another format would give the same phone
    // a new identifier.
    std::snprintf(out, size, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4],
                  mac[5]);
    return true;
}

const char* CDevice::GetDeviceId() {
    std::lock_guard<std::mutex> lock(m_idMutex);
    // A non-zero first byte marks the cache as filled. The text is not rewritten after that, so
    // the returned pointer can be read without the lock.
    if (m_deviceId[0]) return m_deviceId;
    char source[128] = {};
    // A failure is not cached; the next call tries again.
    if (!ReadIdSource(source, sizeof source)) return nullptr;
    // 32 digits and the NUL.
    char digest[33];
    Md5Hex(source, digest);
    std::snprintf(m_deviceId, sizeof m_deviceId, "%s", digest);
    return m_deviceId;
}

void CDevice::SetBrightness(float value) {
    // Clamping comes before the comparison, so asking for 0.1 while 0.3 is stored counts as no
    // change.
    if (value < kMinBrightness) value = kMinBrightness;
    if (value > kMaxBrightness) value = kMaxBrightness;
    if (FloatEqual(value, m_brightness)) return;
    m_brightness = value;
    // The value is stored on every system version, but only versions from 5.0 on pass it to the
    // screen.
    if (VersionNumber(platform::GetSystemVersion().c_str()) >= kBrightnessVersion) {
        platform::SetScreenBrightness(value);  // a refusal changes nothing here
    }
}

void CDevice::Vibrate() {
    if (m_vibrateOn) platform::PlaySystemSound(platform::kSystemSoundVibrate);
}

void CDevice::SetMusicVolume(float volume) {
    if (FloatEqual(volume, m_musicVolume)) return;
    m_musicVolume = volume;
    CocosDenshion::SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(volume);
}

void CDevice::SetEffectVolume(float volume) {
    if (FloatEqual(volume, m_effectVolume)) return;
    m_effectVolume = volume;
}
