/*
 * Tests a label that draws numbers as quads cut from a picture of fourteen glyphs. Each character
 * becomes a glyph index, which picks a cell of the picture, and its place in the text fixes where
 * the quad stands, one advance after the last. The tests read both back from the quads: vertices
 * for the place, texture coordinates for the glyph.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/BasesFixture.h"
#include "ui/labels/CCNumberLabelAtlas.h"

USING_NS_CC;

namespace {

class NumberLabel : public bases::BasesTest {
protected:
    // Glyphs of 25 x 30: the ten digits and the four extras in one row, or in two rows of seven.
    NumberLabel() : row(pics.add("digits_row.png", 14 * 25, 30)), rows(pics.add("digits_rows.png", 7 * 25, 60)) {}

    // The glyph a quad shows, read back from its texture coordinates.
    static int glyphOf(const CCNumberLabelAtlas* label, const ccV3F_C4B_T2F_Quad& q) {
        const int column = static_cast<int>(q.tl.texCoords.u * label->getItemsPerRow() + 0.5f);
        const int line = static_cast<int>(q.tl.texCoords.v * label->getItemsPerColumn() + 0.5f);
        return line * static_cast<int>(label->getItemsPerRow()) + column;
    }
    // The reference points into the label's atlas, whose array can move when a longer text makes
    // it grow, so fetch it again after setString.
    static const ccV3F_C4B_T2F_Quad& quad(CCNumberLabelAtlas* label, unsigned int i) {
        return label->getTextureAtlas()->getQuads()[i];
    }

    std::string row, rows;
};

TEST_F(NumberLabel, GlyphsSitAnAdvanceApartAndOverlap) {
    CCNumberLabelAtlas* label = CCNumberLabelAtlas::create("-12", row.c_str(), 25, 30, 20);
    ASSERT_NE(nullptr, label);
    ASSERT_EQ(3u, label->getQuadsToDraw());
    const int glyphs[] = {12, 1, 2};
    for (unsigned int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ccV3F_C4B_T2F_Quad& q = quad(label, i);
        EXPECT_FLOAT_EQ(20.0f * i, q.bl.vertices.x);
        EXPECT_FLOAT_EQ(20.0f * i + 25, q.br.vertices.x);  // 5 points over the next glyph
        EXPECT_FLOAT_EQ(30.0f, q.tl.vertices.y);
        EXPECT_EQ(glyphs[i], glyphOf(label, q));
    }
    // Three advances of 20, not the drawn extent: the last glyph ends at 65 and hangs 5 over.
    EXPECT_TRUE(label->getContentSize().equals(CCSize(60, 30)));
}

TEST_F(NumberLabel, TheExtrasAndDigitsMapAcrossRows) {
    const struct {
        char c;
        int glyph;
    } cases[] = {{'0', 0}, {'6', 6}, {'7', 7}, {'9', 9}, {',', 10}, {'+', 11}, {'-', 12}, {'*', 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(static_cast<unsigned int>(c.glyph), CCNumberLabelAtlas::GlyphIndex(c.c));
        const char text[] = {c.c, 0};
        CCNumberLabelAtlas* label = CCNumberLabelAtlas::create(text, rows.c_str(), 25, 30, 25);
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(c.glyph, glyphOf(label, quad(label, 0)));
    }
}

TEST_F(NumberLabel, KeepsTheAdvanceWidthWhenTheTextChangesSoItStaysCentred) {
    CCNumberLabelAtlas* label = CCNumberLabelAtlas::create("0", row.c_str(), 25, 30, 20);
    ASSERT_NE(nullptr, label);
    label->setAnchorPoint(ccp(0.5f, 0.5f));
    label->setPosition(ccp(300, 200));
    EXPECT_TRUE(label->getContentSize().equals(CCSize(20, 30)));

    for (const char* text : {"12345", "+1,000", "", "*3"}) {
        SCOPED_TRACE(text);
        label->setString(text);
        // For "+1,000" this is 6 * 20 = 120, so with a centred anchor the label spans 240 to 360
        // around x 300.
        const float width = 20.0f * std::string(text).size();
        EXPECT_TRUE(label->getContentSize().equals(CCSize(width, 30)));
        EXPECT_FLOAT_EQ(300.0f, label->boundingBox().getMidX());
        // An empty text draws no quads, and the unsigned count minus one would wrap to a huge
        // index.
        if (*text) {
            const unsigned int last = label->getQuadsToDraw() - 1;
            EXPECT_FLOAT_EQ(20.0f * last, quad(label, last).bl.vertices.x);
        }
    }
}

TEST_F(NumberLabel, AMissingMapOrABadSizeGivesNothing) {
    EXPECT_EQ(nullptr, CCNumberLabelAtlas::create("1", "no_such_digits.png", 25, 30, 20));
    EXPECT_EQ(nullptr, CCNumberLabelAtlas::create("1", row.c_str(), 0, 30, 20));
    // The table's digits in the bundle: 21 x 28 glyphs with an advance of 21.
    CCNumberLabelAtlas* gold = CCNumberLabelAtlas::create("0", "lord_base_num.png", 21, 28, 21);
    ASSERT_NE(nullptr, gold);
    EXPECT_EQ(14u, gold->getItemsPerRow());
}

} // namespace
