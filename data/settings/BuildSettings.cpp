/*
 * Keeps one settings object for the whole program, built from the loopback base on first use and
 * afterwards changed by assigning a complete new value. Readers get a const reference to that same
 * object, so a replacement shows through references they already hold.
 */
#include "data/settings/BuildSettings.h"

#include "core/util/LocalServerHttp.h"

namespace {

const char kDefaultStatsKey[] = "10003";
const char kDefaultUrlScheme[] = "zorvan";

std::string DefaultBase() { return "http://127.0.0.1:" + std::to_string(kLocalServerHttpPort) + "/"; }

BuildSettings& Current() {
    static BuildSettings settings = BuildSettingsForBase(DefaultBase());
    return settings;
}

bool IsStatsKey(const std::string& key) {
    if (key.size() != 5) return false;
    for (char c : key) {
        // Characters are compared, not converted, so five-character texts such as "+1234" or "12
        // 45" are refused.
        if (c < '0' || c > '9') return false;
    }
    return true;
}

} // namespace

BuildSettings BuildSettingsForBase(const std::string& base) {
    BuildSettings s;
    s.portalUrl = base;
    s.downloadUrl = base + kLocalServerDownloadPath;
    s.updateUrl = base + "?c=gameupdate&a=checkver";
    s.statsEventUrl = base + kLocalServerEventStatsPath;
    s.statsActionUrl = base + kLocalServerActionStatsPath;
    s.contestEventUrl = base + kLocalServerContestPagePath;
    s.statsKey = kDefaultStatsKey;
    s.tokenPageUrl = base + kLocalServerTokenPagePath;
    s.payUrl = base + kLocalServerPayPath;
    s.payKey = kLocalServerPayKey;
    s.urlScheme = kDefaultUrlScheme;
    return s;
}

const BuildSettings& GetBuildSettings() { return Current(); }

bool SetBuildSettings(const BuildSettings& settings) {
    if (!IsStatsKey(settings.statsKey)) return false;
    // tokenPageUrl, payUrl, payKey and urlScheme are not checked and may be empty.
    for (const std::string* url : {&settings.portalUrl, &settings.downloadUrl, &settings.updateUrl,
                                   &settings.statsEventUrl, &settings.statsActionUrl, &settings.contestEventUrl}) {
        if (url->empty()) return false;
    }
    Current() = settings;
    return true;
}

void ResetBuildSettings() { Current() = BuildSettingsForBase(DefaultBase()); }
