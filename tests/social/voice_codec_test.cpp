/*
 * Checks the voice conversions on buffers built in memory: CAF or PCM to AMR, AMR to WAV, and 3GP
 * to AMR. The expected sizes come from 160 samples, or 320 bytes of 16-bit mono PCM, a frame, 32
 * AMR bytes a frame after a 6-byte magic, and a 48-byte WAV head. The encoder's output feeds the
 * decoder and 3GP tests, so an encoder fault shows up there too. Bad input must give zero, an
 * empty buffer or the input unchanged, depending on the function.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "social/voice/VoiceCodec.h"
#include "tests/social/VoiceSamples.h"

namespace {

using voicetest::Bytes;
using voicetest::CafHead;
using voicetest::Sine;

constexpr size_t kAudioAt = 80;  // where CafHead's audio begins

// The range is not checked, so callers assert the buffer's size before they slice it.
std::string Text(const VoiceBytes& b, size_t at, size_t n) { return std::string(b.begin() + at, b.begin() + at + n); }

// Starts at the highest byte and shifts down to the lowest, so 40 1F 00 00 gives 0x1F40, which is
// 8000. The result holds at most 4 bytes.
uint32_t Le(const VoiceBytes& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

TEST(CafHeaderTest, ValidHeadGivesTheAudioOffset) {
    std::vector<uint8_t> caf = CafHead();
    caf.resize(caf.size() + 320);
    EXPECT_EQ(kAudioAt, SkipCafHeader(caf.data(), caf.size()));
    // The escapes are octal, so \10 is the byte 8 and the literal holds the bytes 1 to 8, most
    // significant first.
    EXPECT_EQ(0x0102030405060708ull, ReadBigEndian64(reinterpret_cast<const uint8_t*>("\1\2\3\4\5\6\7\10")));
}

TEST(CafHeaderTest, MalformedHeadsGiveZero) {
    const std::vector<uint8_t> good = CafHead();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"not caff", [&] { auto b = good; b[0] = 'x'; return b; }()});
    cases.push_back({"second chunk not free", CafHead(1, "kuki")});
    cases.push_back({"zero data size", CafHead(0)});
    // Bytes 12 to 19 hold the first chunk's 64-bit size, after the 8-byte file head and the 4-byte
    // chunk type.
    cases.push_back({"desc size zero", [&] { auto b = good; std::memset(&b[12], 0, 8); return b; }()});
    // A desc size that sends the walk far past the end: the next head is not read.
    cases.push_back({"chunk past the end", [&] { auto b = good; b[16] = 0x7f; return b; }()});
    // The cuts run from less than the 4-byte magic to one byte short of the audio, so the walk has
    // to check the length at each stage.
    for (size_t cut : {size_t(3), size_t(8), size_t(19), size_t(60), kAudioAt - 1})
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + cut)});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " length " + std::to_string(c.bytes.size()));
        // An exact-size block: any read past its length leaves the allocation.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[c.bytes.size() + 1]);
        std::memcpy(exact.get(), c.bytes.data(), c.bytes.size());
        EXPECT_EQ(0u, SkipCafHeader(exact.get(), c.bytes.size()));
    }
    // The claimed length is plausible, so the pointer itself has to be checked before the first
    // read.
    EXPECT_EQ(0u, SkipCafHeader(nullptr, 100));
    // The head alone, with no audio after it, is a CAF; CafToAmr gives nothing for it.
    EXPECT_EQ(kAudioAt, SkipCafHeader(good.data(), good.size()));
    EXPECT_TRUE(CafToAmr(good, 1, 16).empty());
}

TEST(AmrEncodeTest, FileSizeFollowsTheWholeFrames) {
    // Zero frames is a case of its own: the 319 bytes fill no frame, yet there is audio, so the
    // result is the bare 6-byte magic. With no audio at all the result is empty.
    for (size_t frames : {0u, 1u, 7u}) {
        SCOPED_TRACE(frames);
        std::vector<uint8_t> caf = CafHead();
        const auto pcm = Bytes(Sine(160 * frames));
        caf.insert(caf.end(), pcm.begin(), pcm.end());
        caf.resize(caf.size() + 319);  // less than a frame more is dropped
        const VoiceBytes amr = CafToAmr(caf, 1, 16);
        ASSERT_EQ(6 + 32 * frames, amr.size());
        EXPECT_EQ("#!AMR\n", Text(amr, 0, 6));
        // 0x3C is frame type 7 shifted left by 3, plus the quality bit 0x04. A type 7 frame takes
        // 32 bytes with its header, hence the stride.
        for (size_t i = 0; i < frames; ++i) EXPECT_EQ(0x3C, amr[6 + 32 * i]) << i;
    }
    EXPECT_TRUE(CafToAmr({}, 1, 16).empty());
}

TEST(AmrEncodeTest, UnrecognisedCafIsEncodedWhole) {
    std::vector<uint8_t> caf = CafHead(1, "kuki");  // 80 bytes of head
    caf.resize(320 * 2);
    // All 640 bytes count as samples and make two frames. Had the 80-byte head been skipped, the
    // other 560 would make only one.
    EXPECT_EQ(6u + 64u, CafToAmr(caf, 1, 16).size());
}

// The return value is the number of source bytes a frame takes, 160 * channels * bits / 8, and out
// receives 160 mono samples whatever the layout.
TEST(AmrEncodeTest, ReadPcmFrameLayouts) {
    std::vector<uint8_t> src(640);
    for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint8_t>(i * 7);
    int16_t out[160];
    EXPECT_EQ(160u, ReadPcmFrame(out, src.data(), 1, 8));
    // Eight-bit samples are scaled up by 7 bits: src[5] is 35, so out[5] is 4480.
    EXPECT_EQ(int16_t(src[5] << 7), out[5]);
    EXPECT_EQ(320u, ReadPcmFrame(out, src.data(), 2, 8));
    // Index 10 is the first byte of the sixth stereo pair. In 8-bit stereo that channel alone is
    // used, with no averaging.
    EXPECT_EQ(int16_t(src[10] << 7), out[5]);
    EXPECT_EQ(320u, ReadPcmFrame(out, src.data(), 1, 16));
    // Little-endian: bytes 70 and 77 make 77 * 256 + 70 = 19782.
    EXPECT_EQ(int16_t(src[10] | (src[11] << 8)), out[5]);
    // Two loud channels average without wrapping.
    const auto loud = Bytes(std::vector<int16_t>(320, 30000));
    // The two channels add up to 60000, beyond int16_t, so the sum needs a wider type before it is
    // halved.
    EXPECT_EQ(640u, ReadPcmFrame(out, loud.data(), 2, 16));
    EXPECT_EQ(30000, out[0]);
    out[0] = 123;
    // The size is still reported, 160 * 3 bytes, so a caller can step past the frame.
    EXPECT_EQ(480u, ReadPcmFrame(out, src.data(), 1, 24));  // unknown layout: untouched
    EXPECT_EQ(123, out[0]);
}

TEST(AmrRoundTripTest, SineKeepsFramesAndEnergy) {
    const auto input = Sine(160 * 50);
    // The vector from Bytes lives until the end of this statement, which keeps its pointer valid
    // during the call. A pointer kept beyond that would dangle.
    const VoiceBytes amr = PcmToAmr(Bytes(input).data(), input.size() * 2, 1, 16);
    ASSERT_EQ(6u + 32u * 50u, amr.size());
    const VoiceBytes wav = AmrToWav(amr);
    ASSERT_EQ(48u + 320u * 50u, wav.size());
    const auto output = voicetest::Samples(wav.data() + 48, wav.size() - 48);
    const double in = voicetest::Rms(input, 800), out = voicetest::Rms(output, 800);  // past the codec's delay
    // The codec is lossy, so loudness is compared rather than samples, within 30 percent.
    EXPECT_NEAR(1.0, out / in, 0.3) << "in " << in << " out " << out;
}

TEST(AmrDecodeTest, FramesAreFoundByTheFirstHeader) {
    const VoiceBytes one = PcmToAmr(Bytes(Sine(160)).data(), 320, 1, 16);
    EXPECT_EQ(48u + 320u, AmrToWav(one).size());
    // A magic with no frames gives an empty result, not a WAV head without audio.
    EXPECT_TRUE(AmrToWav(VoiceBytes(kAmrMagic, kAmrMagic + 6)).empty());
    EXPECT_TRUE(AmrToWav({}).empty());

    // Two frames with junk between them, and a frame of another type (13 bytes of type 0, none of
    // whose bytes equal 0x3C) in the middle: both are skipped byte by byte.
    const VoiceBytes two = PcmToAmr(Bytes(Sine(320)).data(), 640, 1, 16);
    // 38 is the magic plus the first 32-byte frame, so the junk lands exactly between the two
    // frames.
    VoiceBytes mixed(two.begin(), two.begin() + 38);
    // The type 0 frame is 0x04 and the twelve 0x11 bytes; 0x00 and 0xFF are stray bytes around it.
    const uint8_t junk[] = {0x00, 0x04, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0xFF};
    mixed.insert(mixed.end(), junk, junk + sizeof junk);
    mixed.insert(mixed.end(), two.begin() + 38, two.end());
    EXPECT_EQ(48u + 640u, AmrToWav(mixed).size());
    // The last frame cut short is not decoded.
    mixed.pop_back();
    EXPECT_EQ(48u + 320u, AmrToWav(mixed).size());

    VoiceBytes bad = one;
    // Byte 6 is the first frame's header, which sets the type to look for. With no size for that
    // type there is nothing to search with.
    bad[6] = 8 << 3;  // comfort noise: no size, nothing read
    EXPECT_TRUE(AmrToWav(bad).empty());
}

TEST(AmrDecodeTest, ReadAmrFrameBounds) {
    const VoiceBytes one = PcmToAmr(Bytes(Sine(160)).data(), 320, 1, 16);
    uint8_t frame[32];
    size_t size = 0;
    uint8_t header = 0;
    EXPECT_EQ(32u, ReadAmrFrame(one.data(), 6, one.size(), frame, &size, &header));
    EXPECT_EQ(0x3C, header);
    EXPECT_EQ(0, std::memcmp(frame, one.data() + 6, 32));
    // One byte short of the 32 that the header calls for, so the frame is refused rather than
    // partly copied.
    EXPECT_EQ(0u, ReadAmrFrame(one.data(), 6, one.size() - 1, frame, &size, &header));
    EXPECT_EQ(0u, ReadAmrFrame(one.data(), one.size(), one.size(), frame, &size, &header));
    const uint8_t small[] = {0 << 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The array is exactly one type 0 frame, so a frame ending on the buffer's last byte is
    // accepted.
    EXPECT_EQ(13u, ReadAmrFrame(small, 0, sizeof small, frame, &size, &header));
}

TEST(WavHeaderTest, Fields) {
    // The leading byte shows that the header is appended to what the buffer already holds: 1 + 48
    // = 49.
    VoiceBytes wav{0xAA};
    WriteWavHeader(wav, 3);
    ASSERT_EQ(49u, wav.size());
    wav.erase(wav.begin());
    EXPECT_EQ("RIFF", Text(wav, 0, 4));
    // The RIFF size leaves out its own 8-byte head: 48 - 8 = 40, plus 3 frames of 320 bytes.
    EXPECT_EQ(40u + 960u, Le(wav, 4, 4));
    EXPECT_EQ("WAVEfmt ", Text(wav, 8, 8));
    // The format chunk is 20 bytes, 4 more than plain PCM needs. Those 4 are the zeros at offset
    // 36, and they push "data" to offset 40.
    EXPECT_EQ(20u, Le(wav, 16, 4));
    EXPECT_EQ(1u, Le(wav, 20, 2));
    EXPECT_EQ(1u, Le(wav, 22, 2));
    EXPECT_EQ(8000u, Le(wav, 24, 4));
    EXPECT_EQ(16000u, Le(wav, 28, 4));
    EXPECT_EQ(2u, Le(wav, 32, 2));
    EXPECT_EQ(16u, Le(wav, 34, 2));
    EXPECT_EQ(0u, Le(wav, 36, 4));
    EXPECT_EQ("data", Text(wav, 40, 4));
    EXPECT_EQ(960u, Le(wav, 44, 4));
}

// A 3GP file: an "ftyp" box of `ftypSize` bytes, then a box of `boxSize` holding the frames.
VoiceBytes ThreeGp(uint32_t ftypSize, const VoiceBytes& frames, uint32_t boxSize = 0) {
    VoiceBytes b;
    auto be = [&](uint32_t v) {
        for (int i = 3; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    be(ftypSize);
    b.insert(b.end(), {'f', 't', 'y', 'p'});
    b.resize(ftypSize < 20 ? 16 : ftypSize, '3');
    // Zero stands for the true size, so a box that really declares 0 has to be patched in
    // afterwards.
    be(boxSize ? boxSize : static_cast<uint32_t>(frames.size() + 8));
    b.insert(b.end(), {'m', 'd', 'a', 't'});
    b.insert(b.end(), frames.begin(), frames.end());
    return b;
}

TEST(ThreeGpTest, GoodBoxesAreConverted) {
    const VoiceBytes amr = PcmToAmr(Bytes(Sine(320)).data(), 640, 1, 16);
    const VoiceBytes frames(amr.begin() + 6, amr.end());
    for (uint32_t ftyp : {16u, 24u, 28u}) {
        SCOPED_TRACE(ftyp);
        const VoiceBytes file = ThreeGp(ftyp, frames);
        EXPECT_EQ(amr, Android3gpToAmr(file));
        EXPECT_EQ(48u + 640u, AmrToWav(file).size());
    }
    // 50 bytes is enough; 49 is not 3GP and comes back unchanged.
    const VoiceBytes shortFrames(frames.begin(), frames.begin() + 26);
    // 16 + 8 + 26 = 50. The 26 bytes are less than one frame, so the box's content is copied
    // without looking at frames.
    EXPECT_EQ(6u + 26u, Android3gpToAmr(ThreeGp(16, shortFrames)).size());
    const VoiceBytes tooShort = ThreeGp(16, VoiceBytes(frames.begin(), frames.begin() + 25));
    EXPECT_EQ(tooShort, Android3gpToAmr(tooShort));
}

TEST(ThreeGpTest, LyingBoxesLeaveTheInputUnchanged) {
    const VoiceBytes amr = PcmToAmr(Bytes(Sine(320)).data(), 640, 1, 16);
    const VoiceBytes frames(amr.begin() + 6, amr.end());
    const size_t honest = frames.size() + 8;
    struct Case {
        const char* name;
        VoiceBytes file;
    };
    // The honest file is 88 bytes: 16 of ftyp, an 8-byte box head and 64 of frames. In the last
    // case ftyp claims 84, which leaves 4 bytes where a box head needs 8.
    const Case cases[] = {
        {"box longer than the file", ThreeGp(16, frames, static_cast<uint32_t>(honest + 1))},
        {"box size huge", ThreeGp(16, frames, 0xFFFFFFF0u)},
        {"box size under 8", ThreeGp(16, frames, 7)},
        {"box size 0", ThreeGp(16, frames, 0)  /* replaced below */},
        {"ftyp size past the end", [&] { auto f = ThreeGp(16, frames); f[0] = 0x7f; return f; }()},
        {"ftyp size leaves no room for a box head", [&] { auto f = ThreeGp(16, frames); f[3] = static_cast<uint8_t>(f.size() - 4); return f; }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceBytes file = c.file;
        // The second box starts at byte 16. The case is matched by its name, so renaming it there
        // alone would leave the box honest and fail the test.
        if (std::string(c.name) == "box size 0") std::memset(&file[16], 0, 4);
        EXPECT_EQ(file, Android3gpToAmr(file));
        // Whole frames are still inside the refused file, but the decoder must not dig them out.
        EXPECT_TRUE(AmrToWav(file).empty());
    }
}

} // namespace
