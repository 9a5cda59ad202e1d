#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Stateless conversions between the voice forms: the recorder's CAF of linear PCM, the AMR-NB file
// that travels (12.2 kbit/s, RFC 4867 storage format) and the WAV data the sound-effect player
// plays. Every function returns a new buffer; an empty one means "nothing" (no valid result is
// empty: an AMR file has at least its 6-byte head, a WAV at least its 48-byte head).
using VoiceBytes = std::vector<uint8_t>;

// One PCM frame: 160 samples, 20 ms at 8000 Hz. One AMR frame of the 12.2 kbit/s mode: 32 bytes.
constexpr size_t kPcmFrameSamples = 160;
constexpr size_t kAmrMaxFrameBytes = 32;
constexpr size_t kWavHeaderBytes = 48;
extern const char kAmrMagic[7];  // "#!AMR\n"

uint64_t ReadBigEndian64(const uint8_t* p);

// The offset of the audio in a CAF file of the chunks "desc", "free", "data", or 0 when the bytes
// are not one. Every chunk head is checked against `length`, so a short file is never read past.
size_t SkipCafHeader(const uint8_t* data, size_t length);

// Fills 160 samples from one frame of source (1 or 2 channels, 8 or 16 bits) and returns the
// frame's byte length, channels * bits / 8 * 160. Other layouts leave `out` untouched.
size_t ReadPcmFrame(int16_t out[kPcmFrameSamples], const uint8_t* source, int channels, int bits);

VoiceBytes PcmToAmr(const uint8_t* pcm, size_t length, int channels, int bits);
// The audio after the CAF head encoded; not a CAF of the expected form is encoded whole.
VoiceBytes CafToAmr(const VoiceBytes& caf, int channels, int bits);

// The AMR stream inside a 3GP file, or the input unchanged when it is not one (or its boxes do
// not fit in it).
VoiceBytes Android3gpToAmr(const VoiceBytes& file);

// Copies the frame at `position` (header byte first) into `frame` and returns its size, or 0 when
// its type has no size (8 to 15) or it does not lie wholly within the data.
size_t ReadAmrFrame(const uint8_t* data, size_t position, size_t length, uint8_t frame[kAmrMaxFrameBytes],
                    size_t* frameSize, uint8_t* header);

// Appends the 48-byte head of a mono 8000 Hz 16-bit WAV of that many PCM frames.
void WriteWavHeader(VoiceBytes& out, uint32_t frames);
VoiceBytes AmrToWav(const VoiceBytes& amr);
