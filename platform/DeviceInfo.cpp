/*
 * Supplies a settable system version and an identifier that stays the same between runs. The
 * identifier is read from a file in the given folder; if the file is missing or its first line is
 * malformed, a random UUID is made, stored and returned. One mutex guards both the version and the
 * file work.
 */
#include "platform/DeviceInfo.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>

#include <unistd.h>

namespace platform {

namespace {

const char kDefaultVersion[] = "7.0";
const char kIdentifierFile[] = "advertising_id";

std::mutex g_mutex;
std::string g_version = kDefaultVersion;

bool IsUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Dashes stand at these places in the 8-4-4-4-12 layout; all other characters must be hex
        // digits of either case.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::string MakeUuid() {
    std::random_device device;
    unsigned char bytes[16];
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
    // The mask keeps the low four bits and sets the high ones: 0xB7 becomes 0x47.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version 4: random
    bytes[8] = (bytes[8] & 0x3F) | 0x80;  // RFC 4122 variant
    // 32 digits, 4 dashes and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

std::string JoinPath(const std::string& folder, const char* name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Writes beside the file and renames, so a crash never leaves a half-written identifier.
bool Store(const std::string& path, const std::string& text) {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text << '\n';
        // Pushes buffered text out now, so that a full disk shows in the check below and not after
        // the rename.
        out.flush();
        if (!out) return false;
    }
    // The inner block has closed the stream by now, so the complete file is what gets the final
    // name.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string GetSystemVersion() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_version;
}

void SetSystemVersion(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_version = text.empty() ? kDefaultVersion : text;
}

std::string GetAdvertisingIdentifier(const std::string& folder) {
    if (folder.empty()) return std::string();
    // Held from the read through the store, so that two threads asking for the first time get the
    // same identifier.
    std::lock_guard<std::mutex> lock(g_mutex);
    std::string path = JoinPath(folder, kIdentifierFile);
    {
        std::ifstream in(path, std::ios::binary);
        std::string stored;
        // getline drops the newline that Store adds, which would otherwise break the length check.
        if (in && std::getline(in, stored) && IsUuid(stored)) return stored;
    }
    // A new identifier that can't be kept would change on every run; better none at all.
    std::string made = MakeUuid();
    if (!Store(path, made)) return std::string();
    return made;
}

} // namespace platform
