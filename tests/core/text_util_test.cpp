/*
 * Pins down the text helpers by exact comparison: GBK to UTF-8 conversion, bounded formatting,
 * number shortening, cutting by width, line helpers and the two splitters. The GBK and UTF-8
 * constants hold the same characters in both encodings, so one serves as input and the other as
 * expected output. Larger sets of cases sit in small tables, and the input is streamed into the
 * failure message to tell which row failed. The tests share nothing but those constants.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/TextUtil.h"

namespace {

const char kWanGbk[] = "\xCD\xF2";        // the ten-thousand sign in GBK
const char kWanUtf8[] = "\xE4\xB8\x87";   // and in UTF-8
const char kZhongWenGbk[] = "\xD6\xD0\xCE\xC4";           // two characters, GBK
const char kZhongWenUtf8[] = "\xE4\xB8\xAD\xE6\x96\x87";  // the same in UTF-8

TEST(GbkToUtf8, AsciiComesBackUnchanged) {
    EXPECT_EQ(GbkToUtf8("Hello, 123!"), "Hello, 123!");
    EXPECT_EQ(GbkToUtf8(""), "");
}

TEST(GbkToUtf8, ConvertsChinese) {
    EXPECT_EQ(GbkToUtf8(kZhongWenGbk), kZhongWenUtf8);
    EXPECT_EQ(GbkToUtf8(std::string("a") + kWanGbk + "b"), std::string("a") + kWanUtf8 + "b");
}

TEST(GbkToUtf8, ConvertsTextsLongerThanTheOldBuffer) {
    // 1025 input bytes, and a text whose UTF-8 form (1500 bytes) outgrows 1024 though its GBK does not.
    std::string ascii(1025, 'x');
    EXPECT_EQ(GbkToUtf8(ascii), ascii);

    std::string gbk, utf8;
    for (int i = 0; i < 500; ++i) {
        gbk += kWanGbk;
        utf8 += kWanUtf8;
    }
    ASSERT_EQ(gbk.size(), 1000u);
    EXPECT_EQ(GbkToUtf8(gbk), utf8);

    // 2054 input bytes with the two Chinese characters in the middle, so the text on both sides
    // must survive the conversion.
    std::string longGbk = ascii + kZhongWenGbk + ascii;
    EXPECT_EQ(GbkToUtf8(longGbk), ascii + kZhongWenUtf8 + ascii);
}

TEST(GbkToUtf8, InvalidSequenceComesBackUnchangedAndIsReported) {
    const std::vector<std::string> invalid = {
        std::string("ab\xFF\xFF" "cd"),    // no GBK character
        std::string("ab") + "\xD6",        // lead byte cut off at the end
    };
    for (const std::string& text : invalid) {
        // Each pass opens and closes its own capture, because GoogleTest allows one stdout capture
        // at a time. The expected message has no newline at its end.
        testing::internal::CaptureStdout();
        std::string out = GbkToUtf8(text);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "UTF-8 parsing failed(iconv error)");
        EXPECT_EQ(out, text);
    }
}

TEST(FormatString, FormatsAndCutsAt1023Bytes) {
    EXPECT_EQ(FormatString("%s-%d", "a", 42), "a-42");
    std::string big(2000, 'y');
    EXPECT_EQ(FormatString("%s", big.c_str()), std::string(1023, 'y'));
}

TEST(FormatUtf8, ConvertsTheFormattedGbk) {
    EXPECT_EQ(FormatUtf8("%d%s", 7, kWanGbk), std::string("7") + kWanUtf8);
}

// The part below ten thousand is dropped, not rounded: 123456789 / 10000 is 12345.6789 and gives
// 12345 with the ten-thousand sign. Negative numbers stay in full. The preset "stale" shows that
// the output is replaced, not appended to.
TEST(ShortenNumber, ShortensAbove99999Only) {
    struct Case { int n; std::string expected; };
    const Case cases[] = {
        {100000, std::string("10") + kWanUtf8},
        {123456789, std::string("12345") + kWanUtf8},
        {99999, "99999"},
        {0, "0"},
        {-500000, "-500000"},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        ShortenNumber(out, c.n);
        EXPECT_EQ(out, c.expected) << c.n;
    }
}

// An ASCII character counts 1 and a wide one 2. With limit 4, a, b and c add up to 3 and d would
// reach 4, so "abc" stays; two wide characters reach 4, so one stays. "abcd" adds up to 4 as well,
// but its length does not exceed the limit and it is left whole.
TEST(TruncateByWidth, CutsBeforeTheCharacterThatReachesTheLimit) {
    struct Case { std::string text; int limit; std::string expected; };
    const Case cases[] = {
        {"abcdef", 4, "abc"},
        {"\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89", 4, "\xE4\xB8\x80"},  // three wide characters
        {"abcd", 4, "abcd"},                                          // length not above the limit
        {"", 0, ""},
        {"a\xE4\xB8\x80" "bc", 3, "a"},                                // 1 + 2 reaches 3
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        TruncateByWidth(text, c.limit);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.limit;
    }
}

TEST(BrToNewline, ReplacesEveryTagOnly) {
    EXPECT_EQ(BrToNewline(""), "");
    EXPECT_EQ(BrToNewline("a<br>b<br><br>"), "a\nb\n\n");
    EXPECT_EQ(BrToNewline("x<b>y<BR>"), "x<b>y<BR>");
    EXPECT_EQ(BrToNewline("end<br"), "end<br");
}

TEST(CountLines, CountsNewlinesPlusOne) {
    EXPECT_EQ(CountLines(""), 0);
    EXPECT_EQ(CountLines("one"), 1);
    EXPECT_EQ(CountLines("one\ntwo\n"), 3);
}

TEST(SplitString, KeepsEmptyPieces) {
    struct Case { std::string text; std::string delim; std::vector<std::string> expected; };
    const Case cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b", ""}},
        {",", ",", {"", ""}},
        {"abc", ",", {"abc"}},
        {"", ",", {}},
        // The scan resumes one byte after a find, whatever the delimiter's length.
        {"1::2", "::", {"1", ":2"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> out;
        SplitString(c.text, out, c.delim);
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(SplitString, AppendsToTheList) {
    std::vector<std::string> out = {"x"};
    SplitString("y,z", out, ",");
    EXPECT_EQ(out, (std::vector<std::string>{"x", "y", "z"}));
}

// Each piece keeps its position: "12x" gives its leading 12, and the empty piece after the last
// comma still adds a 0.
TEST(SplitInts, NonNumbersAndEmptyPiecesGiveZeroInPlace) {
    std::vector<int32_t> out;
    SplitInts("5,abc,,-7,12x,", out, ",");
    EXPECT_EQ(out, (std::vector<int32_t>{5, 0, 0, -7, 12, 0}));
}

TEST(SplitInts, PiecesOutOfTheIntRangeGiveZero) {
    // atoi wrapped "4294967297" to 1 and "99999999999" to 1215752191.
    std::vector<int32_t> out;
    // Both int32_t limits are accepted; 2147483648 is one above the upper one and gives 0, not the
    // nearest limit.
    SplitInts("4294967297,99999999999,-2147483648,2147483647,2147483648,-99999999999999999999", out, ",");
    EXPECT_EQ(out, (std::vector<int32_t>{0, 0, INT32_MIN, INT32_MAX, 0, 0}));
}

} // namespace
