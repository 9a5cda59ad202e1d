#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/CCTextMeasurer.h"
#include "engine/text/CCUtf8.h"

USING_NS_CC;

namespace {

CCTextMeasurer* m() { return CCTextMeasurer::sharedMeasurer(); }

} // namespace

TEST(IoText, FontNamesMapToTheInstalledFonts) {
    EXPECT_EQ(CCTextMeasurer::kRegularFont, CCTextMeasurer::fontFileFor("Arial"));
    EXPECT_EQ(CCTextMeasurer::kBoldFont, CCTextMeasurer::fontFileFor("Arial-BoldMT"));
    EXPECT_EQ(CCTextMeasurer::kRegularFont, CCTextMeasurer::fontFileFor(""));
    EXPECT_EQ(CCTextMeasurer::kRegularFont, CCTextMeasurer::fontFileFor(nullptr));
    EXPECT_EQ(CCTextMeasurer::kRegularFont, CCTextMeasurer::fontFileFor("Helvetica"));
}

TEST(IoText, WidthsKeepTheirRelations) {
    float a = m()->lineWidth("Hall", "Arial", 20);
    EXPECT_GT(a, 0.0f);
    EXPECT_GT(m()->lineWidth("Hall of fame", "Arial", 20), a);
    EXPECT_GT(m()->lineWidth("Hall", "Arial-BoldMT", 20), a);
    EXPECT_FLOAT_EQ(2 * a, m()->lineWidth("Hall", "Arial", 40));
    EXPECT_FLOAT_EQ(0.0f, m()->lineWidth("", "Arial", 20));
    EXPECT_GT(m()->lineHeight("Arial", 20), 20.0f * 0.9f);
    EXPECT_FLOAT_EQ(2 * m()->lineHeight("Arial", 20), m()->lineHeight("Arial", 40));
}

TEST(IoText, CjkComesFromTheFallbackFont) {
    EXPECT_EQ(CCTextMeasurer::kRegularFont, m()->fontFileForChar('A', "Arial"));
    EXPECT_EQ(CCTextMeasurer::kFallbackFont, m()->fontFileForChar(0x4E2D, "Arial"));  // 中
    EXPECT_EQ(CCTextMeasurer::kFallbackFont, m()->fontFileForChar(0x4E2D, "Arial-BoldMT"));
    // An ideograph is about one em wide in the fallback font: wider than a Latin letter.
    float han = m()->lineWidth("中", "Arial", 20);
    EXPECT_GT(han, m()->lineWidth("a", "Arial", 20));
    EXPECT_NEAR(20.0f, han, 2.0f);
    EXPECT_FLOAT_EQ(2 * han, m()->lineWidth("中文", "Arial", 20));
}

TEST(IoText, BrokenUtf8IsMeasuredSafely) {
    float ab = m()->lineWidth("ab", "Arial", 20);
    // A sequence cut short at the end measures as nothing.
    EXPECT_FLOAT_EQ(ab, m()->lineWidth("ab\xE4\xB8", "Arial", 20));
    EXPECT_FLOAT_EQ(ab, m()->lineWidth("ab\xF0", "Arial", 20));
    // Invalid bytes in the middle are measured as a replacement mark each.
    EXPECT_GT(m()->lineWidth("a\xFF\xC0" "b", "Arial", 20), ab);
    auto lines = m()->wrap("word\xE4\xB8", "Arial", 20, 1000);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("word", lines[0]);
    m()->wrap("\xFF\xFE\xE4", "Arial", 20, 1);
}

TEST(IoText, DecoderRejectsMalformedSequences) {
    struct Case {
        std::string text;
        std::vector<uint32_t> codes;
    } cases[] = {
        {"a\xC3\xA9", {'a', 0xE9}},
        {"\xE4\xB8\xAD", {0x4E2D}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC0\x80", {0xFFFD, 0xFFFD}},          // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
        {"\xE4" "a", {0xFFFD, 'a'}},
        {"a\xE4\xB8", {'a'}},                    // cut short by the end
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        for (const CCUtf8Char& ch : CCUtf8Decode(c.text)) got.push_back(ch.code);
        EXPECT_EQ(c.codes, got) << c.text;
    }
}

TEST(IoText, WrappedLinesFitTheWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog and keeps running far away";
    const float width = m()->lineWidth("The quick brown", "Arial", 20) + 1.0f;
    auto lines = m()->wrap(text, "Arial", 20, width);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(m()->lineWidth(line, "Arial", 20), width) << line;
        EXPECT_FALSE(line.empty());
        EXPECT_NE(' ', line.front()) << line;
        EXPECT_NE(' ', line.back()) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(text, joined);
    EXPECT_EQ("The quick brown", lines[0]);
    // The next word would not have fitted: it was moved down, not split.
    EXPECT_GT(m()->lineWidth(lines[0] + " fox", "Arial", 20), width);
    EXPECT_EQ(0u, lines[1].find("fox"));
}

TEST(IoText, WrapHonoursNewlinesCjkAndLongWords) {
    auto lines = m()->wrap("one\ntwo\n\nthree\n", "Arial", 20, 0);
    EXPECT_EQ((std::vector<std::string>{"one", "two", "", "three", ""}), lines);

    // CJK breaks between any two characters.
    float han = m()->lineWidth("中", "Arial", 20);
    lines = m()->wrap("中文测试文本", "Arial", 20, han * 2.5f);
    EXPECT_EQ((std::vector<std::string>{"中文", "测试", "文本"}), lines);
    lines = m()->wrap("ab中文", "Arial", 20, m()->lineWidth("ab中", "Arial", 20));
    EXPECT_EQ((std::vector<std::string>{"ab中", "文"}), lines);

    // A word longer than the width is split between characters; every piece fits.
    float w = m()->lineWidth("abcd", "Arial", 20);
    lines = m()->wrap("x abcdefghijkl", "Arial", 20, w);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ("x", lines[0]);
    std::string rest;
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_LE(m()->lineWidth(lines[i], "Arial", 20), w);
        rest += lines[i];
    }
    EXPECT_EQ("abcdefghijkl", rest);

    // A character wider than the width still gets its own line: no endless loop, nothing lost.
    lines = m()->wrap("WW", "Arial", 20, 1.0f);
    EXPECT_EQ((std::vector<std::string>{"W", "W"}), lines);
    EXPECT_EQ((std::vector<std::string>{""}), m()->wrap("", "Arial", 20, 100));
}
