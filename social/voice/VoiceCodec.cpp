/*
 * Converts voice data in both directions. Outgoing, CafToAmr finds the audio behind the CAF head
 * and PcmToAmr encodes it in 160-sample frames. Incoming, AmrToWav accepts an AMR file or a 3GP
 * file holding one, decodes it frame by frame and puts a WAV head in front. The functions keep no
 * state between calls; each codec instance is created and released within one call.
 */
#include "social/voice/VoiceCodec.h"

#include <cstring>

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include "engine/base/CCLog.h"

// External linkage comes from the extern declaration in the header; a const at namespace scope
// would otherwise be private to its source file. The seventh byte is the terminator, which is
// neither written nor compared.
const char kAmrMagic[7] = "#!AMR\n";

namespace {

constexpr size_t kAmrMagicBytes = 6;
constexpr size_t kCafChunkHead = 12;  // 4-byte type, 8-byte big-endian size

uint32_t ReadBigEndian32(const uint8_t* p) {
    // Each byte is widened before its shift, since a first byte of 0x80 or more would not fit a
    // signed int at 24 bits.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void AppendLe(VoiceBytes& out, uint32_t value, int bytes) {
    // Lowest byte first: 8000 is 0x1F40, so four bytes come out as 40 1F 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendText(VoiceBytes& out, const char* text) { out.insert(out.end(), text, text + std::strlen(text)); }

bool StartsWithAmrMagic(const VoiceBytes& bytes) {
    return bytes.size() >= kAmrMagicBytes && std::memcmp(bytes.data(), kAmrMagic, kAmrMagicBytes) == 0;
}

// Frame sizes, header byte included, of the eight speech modes: rate / 50 / 8 rounded half up, + 1.
constexpr size_t kAmrFrameSizes[8] = {13, 14, 16, 18, 20, 21, 27, 32};

} // namespace

uint64_t ReadBigEndian64(const uint8_t* p) {
    return (uint64_t(ReadBigEndian32(p)) << 32) | ReadBigEndian32(p + 4);
}

// Walks the three chunks in their fixed order. With a "desc" of 32 bytes and a "free" of 100, the
// heads lie at 8, 52 and 164, and the audio starts at 176. A success is always above 0, so 0 can
// mean failure.
size_t SkipCafHeader(const uint8_t* data, size_t length) {
    if (!data || length < 8 || std::memcmp(data, "caff", 4) != 0) return 0;
    static const char* const kChunks[] = {"desc", "free", "data"};
    uint64_t offset = 8;  // after the file type, version and flags
    for (const char* expected : kChunks) {
        // The whole chunk head must lie in the data before its type and size are read. The 64-bit
        // offset can't wrap from adding 32-bit sizes.
        if (offset + kCafChunkHead > length) return 0;
        const uint8_t* chunk = data + offset;
        if (std::memcmp(chunk, expected, 4) != 0) return 0;
        const uint32_t size = static_cast<uint32_t>(ReadBigEndian64(chunk + 4));
        if (size == 0) return 0;
        if (std::strcmp(expected, "data") == 0) return static_cast<size_t>(offset + kCafChunkHead);
        offset += uint64_t(size) + kCafChunkHead;
    }
    return 0;
}

// The source must hold a full frame, as no length is passed to check it; PcmToAmr sees to that.
// For mono 16-bit the frame is 1 * 2 * 160 = 320 bytes.
size_t ReadPcmFrame(int16_t out[kPcmFrameSamples], const uint8_t* source, int channels, int bits) {
    const size_t frameBytes = size_t(channels) * size_t(bits / 8) * kPcmFrameSamples;
    for (size_t i = 0; i < kPcmFrameSamples; ++i) {
        if (bits == 8 && channels == 1) {
            out[i] = static_cast<int16_t>(source[i] << 7);
        } else if (bits == 8 && channels == 2) {
            // Takes the first channel alone, whereas 16-bit stereo below averages both.
            out[i] = static_cast<int16_t>(source[2 * i] << 7);
        } else if (bits == 16 && channels == 1) {
            out[i] = static_cast<int16_t>(source[2 * i] | (source[2 * i + 1] << 8));
        } else if (bits == 16 && channels == 2) {
            const int a = static_cast<int16_t>(source[4 * i] | (source[4 * i + 1] << 8));
            const int b = static_cast<int16_t>(source[4 * i + 2] | (source[4 * i + 3] << 8));
            // For example 30000 and 20000 sum to 50000, beyond 16 bits, and average to 25000.
            out[i] = static_cast<int16_t>((a + b) / 2);  // summed in int: two loud samples don't wrap
        } else {
            break;
        }
    }
    return frameBytes;
}

VoiceBytes PcmToAmr(const uint8_t* pcm, size_t length, int channels, int bits) {
    VoiceBytes out;
    AppendText(out, kAmrMagic);
    const size_t frameBytes = size_t(channels) * size_t(bits / 8) * kPcmFrameSamples;
    // Also keeps a zero frame size out of the division below and out of a loop that would never
    // advance. The result is then just the magic.
    if (!pcm || frameBytes == 0) return out;
    out.reserve(kAmrMagicBytes + (length / frameBytes) * kAmrMaxFrameBytes);
    void* encoder = Encoder_Interface_init(0);
    int16_t samples[kPcmFrameSamples] = {};
    uint8_t frame[kAmrMaxFrameBytes * 2];  // the encoder writes at most one frame
    // A remainder shorter than a frame is dropped: 1000 bytes of mono 16-bit audio give three
    // frames, and the last 40 bytes are not encoded. at never passes length, so the unsigned
    // difference can't wrap.
    for (size_t at = 0; length - at >= frameBytes; at += frameBytes) {
        ReadPcmFrame(samples, pcm + at, channels, bits);
        const int written = Encoder_Interface_Encode(encoder, MR122, samples, frame, 0);
        if (written > 0) out.insert(out.end(), frame, frame + written);
    }
    Encoder_Interface_exit(encoder);
    return out;
}

VoiceBytes CafToAmr(const VoiceBytes& caf, int channels, int bits) {
    if (caf.empty()) return {};
    const size_t offset = SkipCafHeader(caf.data(), caf.size());
    // Nothing follows the "data" head, so there is no audio to encode.
    if (offset >= caf.size()) return {};
    return PcmToAmr(caf.data() + offset, caf.size() - offset, channels, bits);
}

// Takes the contents of the box that follows "ftyp" as the AMR frames and puts the magic before
// them. Callers must check the result for the magic, because a failure hands back the input.
VoiceBytes Android3gpToAmr(const VoiceBytes& file) {
    const size_t length = file.size();
    if (length <= 49 || std::memcmp(file.data() + 4, "ftyp", 4) != 0) {
        cocos2d::CCLog("not android 3gp");
        return file;
    }
    const uint32_t ftypSize = ReadBigEndian32(file.data());
    // Finds the end of the "ftyp" box, counted as 16 bytes plus whole 4-byte entries: a size of 24
    // gives 16 + 4 * 2 = 24, and a size under 20 counts as 16.
    const uint64_t box = ftypSize < 20 ? 16 : 16 + 4 * ((uint64_t(ftypSize) - 16) / 4);
    // Sizes come from the file: every box must lie wholly within it.
    if (box + 8 > length) return file;
    const uint32_t boxSize = ReadBigEndian32(file.data() + box);
    // The size includes the box's own 8-byte head, so a smaller value would make the copied range
    // negative.
    if (boxSize < 8 || box + boxSize > length) return file;
    VoiceBytes out;
    out.reserve(kAmrMagicBytes + boxSize - 8);
    AppendText(out, kAmrMagic);
    out.insert(out.end(), file.begin() + static_cast<long>(box + 8), file.begin() + static_cast<long>(box + boxSize));
    return out;
}

size_t ReadAmrFrame(const uint8_t* data, size_t position, size_t length, uint8_t frame[kAmrMaxFrameBytes],
                    size_t* frameSize, uint8_t* header) {
    if (!data || position >= length) return 0;
    const uint8_t head = data[position];
    if (header) *header = head;
    // Bits 3 to 6 of the header hold the frame type: 0x3C gives 7, whose size in the table is 32.
    const unsigned type = (head >> 3) & 15;
    if (type >= 8) return 0;
    const size_t size = kAmrFrameSizes[type];
    // Written as a subtraction, which can't wrap because position is below length here. The
    // table's largest size is 32, so the copy fits the frame buffer.
    if (size > length - position) return 0;
    std::memcpy(frame, data + position, size);
    if (frameSize) *frameSize = size;
    return size;
}

void WriteWavHeader(VoiceBytes& out, uint32_t frames) {
    const uint32_t dataBytes = frames * uint32_t(kPcmFrameSamples * 2);
    AppendText(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes, so it is 48 - 8 = 40 plus the audio. For 50
    // frames the audio is 50 * 320 = 16000 bytes and this field is 16040.
    AppendLe(out, 40 + dataBytes, 4);
    AppendText(out, "WAVE");
    AppendText(out, "fmt ");
    AppendLe(out, 20, 4);     // format chunk size
    AppendLe(out, 1, 2);      // PCM
    AppendLe(out, 1, 2);      // channels
    AppendLe(out, 8000, 4);   // samples per second
    AppendLe(out, 16000, 4);  // bytes per second
    AppendLe(out, 2, 2);      // block align
    AppendLe(out, 16, 2);     // bits per sample
    // Four extra bytes that bring the format fields from 16 to the 20 declared above; they are why
    // the head is 48 bytes long.
    AppendLe(out, 0, 4);
    AppendText(out, "data");
    AppendLe(out, dataBytes, 4);
}

VoiceBytes AmrToWav(const VoiceBytes& input) {
    if (input.empty()) return {};
    VoiceBytes converted;
    // A pointer avoids copying input that is AMR already; converted is declared outside the branch
    // so that it outlives the pointer's use.
    const VoiceBytes* amr = &input;
    if (!StartsWithAmrMagic(input)) {
        converted = Android3gpToAmr(input);
        if (!StartsWithAmrMagic(converted)) return {};
        amr = &converted;
    }
    const uint8_t* data = amr->data();
    const size_t length = amr->size();
    uint8_t frame[kAmrMaxFrameBytes];
    size_t frameSize = 0;
    uint8_t header = 0;
    // The first frame must be whole and of a known type, since its header and size steer the
    // search for all the others.
    if (!ReadAmrFrame(data, kAmrMagicBytes, length, frame, &frameSize, &header)) return {};

    VoiceBytes pcm;
    int16_t samples[kPcmFrameSamples];
    auto appendSamples = [&] {
        for (int16_t s : samples) AppendLe(pcm, static_cast<uint16_t>(s), 2);
    };
    void* decoder = Decoder_Interface_init();
    Decoder_Interface_Decode(decoder, frame, samples, 0);
    appendSamples();
    uint32_t frames = 1;
    // Every later frame is taken to have the first one's header and size; bytes that differ from
    // that header are skipped one by one.
    for (size_t at = kAmrMagicBytes + frameSize;;) {
        // With a 32-byte first frame the search starts at 6 + 32 = 38. The bounds test keeps
        // memchr from starting at or past the end.
        const void* found = at < length ? std::memchr(data + at, header, length - at) : nullptr;
        if (!found) break;
        at = static_cast<size_t>(static_cast<const uint8_t*>(found) - data);
        // A cut-off last frame is left out, not decoded from partial data.
        if (frameSize > length - at) break;
        std::memcpy(frame, data + at, frameSize);
        Decoder_Interface_Decode(decoder, frame, samples, 0);
        appendSamples();
        ++frames;
        at += frameSize;
    }
    cocos2d::CCLog("frame = %d", static_cast<int>(frames));
    Decoder_Interface_exit(decoder);

    VoiceBytes wav;
    wav.reserve(kWavHeaderBytes + pcm.size());
    // Each counted frame added 320 bytes to pcm, so the sizes in the head agree with the audio
    // that follows.
    WriteWavHeader(wav, frames);
    wav.insert(wav.end(), pcm.begin(), pcm.end());
    return wav;
}
