/*
 * Lays out number text from a glyph map at a fixed advance. Setting the string lets the base do
 * its layout, which fills the quads through updateAtlasValues, and then replaces the width. With
 * advance 20, "1,250" is 100 wide and its last glyph starts at 80.
 */
#include "ui/labels/CCNumberLabelAtlas.h"

#include "engine/textures/CCTextureAtlas.h"

USING_NS_CC;

CCNumberLabelAtlas::CCNumberLabelAtlas() : m_nAdvance(0) {}

CCNumberLabelAtlas* CCNumberLabelAtlas::create(const char* text, const char* charMapFile, int itemWidth,
                                               int itemHeight, int advance) {
    // An advance of 0 is accepted and puts all glyphs at the same x.
    if (itemWidth <= 0 || itemHeight <= 0 || advance < 0) return nullptr;
    CCNumberLabelAtlas* label = new CCNumberLabelAtlas();
    // The advance is needed by the first layout, which init runs.
    label->m_nAdvance = advance;
    if (!label->initWithString(text, charMapFile, static_cast<unsigned int>(itemWidth),
                               static_cast<unsigned int>(itemHeight), '0')) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

unsigned int CCNumberLabelAtlas::GlyphIndex(char c) {
    // These four characters lie below '0' in ASCII, so subtracting '0' could not give their index.
    switch (c) {
    case ',': return 10;
    case '+': return 11;
    case '-': return 12;
    case '*': return 13;
    default:
        // Below '0' has no glyph; glyphQuad leaves an empty quad for an index beyond the map.
        return static_cast<unsigned char>(c) >= '0' ? static_cast<unsigned char>(c) - '0' : ~0u;
    }
}

void CCNumberLabelAtlas::setString(const char* label) {
    // The base must run first: it stores m_sString, which the width below counts, and sets the
    // height kept here.
    CCLabelAtlas::setString(label);
    const CCSize size = getContentSize();
    setContentSize(CCSize(static_cast<float>(m_sString.size()) * m_nAdvance, size.height));
}

void CCNumberLabelAtlas::updateAtlasValues() {
    for (size_t i = 0; i < m_sString.size(); ++i) {
        const ccV3F_C4B_T2F_Quad q = glyphQuad(GlyphIndex(m_sString[i]), static_cast<float>(i * m_nAdvance));
        m_pTextureAtlas->updateQuad(&q, static_cast<unsigned int>(i));
    }
}
