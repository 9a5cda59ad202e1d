#pragma once
#include <string>

// The addresses and the statistics key that the build fixes. The defaults point at the local game
// server on loopback; the desktop program may replace them once at start, before any screen, table
// or report uses them. Main thread only.
struct BuildSettings {
    std::string portalUrl;        // default site of the web-site table
    std::string downloadUrl;      // resource download folder, ends with "/"
    std::string updateUrl;        // update check: the resource host's root + "?c=gameupdate&a=checkver"
    std::string statsEventUrl;    // statistics endpoint of the events (cmdtype)
    std::string statsActionUrl;   // statistics endpoint of the actions (act/val)
    std::string contestEventUrl;  // contest event page, ends with "event.php?"
    std::string statsKey;         // five decimal digits, the first parameter of every event
    std::string tokenPageUrl;     // the channel's token page ("?tokenKey=" and the token appended)
    std::string payUrl;           // where the desktop channel package posts its payments
    std::string payKey;           // the channel's payment key for this game
    std::string urlScheme;        // the scheme through which the channel package reopens the program
};

// The settings of a server at base ("http://host:port/", ending with "/"), with the default key.
BuildSettings BuildSettingsForBase(const std::string& base);

// The settings in force: the defaults (loopback, the local server's HTTP port) until replaced.
const BuildSettings& GetBuildSettings();

// Replaces the settings in force. Refused (false, nothing changed) when the key is not exactly five
// decimal digits or an address is empty.
bool SetBuildSettings(const BuildSettings& settings);

// Back to the defaults (tests).
void ResetBuildSettings();
