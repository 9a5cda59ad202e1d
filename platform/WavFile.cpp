/*
 * Turns the bytes of a WAV file into a sample rate and 16-bit samples. ReadWavFile loads the whole
 * file and hands it to ParseWavPcm16Mono, which walks the chunks in order, skips those it doesn't
 * know and stops at the first data chunk. The result counts only on true: a failed parse may
 * already have set the sample rate.
 */
#include "platform/WavFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

} // namespace

bool ParseWavPcm16Mono(const std::vector<uint8_t>& bytes, WavSamples& out, std::string& error) {
    const size_t size = bytes.size();
    const uint8_t* data = bytes.data();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool format = false;
    size_t at = 12;
    // The offset never passes size, so the unsigned subtraction can't wrap; fewer than 8 bytes
    // can't hold a chunk header.
    while (size - at >= 8) {
        const uint8_t* chunk = data + at;
        const uint32_t length = Le32(chunk + 4);
        // Compared with what is left after the header, not added to the offset first, so a huge
        // length can't overflow a sum.
        if (length > size - at - 8) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) {
                error = "a format chunk too short";
                return false;
            }
            const uint16_t tag = Le16(chunk + 8), channels = Le16(chunk + 10), bits = Le16(chunk + 22);
            if (tag != 1 || channels != 1 || bits != 16) {
                error = "not 16-bit mono linear PCM";
                return false;
            }
            out.sampleRate = static_cast<int>(Le32(chunk + 12));
            format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) {
                error = "audio before its format";
                return false;
            }
            out.samples.clear();
            // An odd last byte is dropped: a length of 5 gives two samples, from bytes 0-1 and
            // 2-3.
            for (uint32_t i = 0; i + 1 < length; i += 2) out.samples.push_back(static_cast<int16_t>(Le16(chunk + 8 + i)));
            return true;
        }
        // Chunks are padded to an even length; a last odd chunk may lack its pad.
        at = std::min(size, at + 8 + length + (length & 1));
    }
    error = "no audio in the file";
    return false;
}

bool ReadWavFile(const std::string& path, WavSamples& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!ParseWavPcm16Mono(bytes, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace platform
