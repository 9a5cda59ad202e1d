/*
 * Checks how CCLabelTTF turns text, font and dimensions into lines, line widths, a content size
 * and line origins, and that its colour and opacity reach the renderer. Expected widths come from
 * the shared CCTextMeasurer instead of fixed numbers, so the tests compare the label with the
 * measurer and do not depend on one font's metrics. Each test makes its EngineHarness before it
 * touches a label.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label/CCLabelTTF.h"
#include "tests/support/EngineHarness.h"
#include "engine/text/CCTextMeasurer.h"
#include "engine/text/CCUtf8.h"

USING_NS_CC;

namespace {

// Measures the text as a single line. The defaults match the font and size that most labels here
// use.
float width(const std::string& text, const char* font = "Arial", float size = 24) {
    return CCTextMeasurer::sharedMeasurer()->lineWidth(text, font, size);
}

// The first word (or CJK character) of a line, for the "one more would not fit" check.
std::string firstUnit(const std::string& line) {
    std::vector<CCUtf8Char> chars = CCUtf8Decode(line);
    if (chars.empty()) return std::string();
    // Characters from this code up are taken as breakable one by one. The length is used as a byte
    // count, so the cut falls between characters.
    if (chars[0].code >= 0x2E80) return line.substr(0, chars[0].length);
    // Without a space find() gives npos, and substr() then returns the whole line. "lazy dog"
    // gives "lazy".
    size_t space = line.find(' ');
    return line.substr(0, space);
}

TEST(LabelTTF, ContentSizeIsOneLinesWidthAndTheLineHeight) {
    testsupport::EngineHarness engine;
    CCLabelTTF* label = CCLabelTTF::create("Hello cards", "Arial", 24);
    ASSERT_TRUE(label);
    const float lineHeight = CCTextMeasurer::sharedMeasurer()->lineHeight("Arial", 24);
    EXPECT_FLOAT_EQ(label->getContentSize().width, width("Hello cards"));
    EXPECT_FLOAT_EQ(label->getContentSize().height, lineHeight);
    EXPECT_FLOAT_EQ(label->getLineHeight(), lineHeight);
    EXPECT_EQ(label->getAnchorPoint(), CCPoint(0.5f, 0.5f));
    EXPECT_STREQ(label->getString(), "Hello cards");

    // Longer text is wider; the size follows setString both ways.
    const float shortW = label->getContentSize().width;
    label->setString("Hello cards and more cards");
    EXPECT_GT(label->getContentSize().width, shortW);
    label->setString("Hello cards");
    EXPECT_FLOAT_EQ(label->getContentSize().width, shortW);

    // Bigger type, bold type, and a newline (two lines: the wider one, twice the height).
    label->setFontSize(48);
    // The factor is 1.9 and not 2, which leaves room for glyph widths that do not scale exactly
    // with the size.
    EXPECT_GT(label->getContentSize().width, shortW * 1.9f);
    label->setFontSize(24);
    label->setFontName("Arial-BoldMT");
    EXPECT_STREQ(label->getFontName(), "Arial-BoldMT");
    EXPECT_FLOAT_EQ(label->getContentSize().width, width("Hello cards", "Arial-BoldMT"));
    label->setFontName("Arial");
    label->setString("ab\nHello cards");
    ASSERT_EQ(label->getLines().size(), 2u);
    // The second line is the wider one and is the same text that shortW was measured from.
    EXPECT_FLOAT_EQ(label->getContentSize().width, shortW);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * lineHeight);

    // Null and empty texts give an empty label.
    label->setString(nullptr);
    EXPECT_STREQ(label->getString(), "");
    EXPECT_EQ(label->getContentSize(), CCSizeZero);
}

TEST(LabelTTF, WrapsToTheWidthEachLineFitsAndOneMoreWordWouldNot) {
    testsupport::EngineHarness engine;
    const std::vector<std::string> texts = {
        "The quick brown fox jumps over the lazy dog and keeps on running across the table",
        // CJK text breaks between any two characters.
        "\xE6\xAC\xA2\xE8\xBF\x8E\xE6\x9D\xA5\xE5\x88\xB0\xE6\xB8\xB8\xE6\x88\x8F\xE5\xA4\xA7\xE5\x8E\x85"
        "\xEF\xBC\x8C\xE7\xA5\x9D\xE6\x82\xA8\xE7\x8E\xA9\xE5\xBE\x97\xE6\x84\x89\xE5\xBF\xAB",
    };
    const float w = 160;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // A height of 0 leaves the height open: it grows with the number of lines, while the width
        // stays at 160 even if each line is narrower.
        CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "Arial", 24, CCSize(w, 0), kCCTextAlignmentLeft);
        ASSERT_TRUE(label);
        const std::vector<std::string>& lines = label->getLines();
        // With three lines or more, the loop below checks at least two breaks.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_FLOAT_EQ(label->getContentSize().width, w);
        EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineHeight() * lines.size());
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(width(lines[i]), w) << lines[i];
            EXPECT_FLOAT_EQ(label->getLineWidths()[i], width(lines[i]));
            // Wrapping has to be greedy: the first unit of the next line, put back on this one,
            // must exceed the width. The last line has no next one to test.
            if (i + 1 < lines.size()) {
                // A first byte with its top bit set belongs to a multi-byte UTF-8 character. Such
                // text was broken without a space, so none is put back; the English line gets its
                // space again.
                const bool cjk = lines[i + 1][0] & 0x80;
                std::string more = lines[i] + (cjk ? "" : " ") + firstUnit(lines[i + 1]);
                EXPECT_GT(width(more), w) << more;
            }
            joined += lines[i];
        }
        // Nothing but the spaces at the breaks is lost.
        std::string compact;
        for (char c : text) if (c != ' ') compact += c;
        std::string joinedCompact;
        for (char c : joined) if (c != ' ') joinedCompact += c;
        EXPECT_EQ(joinedCompact, compact);
    }
}

TEST(LabelTTF, DimensionsSetTheSizeAndAlignmentsPlaceTheLines) {
    testsupport::EngineHarness engine;
    CCLabelTTF* label =
        CCLabelTTF::create("short", "Arial", 20, CCSize(300, 100), kCCTextAlignmentRight, kCCVerticalTextAlignmentBottom);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), CCSize(300, 100));
    ASSERT_EQ(label->getLines().size(), 1u);
    const float lw = label->getLineWidths()[0];
    EXPECT_FLOAT_EQ(label->getLineOrigin(0).x, 300 - lw);
    EXPECT_FLOAT_EQ(label->getLineOrigin(0).y, 0);
    label->setHorizontalAlignment(kCCTextAlignmentCenter);
    label->setVerticalAlignment(kCCVerticalTextAlignmentTop);
    EXPECT_FLOAT_EQ(label->getLineOrigin(0).x, (300 - lw) / 2);
    // The origin is the line's bottom edge, so a line at the top starts one line height below 100.
    EXPECT_FLOAT_EQ(label->getLineOrigin(0).y, 100 - label->getLineHeight());
    label->setVerticalAlignment(kCCVerticalTextAlignmentCenter);
    EXPECT_FLOAT_EQ(label->getLineOrigin(0).y, (100 - label->getLineHeight()) / 2);

    // Dropping the dimensions goes back to the text's own size.
    label->setDimensions(CCSizeZero);
    EXPECT_FLOAT_EQ(label->getContentSize().width, lw);
}

TEST(LabelTTF, IncompleteUtf8TailIsSafe) {
    testsupport::EngineHarness engine;
    const std::string whole = "ab\xE4\xB8\xAD";
    for (size_t cut = 1; cut <= 2; ++cut) {
        // The last character has three bytes; cutting one or two leaves a lead byte with one
        // continuation byte or none. That tail must add no width.
        std::string text = whole.substr(0, whole.size() - cut);  // "ab" and a cut-short character
        CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "Arial", 24);
        ASSERT_TRUE(label);
        EXPECT_FLOAT_EQ(label->getContentSize().width, width("ab"));
        // A very narrow width forces breaks around the cut tail, and wrapping must still end with
        // some lines.
        label->setDimensions(CCSize(5, 0));
        EXPECT_FALSE(label->getLines().empty());
    }
}

TEST(LabelTTF, DrawsThroughTheRendererWithItsColourAndOpacity) {
    testsupport::EngineHarness engine;
    CCLabelTTF* label = CCLabelTTF::create("drawn", "Arial", 24);
    label->setColor(ccc3(10, 20, 30));
    label->setOpacity(128);
    engine.runNode(label);
    // Draws a frame without letting time pass.
    engine.step(0);
    bool found = false;
    for (const CCDrawRecord& r : engine.drawn()) {
        // The frame may hold records of other nodes, so the label's own are picked by id.
        if (r.id != label->m_uID) continue;
        found = true;
        EXPECT_EQ(r.color, ccc3(10, 20, 30));
        EXPECT_EQ(r.opacity, 128);
    }
    // Without this check the test would pass when nothing was drawn at all.
    EXPECT_TRUE(found);
}

} // namespace
