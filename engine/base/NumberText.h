#pragma once
#include <cstdint>

// Decimal integers read from files and settings, with a range check: strtol with errno, so a number
// beyond 32 bits is refused instead of wrapping (atoi and sscanf "%d" are undefined there). Leading
// blanks and a sign are taken; `end`, when given, is set past the digits, also when they are out of
// range (to `text` when there are none).
// False for a null text, a text that doesn't start with a number, or a number out of range; `out`
// is then left as it was.
bool ParseInt32(const char* text, int32_t& out, const char** end = nullptr);

// ParseInt32's value, or `fallback` when it fails.
int32_t Int32OrDefault(const char* text, int32_t fallback);
