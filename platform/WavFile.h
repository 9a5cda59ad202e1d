#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A WAV file of 16-bit mono linear PCM ("RIFF"/"WAVE" with "fmt " and "data" chunks): what a
// recording from a file (--voice-input) is made of.
namespace platform {

struct WavSamples {
    int sampleRate = 0;
    std::vector<int16_t> samples;
};

// False, with a description, when the bytes are not such a file; every chunk is checked against
// the bytes' length.
bool ParseWavPcm16Mono(const std::vector<uint8_t>& bytes, WavSamples& out, std::string& error);
bool ReadWavFile(const std::string& path, WavSamples& out, std::string& error);

} // namespace platform
