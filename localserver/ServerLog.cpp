/*
 * Turns log entries into JSON lines and writes them to a file. Event fills an Entry that has no
 * message and hands it to Write, which builds the whole line with Now, Escape and Hex before it
 * takes the lock. Open takes the same lock, as both use the file handle.
 */
#include "localserver/ServerLog.h"

#include <chrono>
#include <ctime>

namespace localserver {
namespace {

std::string Now() {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // Seconds go through the calendar, the rest is appended: 1234567 ms gives 1234 s and 567,
    // printed as 00:20:34.567Z.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

} // namespace

// Takes no lock, so other threads must have stopped writing by now.
ServerLog::~ServerLog() {
    if (m_file) std::fclose(m_file);
}

bool ServerLog::Open(const std::string& path) {
    std::lock_guard<std::mutex> hold(m_lock);
    // A second Open drops the earlier file; if the new one fails to open, the handle stays null
    // and Write skips the file.
    if (m_file) std::fclose(m_file);
    m_file = std::fopen(path.c_str(), "a");
    return m_file != nullptr;
}

std::string ServerLog::Hex(const uint8_t* bytes, size_t length) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        // High half first: 0x2f gives "2f".
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string ServerLog::Escape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            // Texts may hold GBK bytes: written as escapes, the line stays valid JSON.
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void ServerLog::Write(const Entry& e) {
    std::string line = "{\"time\":\"" + Now() + "\",\"connection\":" + std::to_string(e.connection) +
                       ",\"role\":\"" + Escape(e.role) + "\",\"direction\":\"" + Escape(e.direction) + "\"";
    if (e.mainCmd >= 0) {
        line += ",\"main\":" + std::to_string(e.mainCmd) + ",\"sub\":" + std::to_string(e.subCmd) + ",\"body\":\"" +
                Hex(e.body, e.bodyLength) + "\"";
        if (e.withheld) line += ",\"withheld\":" + std::to_string(e.withheld);
    }
    if (!e.text.empty()) line += ",\"text\":\"" + Escape(e.text) + "\"";
    if (!e.error.empty()) line += ",\"error\":\"" + Escape(e.error) + "\"";
    line += "}\n";
    // The counter is atomic, so it needs no lock.
    if (!e.error.empty()) ++m_errors;
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_file) {
        std::fputs(line.c_str(), m_file);
        // Flushing per line keeps the lines already written if the process dies.
        std::fflush(m_file);
    }
    if (!e.error.empty()) std::fputs(line.c_str(), stderr);
}

void ServerLog::Event(const std::string& role, const std::string& text, int connection) {
    Entry e;
    e.connection = connection;
    e.role = role;
    e.direction = "event";
    e.text = text;
    Write(e);
}

} // namespace localserver
