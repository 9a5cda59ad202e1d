#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace localserver {

// The server's log: one JSON object per line with the keys "time" (UTC, ms), "connection",
// "role", "direction" ("in", "out" or "event"), "main", "sub", "body" (hex) and, when a client
// message broke a rule, "error". Errors are also counted (the exit status depends on them) and
// echoed to stderr. Any thread may write; one lock keeps the lines whole.
class ServerLog {
public:
    struct Entry {
        int connection = 0;
        std::string role;
        std::string direction;
        int mainCmd = -1;  // -1: no message (HTTP, events)
        int subCmd = -1;
        const uint8_t* body = nullptr;
        size_t bodyLength = 0;
        size_t withheld = 0;  // bytes left out of "body" (a password)
        std::string error;
        std::string text;  // "text": free words of an event or an HTTP request
    };

    ServerLog() = default;
    ~ServerLog();
    ServerLog(const ServerLog&) = delete;
    ServerLog& operator=(const ServerLog&) = delete;

    // Appends to `path`; false when it cannot be opened. Without a file only errors are written.
    bool Open(const std::string& path);
    void Write(const Entry& entry);
    void Event(const std::string& role, const std::string& text, int connection = 0);

    int Errors() const { return m_errors.load(); }

    static std::string Hex(const uint8_t* bytes, size_t length);
    static std::string Escape(const std::string& text);

private:
    std::mutex m_lock;
    FILE* m_file = nullptr;
    std::atomic<int> m_errors{0};
};

} // namespace localserver
