/*
 * Parses decimal text with strtol and keeps the result only when it fits 32 bits.
 */
#include "engine/base/NumberText.h"

#include <cerrno>
#include <cstdlib>

bool ParseInt32(const char* text, int32_t& out, const char** end) {
    if (end) *end = text;
    if (!text) return false;
    char* stop = nullptr;
    // strtol never clears errno, so a leftover ERANGE would make a good number fail.
    errno = 0;
    const long value = std::strtol(text, &stop, 10);
    if (end) *end = stop;
    if (stop == text || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

int32_t Int32OrDefault(const char* text, int32_t fallback) {
    int32_t value = fallback;
    return ParseInt32(text, value) ? value : fallback;
}
