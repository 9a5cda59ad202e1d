/*
 * Checks how label text becomes textured quads, one per character, cut from a grid of equally
 * sized glyphs. The character's distance from the map's first character picks the cell, and its
 * place in the text sets the x position. Tests read the quads straight from the label's atlas, and
 * one follows them into the renderer's draw records. A small subclass shows that the layout step
 * can be replaced.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/cocos2d.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;

namespace {

struct GfxAtlas : ::testing::Test {
    testsupport::EngineHarness engine;
    testsupport::EngineFiles files;
};

// A label that places glyphs at a fixed advance and maps '-' to glyph 12, as the number labels do.
class AdvanceLabel : public CCLabelAtlas {
public:
    static AdvanceLabel* make(const char* text, unsigned int advance) {
        AdvanceLabel* l = new AdvanceLabel();
        // Must be set before initWithString, which lays out the quads through updateAtlasValues.
        // Left at 0, every glyph would land at x = 0.
        l->m_advance = advance;
        if (!l->initWithString(text, "lord_base_num.png", 21, 28, '0')) {
            // A failed init leaves the object owned here, so it is deleted; on success it goes to
            // the autorelease pool and the caller need not release it.
            delete l;
            return nullptr;
        }
        l->autorelease();
        return l;
    }
    void updateAtlasValues() override {
        for (size_t i = 0; i < m_sString.size(); ++i) {
            const char c = m_sString[i];
            // '-' comes before '0' in ASCII, so the subtraction would go below zero; it gets cell
            // 12 directly. Digits map to themselves: '2' - '0' = 2.
            const unsigned int glyph = c == '-' ? 12u : static_cast<unsigned int>(c - '0');
            const ccV3F_C4B_T2F_Quad q = glyphQuad(glyph, static_cast<float>(i * m_advance));
            m_pTextureAtlas->updateQuad(&q, static_cast<unsigned int>(i));
        }
    }
    unsigned int m_advance = 0;
};

} // namespace

TEST_F(GfxAtlas, OneQuadPerCharacterFromTheCharMap) {
    // lord_base_num.png: 14 glyphs of 21 x 28 in one row.
    CCLabelAtlas* l = CCLabelAtlas::create("305", "lord_base_num.png", 21, 28, '0');
    ASSERT_NE(nullptr, l);
    // The picture is 294 wide, and 294 / 21 = 14 glyphs.
    EXPECT_EQ(14u, l->getItemsPerRow());
    EXPECT_EQ(1u, l->getItemsPerColumn());
    EXPECT_TRUE(l->getContentSize().equals(CCSize(63, 28)));
    CCTextureAtlas* atlas = l->getTextureAtlas();
    ASSERT_EQ(3u, atlas->getTotalQuads());
    EXPECT_EQ(3u, l->getQuadsToDraw());

    const unsigned int digits[] = {3, 0, 5};
    for (unsigned int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ccV3F_C4B_T2F_Quad& q = atlas->quads()[i];
        // For '3' the cell spans u from 63 / 294 to 84 / 294.
        EXPECT_FLOAT_EQ(digits[i] * 21.0f / 294, q.tl.texCoords.u);
        EXPECT_FLOAT_EQ((digits[i] + 1) * 21.0f / 294, q.br.texCoords.u);
        EXPECT_FLOAT_EQ(0, q.tl.texCoords.v);
        EXPECT_FLOAT_EQ(1, q.bl.texCoords.v);
        EXPECT_FLOAT_EQ(i * 21.0f, q.bl.vertices.x);
        EXPECT_FLOAT_EQ(28, q.tr.vertices.y);
    }

    // A longer text grows the atlas; a shorter one draws fewer quads.
    l->setString("1234567");
    EXPECT_STREQ("1234567", l->getString());
    EXPECT_TRUE(l->getContentSize().equals(CCSize(147, 28)));
    EXPECT_EQ(7u, atlas->getTotalQuads());
    l->setString("9");
    // The draw count is checked here rather than the atlas size, because quads from the longer
    // text may stay allocated.
    EXPECT_EQ(1u, l->getQuadsToDraw());
    EXPECT_FLOAT_EQ(9 * 21.0f / 294, atlas->quads()[0].tl.texCoords.u);
    l->setString("");
    EXPECT_TRUE(l->getContentSize().equals(CCSize(0, 28)));
}

TEST_F(GfxAtlas, GlyphsWrapOntoTheMapsRows) {
    // A 2 x 2 map of 10 x 10 glyphs: 'A' 'B' on the top row, 'C' 'D' below.
    std::vector<unsigned char> px(20 * 20 * 4, 255);
    CCTexture2D* map = new CCTexture2D();
    ASSERT_TRUE(map->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, 20, 20, CCSize(20, 20)));
    CCLabelAtlas* l = new CCLabelAtlas();
    ASSERT_TRUE(l->initWithString("DA", map, 10, 10, 'A'));
    // The label keeps its own reference to the map, so the one from new can go.
    map->release();
    // 'D' is 3 past 'A': with 2 glyphs per row that is column 1, row 1, whose top left corner lies
    // at 10 / 20 = 0.5 both ways.
    const ccV3F_C4B_T2F_Quad& d = l->getTextureAtlas()->quads()[0];
    EXPECT_FLOAT_EQ(0.5f, d.tl.texCoords.u);
    EXPECT_FLOAT_EQ(0.5f, d.tl.texCoords.v);
    EXPECT_FLOAT_EQ(1, d.br.texCoords.v);
    // A character outside the map gets an empty quad rather than a wrong glyph.
    l->setString("Z");
    // 'Z' is 25 past 'A' and the map has 4 cells; equal left and right x make the quad zero wide.
    const ccV3F_C4B_T2F_Quad& z = l->getTextureAtlas()->quads()[0];
    EXPECT_FLOAT_EQ(z.bl.vertices.x, z.tr.vertices.x);
    l->release();
}

TEST_F(GfxAtlas, ColourReachesTheQuadsAndTheRenderer) {
    CCLabelAtlas* l = CCLabelAtlas::create("42", "lord_base_num.png", 21, 28, '0');
    ASSERT_NE(nullptr, l);
    l->setColor(ccc3(255, 215, 0));
    l->setOpacity(200);
    // The second glyph is read, so a tint applied to the first quad alone would fail.
    EXPECT_EQ((ccColor4B{255, 215, 0, 200}), l->getTextureAtlas()->quads()[1].tr.colors);
    engine.runNode(l);
    const CCDrawRecord* r = nullptr;
    // Without a break, the last record for the label wins.
    for (const CCDrawRecord& d : engine.drawn()) {
        if (d.node == l) r = &d;
    }
    ASSERT_TRUE(r && r->textured);
    EXPECT_EQ(2u, r->quads.size());
    EXPECT_EQ(l->getTexture(), r->texture.texture);
}

TEST_F(GfxAtlas, SubclassesPlaceTheirOwnGlyphs) {
    AdvanceLabel* l = AdvanceLabel::make("-12", 16);
    ASSERT_NE(nullptr, l);
    const std::vector<ccV3F_C4B_T2F_Quad>& q = l->getTextureAtlas()->quads();
    ASSERT_EQ(3u, q.size());
    // Glyphs of 21 at an advance of 16 overlap by 5.
    EXPECT_FLOAT_EQ(16, q[1].bl.vertices.x);
    EXPECT_FLOAT_EQ(16 + 21, q[1].br.vertices.x);
    // '-' samples from 12 x 21 = 252 of 294.
    EXPECT_FLOAT_EQ(12 * 21.0f / 294, q[0].tl.texCoords.u);
    EXPECT_FLOAT_EQ(1 * 21.0f / 294, q[1].tl.texCoords.u);
    EXPECT_FLOAT_EQ(2 * 21.0f / 294, q[2].tl.texCoords.u);
}

TEST_F(GfxAtlas, MissingCharMapGivesNull) {
    CCFileUtils::sharedFileUtils()->setPopupNotify(false);
    EXPECT_EQ(nullptr, CCLabelAtlas::create("1", "no_such_digits.png", 21, 28, '0'));
    // A tile width of 0 gives no node, as no number of columns can be derived from it.
    EXPECT_EQ(nullptr, CCAtlasNode::create("lord_base_num.png", 0, 28, 1));
}
