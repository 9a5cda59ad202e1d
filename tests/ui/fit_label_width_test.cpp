/*
 * Checks how a label is fitted into a box: left alone if it fits, shrunk down to a smallest
 * factor, then cut with an ellipsis, and emptied when nothing fits. Box widths are measured before
 * the label's own scale is applied.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/BasesFixture.h"
#include "ui/labels/FitLabelWidth.h"

USING_NS_CC;

namespace {

class FitLabelWidthTest : public bases::BasesTest {
protected:
    static CCLabelTTF* Label(const char* text, float scale) {
        CCLabelTTF* label = CCLabelTTF::create(text, "Arial", 20);
        label->setScale(scale);
        return label;
    }
};

TEST_F(FitLabelWidthTest, AFittingTextIsLeftAlone) {
    CCLabelTTF* label = Label("Tom", 1.5f);
    const float width = label->getContentSize().width;
    FitLabelWidth(label, width, 0.6f);
    EXPECT_STREQ("Tom", label->getString());
    EXPECT_FLOAT_EQ(1.5f, label->getScale());
}

TEST_F(FitLabelWidthTest, ALongerTextShrinksWholeWithinTheBox) {
    CCLabelTTF* label = Label("房主:Player10001", 2.0f);
    const float width = label->getContentSize().width;
    FitLabelWidth(label, width * 0.8f, 0.6f);
    EXPECT_STREQ("房主:Player10001", label->getString());
    // The label starts at scale 2, so a box of 0.8 times its width gives 2.0 * 0.8 = 1.6.
    // FittedWidth is given the starting scale to divide it out again.
    EXPECT_NEAR(width * 0.8f, FittedWidth(label, 2.0f), 0.01f);
    EXPECT_NEAR(1.6f, label->getScale(), 1e-4f);
}

TEST_F(FitLabelWidthTest, PastTheSmallestScaleTheTextIsCutWithAnEllipsis) {
    struct Case {
        const char* text;
        float box;
    } cases[] = {{"Bartholomew the Magnificent of the North", 80}, {"张三张三张三张三张三张三张三", 60}};
    for (const Case& c : cases) {
        CCLabelTTF* label = Label(c.text, 1.0f);
        FitLabelWidth(label, c.box, 0.6f);
        const std::string shown = label->getString();
        SCOPED_TRACE(shown);
        EXPECT_FLOAT_EQ(0.6f, label->getScale());
        EXPECT_LE(FittedWidth(label, 1.0f), c.box + 0.01f);
        // The ellipsis takes three bytes in UTF-8, so four bytes mean that some text was kept.
        ASSERT_GE(shown.size(), 4u);
        EXPECT_EQ("\xe2\x80\xa6", shown.substr(shown.size() - 3));
        const std::string kept = shown.substr(0, shown.size() - 3);
        EXPECT_EQ(0u, std::string(c.text).find(kept));  // a beginning in whole characters
        // One more character would not have fitted.
        const unsigned char next = static_cast<unsigned char>(c.text[kept.size()]);
        // The lead byte gives the length of a UTF-8 character; 张 begins with 0xE5 and takes 3
        // bytes.
        const size_t nextLength = next < 0x80 ? 1 : next < 0xE0 ? 2 : next < 0xF0 ? 3 : 4;
        const std::string more = std::string(c.text).substr(0, kept.size() + nextLength) + "\xe2\x80\xa6";
        CCLabelTTF* longer = Label(more.c_str(), 0.6f);
        EXPECT_GT(FittedWidth(longer, 1.0f), c.box);
    }
}

TEST_F(FitLabelWidthTest, NothingFitsLeavesItEmpty) {
    CCLabelTTF* label = Label("W", 1.0f);
    FitLabelWidth(label, 1.0f, 0.6f);
    // Not even a lone ellipsis is left behind.
    EXPECT_STREQ("", label->getString());
    FitLabelWidth(nullptr, 10.0f, 0.6f);  // no label: nothing
}

} // namespace
