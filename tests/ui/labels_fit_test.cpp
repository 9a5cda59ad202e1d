/*
 * Checks the text, width and font settings that two label classes produce from a string and a
 * limit or scale. The width tests build a fitted label, read back what it shows and measure
 * candidate strings with a plain CCLabelTTF in the same font, so the limits do not depend on fixed
 * glyph widths. The scale tests write to the CGlobalData singleton before creating a label,
 * because the font size is expected to follow the scale in force at creation.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/BasesFixture.h"
#include "ui/labels/CCAdaptLabelTTF.h"
#include "ui/labels/CCCheckWidthLabelTTF.h"

USING_NS_CC;

namespace {

class LabelFit : public bases::BasesTest {
protected:
    // The scales live in a singleton that outlasts the fixture, so they go back to 1 here even
    // when an assertion ends a test early.
    ~LabelFit() override { CGlobalData::GetInstance()->SetScales(1.0f, 1.0f); }

    static float widthOf(const std::string& text, float size = 26) {
        CCLabelTTF* probe = CCLabelTTF::create(text.c_str(), "Arial", size);
        return probe->getContentSize().width;
    }
    // Bytes of the UTF-8 character at the start of s.
    static size_t charLength(const std::string& s, size_t at) {
        // Expects the index of a lead byte: 0xE9 is below 0xF0 and gives 3, while a continuation
        // byte such as 0xA3 would be taken for a length of 2.
        const unsigned char b = static_cast<unsigned char>(s[at]);
        return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    }
};

struct FitCase {
    const char* name;
    const char* text;
    float maxWidth;
    bool whole;  // expected to fit whole
};

TEST_F(LabelFit, ShowsTheLongestBeginningInWholeCharactersThatFits) {
    const std::string tom = "Tom";
    // The exact case uses the measured width of its own text as the limit, so a label that
    // demanded strictly less than the limit would fail it.
    const FitCase cases[] = {
        {"short", "Tom", 130, true},
        {"exact", "Tom", widthOf(tom), true},
        {"long latin", "Bartholomew the Magnificent", 100, false},
        {"long chinese", "\xe9\xa3\x8e\xe4\xba\x91\xe5\x8f\x98\xe5\xb9\xbb\xe5\xa4\xa9\xe4\xb8\x8b\xe6\x97\xa0"
                         "\xe5\x8f\x8c",  // 风云变幻天下无双
         70, false},
        {"mixed", "\xe7\x8e\xa9\xe5\xae\xb6Player\xe4\xb8\x80\xe5\x8f\xb7", 90, false},  // 玩家Player一号
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCCheckWidthLabelTTF* label = CCCheckWidthLabelTTF::create(c.text, "Arial", 26, c.maxWidth);
        ASSERT_NE(nullptr, label);
        const std::string full = c.text;
        const std::string shown = label->getString();
        EXPECT_LE(label->getContentSize().width, c.maxWidth);
        ASSERT_EQ(0u, full.compare(0, shown.size(), shown)) << "not a beginning: " << shown;
        if (c.whole) {
            EXPECT_EQ(full, shown);
            continue;
        }
        // Must hold before the boundary check below, which reads the byte just after the shown
        // part.
        ASSERT_LT(shown.size(), full.size());
        EXPECT_FALSE(shown.empty());
        // Cut at a character boundary, and one more character would not fit.
        const size_t next = charLength(full, shown.size());
        EXPECT_GT(widthOf(full.substr(0, shown.size() + next)), c.maxWidth);
    }
}

TEST_F(LabelFit, AnIncompleteCharacterAtTheEndIsDropped) {
    // "ab" and the first two bytes of 风.
    CCCheckWidthLabelTTF* label = CCCheckWidthLabelTTF::create("ab\xe9\xa3", "Arial", 26, 500);
    ASSERT_NE(nullptr, label);
    EXPECT_STREQ("ab", label->getString());
}

TEST_F(LabelFit, AFirstCharacterTooWideLeavesItEmptyAndAnEmptyTextKeepsTheLabel) {
    CCCheckWidthLabelTTF* label = CCCheckWidthLabelTTF::create("Wide", "Arial", 26, 1);
    ASSERT_NE(nullptr, label);
    EXPECT_STREQ("", label->getString());

    CCCheckWidthLabelTTF* name = CCCheckWidthLabelTTF::create("Tom", "Arial", 26, 130);
    // Neither an empty nor a null text replaces the name, and the label still accepts a real text
    // afterwards.
    name->SetFittedText("");
    name->SetFittedText(nullptr);
    EXPECT_STREQ("Tom", name->getString());
    name->SetFittedText("Ann");
    EXPECT_STREQ("Ann", name->getString());
}

TEST_F(LabelFit, AdaptedLabelRendersAtTheHeightScale) {
    struct {
        float scale;
        // The expected size is 20 times the scale, so 0.75 gives 15.
        float expected;
    } cases[] = {{1.0f, 20}, {2.0f, 40}, {0.75f, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        CGlobalData::GetInstance()->SetScales(c.scale, c.scale);
        CCAdaptLabelTTF* label = CCAdaptLabelTTF::create("\xe7\xa1\xae\xe5\xae\x9a 100", "Arial", 20);  // 确定 100
        ASSERT_NE(nullptr, label);
        EXPECT_FLOAT_EQ(c.expected, label->getFontSize());
        EXPECT_EQ(kCCTextAlignmentCenter, label->getHorizontalAlignment());
        EXPECT_EQ(kCCVerticalTextAlignmentTop, label->getVerticalAlignment());
        EXPECT_TRUE(label->getDimensions().equals(CCSizeZero));
    }
    // Twice the scale, about twice the width: the text keeps its size relative to the screen.
    CGlobalData::GetInstance()->SetScales(1.0f, 1.0f);
    const float one = CCAdaptLabelTTF::create("Score 1234", "Arial", 20)->getContentSize().width;
    CGlobalData::GetInstance()->SetScales(2.0f, 2.0f);
    const float two = CCAdaptLabelTTF::create("Score 1234", "Arial", 20)->getContentSize().width;
    // The tolerance is a tenth of the width at scale 1, so the doubling need not be exact.
    EXPECT_NEAR(2 * one, two, one * 0.1f);
}

} // namespace
