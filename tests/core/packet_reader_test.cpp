/*
 * Checks that PacketReader takes fields from a byte body in the order PacketBuffer wrote them, and
 * that it never reads past the end. Reads return success and hand the value back through a
 * reference. A failed read leaves that output alone and puts the reader into a lasting failed
 * state, so callers may chain reads and test the result once.
 */
#include "core/PacketReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PacketBuffer.h"

TEST(PacketReaderTest, ReadsWhatThePacketBufferWrote) {
    PacketBuffer out;
    out.AppendU8(0xFE);
    out.AppendU16(0xBEEF);
    out.AppendI32(-2);
    out.AppendString("ab");
    out.AppendU32(0x01020304);
    PacketReader in(out.GetData(), out.GetLength());
    uint8_t a = 0;
    uint16_t b = 0;
    int32_t c = 0;
    std::string d;
    uint32_t e = 0;
    // The reads must follow the order of the appends, since the body holds no field tags; && stops
    // at the first failure.
    EXPECT_TRUE(in.ReadU8(a) && in.ReadU16(b) && in.ReadI32(c) && in.ReadString(d) && in.ReadU32(e));
    EXPECT_EQ(0xFE, a);
    EXPECT_EQ(0xBEEF, b);
    EXPECT_EQ(-2, c);
    EXPECT_EQ("ab", d);
    EXPECT_EQ(0x01020304u, e);
    EXPECT_TRUE(in.AtEnd());
}

TEST(PacketReaderTest, ShortReadTakesNothingAndEveryLaterReadFails) {
    const uint8_t body[] = {1, 2, 3};
    PacketReader in(body, sizeof body);
    uint16_t v = 0;
    ASSERT_TRUE(in.ReadU16(v));
    uint32_t w = 7;
    EXPECT_FALSE(in.ReadU32(w));
    EXPECT_EQ(7u, w);
    uint8_t x = 9;
    EXPECT_FALSE(in.ReadU8(x));  // one byte is left, but the reader has failed
    EXPECT_EQ(9, x);
    EXPECT_FALSE(in.Ok());
    // Remaining reports 0 after a failure, although one byte was never read.
    EXPECT_EQ(0u, in.Remaining());
}

TEST(PacketReaderTest, TextNeedsItsNulInsideTheBody) {
    const char body[] = {'h', 'i', 0, 'x', 'y'};
    PacketReader in(body, sizeof body);
    std::string s;
    ASSERT_TRUE(in.ReadString(s));
    EXPECT_EQ("hi", s);
    EXPECT_FALSE(in.ReadString(s));  // "xy" runs to the end without a NUL
    EXPECT_EQ("hi", s);
}

TEST(PacketReaderTest, FixedTextFieldsAreCutToTheOutputAndAlwaysEnd) {
    struct Case {
        std::vector<char> field;
        size_t outSize;
        std::string want;
    };
    const Case cases[] = {
        {{'a', 'b', 0, 'z'}, 8, "ab"},        // NUL-padded, junk after the NUL ignored
        {{'a', 'b', 'c', 'd'}, 8, "abcd"},    // a text that fills its field
        {{'a', 'b', 'c', 'd'}, 3, "ab"},      // cut to the output
        {{}, 1, ""},
    };
    for (const Case& c : cases) {
        // The filler has no NUL, so a missing terminator would show up in the comparison below.
        char out[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
        PacketReader in(c.field.data(), c.field.size());
        EXPECT_TRUE(in.ReadFixedString(out, c.outSize, c.field.size()));
        EXPECT_EQ(c.want, std::string(out));
        // The whole field is consumed even when the text is cut, so the next field would start at
        // the right place.
        EXPECT_TRUE(in.AtEnd());
    }
    char out[4];
    PacketReader shortField("ab", size_t{2});
    // The field is 3 bytes wide but the body holds 2, so the size of the output does not matter.
    EXPECT_FALSE(shortField.ReadFixedString(out, sizeof out, 3));
}

TEST(PacketReaderTest, NullOrNegativeBodyIsEmpty) {
    uint8_t v;
    // A null body counts as empty whatever length comes with it.
    PacketReader none(nullptr, size_t{10});
    EXPECT_FALSE(none.ReadU8(v));
    const uint8_t one = 1;
    PacketReader negative(&one, -1);
    EXPECT_TRUE(negative.AtEnd());
    EXPECT_FALSE(negative.ReadU8(v));
    PacketReader skip(&one, 1);
    EXPECT_FALSE(skip.Skip(2));
}

TEST(PacketReaderTest, SixtyFourBitFieldsAreLittleEndian) {
    const uint8_t body[] = {1, 0, 0, 0, 0, 0, 0, 0x80};
    PacketReader in(body, sizeof body);
    int64_t v = 0;
    ASSERT_TRUE(in.ReadI64(v));
    // The first byte is the lowest and the last, 0x80, sets the sign bit.
    EXPECT_EQ(static_cast<int64_t>(0x8000000000000001ull), v);
}

TEST(PacketReaderFixedString, StringFieldEndsAtItsNulOrFillsTheField) {
    const uint8_t bytes[] = {'a', 'b', 0, 'x', 'c', 'd', 'e'};
    PacketReader reader(bytes, sizeof bytes);
    std::string text = "old";
    // The field is 4 bytes wide: the text ends at the NUL, and the 'x' behind it is skipped with
    // the field.
    EXPECT_TRUE(reader.ReadFixedString(text, 4));
    EXPECT_EQ("ab", text);
    // The last three bytes hold no NUL, so the field width alone ends the text.
    EXPECT_TRUE(reader.ReadFixedString(text, reader.Remaining()));
    EXPECT_EQ("cde", text);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.ReadFixedString(text, 1));
    EXPECT_EQ("cde", text);
    EXPECT_FALSE(reader.Ok());
}
