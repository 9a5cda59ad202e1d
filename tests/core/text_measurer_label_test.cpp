/*
 * Compares MeasureTextWidth, with no width function set, against the content width of a CCLabelTTF
 * made from the same text, font and size 30, including a trailing space, an empty font name, a cut
 * UTF-8 character and empty text.
 */
#include <gtest/gtest.h>

#include "core/util/TextMeasurer.h"
#include "engine/label/CCLabelTTF.h"

namespace {

// The utilities measure exactly what a label showing the text reports.
TEST(TextMeasurerLabel, SeamAndLabelAgree) {
    SetTextWidthFunc(nullptr);
    const char* texts[] = {"Hello", "trailing space ", "\xE4\xB8\xAD\xE6\x96\x87 and Latin", "ab\xE4\xB8", ""};
    for (const char* font : {"Arial", "Arial-BoldMT", ""}) {
        for (const char* text : texts) {
            cocos2d::CCLabelTTF* label = new cocos2d::CCLabelTTF();
            ASSERT_TRUE(label->initWithString(text, font, 30));
            EXPECT_FLOAT_EQ(MeasureTextWidth(text, font, 30), label->getContentSize().width) << text << " / " << font;
            label->release();
        }
    }
}

} // namespace
