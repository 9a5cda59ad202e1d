/*
 * Checks how texts are cut to a pixel width, on one line or on two, without splitting a UTF-8
 * character. The width function is a shared setting: most tests install a simple fake whose
 * results can be worked out by hand, and the last one returns to the engine's fonts. With real
 * fonts only relations between measured widths are checked, because the numbers depend on the
 * font.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/util/TextFit.h"
#include "core/util/TextMeasurer.h"
#include "core/util/TextUtil.h"

namespace {

// A measurer that gives each character a width from its byte length, scaled by the size: ASCII
// 0.5 x size, wider characters 1 x size. The fitting code must only rely on the measurer.
float FakeWidth(const std::string& text, const std::string&, float size) {
    float w = 0;
    for (size_t i = 0; i < text.size();) {
        // Stepping by character length counts a three-byte character once, at full width.
        int len = Utf8CharLength(static_cast<unsigned char>(text[i]));
        w += len == 1 ? size * 0.5f : size;
        i += len;
    }
    return w;
}

class TextFitTest : public testing::Test {
protected:
    void SetUp() override { SetTextWidthFunc(FakeWidth); }
    // The function is shared by the whole program, so it is reset after each test.
    void TearDown() override { SetTextWidthFunc(nullptr); }
};

TEST_F(TextFitTest, KeepsTheLongestPrefixThatFits) {
    // size 20: ASCII 10, Chinese 20.
    EXPECT_STREQ(FitToWidth("abcdef", "Arial", 20, 30), "abc");
    // Three letters take 30 and a fourth would need 40, just over the limit.
    EXPECT_STREQ(FitToWidth("abcdef", "Arial", 20, 39.9f), "abc");
    EXPECT_STREQ(FitToWidth("abcdef", "Arial", 20, 1000), "abcdef");
    // 10 + 20 = 30 fits, but the second wide character would bring the text to 50.
    EXPECT_STREQ(FitToWidth("a\xE4\xB8\x80\xE4\xBA\x8C", "Arial", 20, 45), "a\xE4\xB8\x80");
    EXPECT_STREQ(FitToWidth("", "Arial", 20, 100), "");
}

TEST_F(TextFitTest, WidthBelowTheFirstCharacterGivesEmpty) {
    EXPECT_STREQ(FitToWidth("\xE4\xB8\x80" "abc", "Arial", 20, 19), "");
    // Fitting stops at the first character even though narrower ones follow. Both lines are then
    // empty and only the newline remains.
    EXPECT_STREQ(FitToTwoLines("\xE4\xB8\x80" "abc", "Arial", 20, 19), "\n");
}

TEST_F(TextFitTest, CutOffCharacterAtTheEndIsDropped) {
    // The last two bytes start a three-byte character; they are dropped although the width is
    // ample.
    EXPECT_STREQ(FitToWidth("ab\xE4\xB8", "Arial", 20, 1000), "ab");
}

TEST_F(TextFitTest, TwoLinesSplitAtTheFirstFitAndDropTheRest) {
    // Four letters fill the width of 40 exactly, which still counts as fitting, so no newline is
    // added.
    EXPECT_STREQ(FitToTwoLines("abcd", "Arial", 20, 40), "abcd");
    EXPECT_STREQ(FitToTwoLines("abcdefghij", "Arial", 20, 30), "abc\ndef");
    EXPECT_STREQ(FitToTwoLines("abcdef", "Arial", 20, 30), "abc\ndef");
}

TEST_F(TextFitTest, ReturnedTextsHaveTheirOwnStorage) {
    // Both results are held before either is checked, so a buffer shared between the calls would
    // show up.
    const char* one = FitToWidth("abcdef", "Arial", 20, 20);
    const char* two = FitToTwoLines("abcdef", "Arial", 20, 30);
    EXPECT_STREQ(one, "ab");
    EXPECT_STREQ(two, "abc\ndef");
}

TEST_F(TextFitTest, FontAndSizeReachTheMeasurer) {
    std::string seenFont;
    float seenSize = 0;
    SetTextWidthFunc([&](const std::string& text, const std::string& font, float size) {
        seenFont = font;
        seenSize = size;
        return FakeWidth(text, font, size);
    });
    // At size 10 each letter is 5 wide, so four fill the width of 20.
    EXPECT_STREQ(FitToWidth("abcdef", "Arial-BoldMT", 10, 20), "abcd");
    EXPECT_EQ(seenFont, "Arial-BoldMT");
    EXPECT_EQ(seenSize, 10);
}

} // namespace

namespace {

// With the engine's own font measurer: relations, not pixel numbers.
TEST(TextFitReal, FittedTextFitsAndOneMoreCharacterWouldNot) {
    SetTextWidthFunc(nullptr);
    const std::string text = "Hello \xE4\xB8\xAD\xE6\x96\x87 world of cards";
    // The limit is measured from a prefix of the same text, so it suits whatever font is in use.
    const float width = MeasureTextWidth("Hello \xE4\xB8\xAD", "Arial", 20) + 1;
    std::string fitted = FitToWidth(text.c_str(), "Arial", 20, width);
    ASSERT_FALSE(fitted.empty());
    ASSERT_LT(fitted.size(), text.size());
    EXPECT_EQ(text.compare(0, fitted.size(), fitted), 0);
    EXPECT_LE(MeasureTextWidth(fitted, "Arial", 20), width);
    // Adds the next whole character, taking its length from its first byte. The assertion above
    // that something was cut keeps this index inside the text.
    std::string oneMore = text.substr(0, fitted.size() + Utf8CharLength(static_cast<unsigned char>(text[fitted.size()])));
    EXPECT_GT(MeasureTextWidth(oneMore, "Arial", 20), width);

    // Larger type fits fewer characters into the same width.
    std::string bigger = FitToWidth(text.c_str(), "Arial", 40, width);
    EXPECT_LT(bigger.size(), fitted.size());

    // Below the first character's width nothing fits, and two lines give just the newline.
    float first = MeasureTextWidth("H", "Arial", 20);
    // A zero width would make half of it no smaller, and the next two checks would prove nothing.
    ASSERT_GT(first, 0);
    EXPECT_STREQ(FitToWidth(text.c_str(), "Arial", 20, first / 2), "");
    EXPECT_STREQ(FitToTwoLines(text.c_str(), "Arial", 20, first / 2), "\n");

    std::string two = FitToTwoLines(text.c_str(), "Arial", 20, width);
    size_t nl = two.find('\n');
    // Must be fatal: npos + 1 wraps to 0, and the second line would then be the whole text.
    ASSERT_NE(nl, std::string::npos);
    EXPECT_EQ(two.substr(0, nl), fitted);
    std::string line2 = two.substr(nl + 1);
    EXPECT_FALSE(line2.empty());
    // The second line starts right where the first one stopped, with no character skipped at the
    // break.
    EXPECT_EQ(text.compare(fitted.size(), line2.size(), line2), 0);
    EXPECT_LE(MeasureTextWidth(line2, "Arial", 20), width);
}

} // namespace
