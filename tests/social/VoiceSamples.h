#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Test audio for the voice tests: sines and speech-like signals as 16-bit samples and bytes.
namespace voicetest {

inline std::vector<int16_t> Sine(size_t count, double hz = 440.0, double amplitude = 8000.0) {
    std::vector<int16_t> s(count);
    for (size_t i = 0; i < count; ++i) s[i] = static_cast<int16_t>(amplitude * std::sin(2 * M_PI * hz * i / 8000.0));
    return s;
}

inline std::vector<uint8_t> Bytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    for (int16_t s : samples) {
        b.push_back(static_cast<uint8_t>(s));
        b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    }
    return b;
}

inline std::vector<int16_t> Samples(const uint8_t* bytes, size_t length) {
    std::vector<int16_t> s(length / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return s;
}

// Root mean square from `from` on.
inline double Rms(const std::vector<int16_t>& s, size_t from = 0) {
    double sum = 0;
    for (size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
    return s.size() > from ? std::sqrt(sum / double(s.size() - from)) : 0.0;
}

// A CAF head of the three chunks; `dataSize` is what the "data" chunk's size field says.
inline std::vector<uint8_t> CafHead(uint64_t dataSize = 1, const char* second = "free") {
    std::vector<uint8_t> b;
    auto text = [&](const char* t) { b.insert(b.end(), t, t + std::strlen(t)); };
    auto be = [&](uint64_t v, int n) {
        for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    text("caff");
    be(1, 2);
    be(0, 2);
    text("desc");
    be(32, 8);
    b.insert(b.end(), 32, 0);
    text(second);
    be(4, 8);
    be(0, 4);
    text("data");
    be(dataSize, 8);
    return b;  // the audio begins here, at 8 + 44 + 16 + 12 = 80
}

} // namespace voicetest
