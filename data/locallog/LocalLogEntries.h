#pragma once
#include <cstdint>
#include <string>

// One broadcast message received (times are seconds since the epoch).
struct SpeakerLogEntry {
    int32_t time = 0;
    std::string str;
    std::string color;  // decimal colour code, as written in the file
};

// One purchase.
struct BuyLogEntry {
    int32_t time = 0;
    int32_t num = 0;
    int32_t itemId = 0;
};

// One item event of the person page (use, recharge...); logtype is the caller's.
struct PersonLogEntry {
    std::string name;
    int32_t itemId = 0;
    int32_t logtype = 0;
    int32_t time = 0;
    int32_t num = 0;
};

// One synthesis attempt.
struct SynthesisLogEntry {
    int32_t time = 0;
    int32_t synthesisId = 0;
    int32_t successFlag = 0;
};
