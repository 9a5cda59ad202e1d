// AMR-NB encoding of a 10 s voice message, as a recording's stop does it. Goal: under 100 ms on
// this machine (100 times real time; the phone needs only real time). The run reports "ms" per
// message beside "goal_ms", and "x_realtime".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "social/voice/VoiceCodec.h"

namespace {

// Speech-like: a gliding voiced fundamental with its harmonics, syllables of about 200 ms, some
// breath noise and pauses between words, at 8000 Hz.
std::vector<uint8_t> SpeechLike(double seconds) {
    const size_t count = static_cast<size_t>(seconds * 8000);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 300.0);
    std::vector<uint8_t> bytes;
    bytes.reserve(count * 2);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / 8000.0;
        const double pitch = 120.0 + 30.0 * std::sin(2 * M_PI * 0.7 * t);
        phase += 2 * M_PI * pitch / 8000.0;
        const double syllable = std::max(0.0, std::sin(2 * M_PI * 2.5 * t));
        const bool pause = std::fmod(t, 2.0) > 1.7;
        double v = 0;
        for (int h = 1; h <= 8; ++h) v += std::sin(h * phase) / h;
        const double sample = pause ? noise(random) * 0.1 : 5000.0 * syllable * v + noise(random);
        const int16_t s = static_cast<int16_t>(std::max(-32768.0, std::min(32767.0, sample)));
        bytes.push_back(static_cast<uint8_t>(s));
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    }
    return bytes;
}

void EncodeTenSeconds(benchmark::State& state) {
    const std::vector<uint8_t> pcm = SpeechLike(10.0);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        VoiceBytes amr = PcmToAmr(pcm.data(), pcm.size(), 1, 16);
        benchmark::DoNotOptimize(amr.data());
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    const double ms = spent.count() / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    state.counters["goal_ms"] = 100;
    state.counters["x_realtime"] = 10000.0 / ms;
}

} // namespace

BENCHMARK(EncodeTenSeconds)->Unit(benchmark::kMillisecond);
