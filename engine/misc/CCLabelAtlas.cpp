/*
 * Turns a text into textured quads, one per byte, by cutting cells out of a grid texture. Both
 * forms of initWithString end in setString, which grows the atlas if needed, stores the text and
 * has updateAtlasValues write the quads through glyphQuad. The base class's initWithTexture has to
 * succeed before that, because setString uses the atlas without checking it for null.
 */
#include "engine/misc/CCLabelAtlas.h"

#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "engine/textures/CCTextureCache.h"

NS_CC_BEGIN

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap) {
    return CreateAutoreleased(new CCLabelAtlas(), [&](CCLabelAtlas* l) { return l->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap); });
}

CCLabelAtlas::CCLabelAtlas() : m_uMapStartChar(0) {}

bool CCLabelAtlas::initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
    CCTexture2D* texture = charMapFile ? CCTextureCache::sharedTextureCache()->addImage(charMapFile) : nullptr;
    return texture && initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

bool CCLabelAtlas::initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
    const std::string text = string ? string : "";
    if (!initWithTexture(texture, itemWidth, itemHeight, static_cast<unsigned int>(text.size()))) return false;
    // Set before setString, which builds the quads with it.
    m_uMapStartChar = startCharMap;
    m_sString.clear();
    setString(text.c_str());
    return true;
}

void CCLabelAtlas::setString(const char* label) {
    // Copied before m_sString changes, so the pointer from getString can be passed back in.
    const std::string text = label ? label : "";
    const unsigned int len = static_cast<unsigned int>(text.size());
    // The atlas only grows here; a shorter text keeps the larger capacity.
    if (len > m_pTextureAtlas->getCapacity()) m_pTextureAtlas->resizeCapacity(len);
    m_sString = text;
    m_pTextureAtlas->removeAllQuads();
    updateAtlasValues();
    // Counted in bytes: a character stored as two bytes takes two cells of width.
    setContentSize(CCSize(static_cast<float>(len * m_uItemWidth), static_cast<float>(m_uItemHeight)));
    m_uQuadsToDraw = len;
}

ccV3F_C4B_T2F_Quad CCLabelAtlas::glyphQuad(unsigned int glyph, float x) const {
    ccV3F_C4B_T2F_Quad q{};
    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    const unsigned int glyphs = m_uItemsPerRow * m_uItemsPerColumn;
    // This also covers a map with no items per row: glyphs is then 0, so the divisions below
    // aren't reached.
    if (!texture || glyph >= glyphs) return q;

    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    // With 16 items per row, 8 pixels wide, in a texture 128 wide, glyph 18 is in column 2 of row
    // 1: left is 16 / 128 = 0.125 and right 0.1875.
    const float left = (glyph % m_uItemsPerRow) * m_uItemWidth / texW;
    const float right = left + m_uItemWidth / texW;
    const float top = (glyph / m_uItemsPerRow) * m_uItemHeight / texH;
    const float bottom = top + m_uItemHeight / texH;
    q.tl.texCoords = tex2(left, top);
    q.tr.texCoords = tex2(right, top);
    q.bl.texCoords = tex2(left, bottom);
    q.br.texCoords = tex2(right, bottom);

    const float w = static_cast<float>(m_uItemWidth), h = static_cast<float>(m_uItemHeight);
    q.bl.vertices = vertex3(x, 0, 0);
    q.br.vertices = vertex3(x + w, 0, 0);
    q.tl.vertices = vertex3(x, h, 0);
    q.tr.vertices = vertex3(x + w, h, 0);
    const ccColor4B c = quadColor();
    q.tl.colors = q.tr.colors = q.bl.colors = q.br.colors = c;
    return q;
}

void CCLabelAtlas::updateAtlasValues() {
    for (size_t i = 0; i < m_sString.size(); ++i) {
        // Through unsigned char, so bytes from 128 up stay positive where char is signed.
        const unsigned int ch = static_cast<unsigned char>(m_sString[i]);
        // Characters before the map's first one have no glyph.
        const unsigned int glyph = ch >= m_uMapStartChar ? ch - m_uMapStartChar : ~0u;
        // The index ~0u fails the range check in glyphQuad and gives a zeroed quad, so quad i
        // still belongs to byte i. With a first character of 32, 'A' (65) is glyph 33.
        const ccV3F_C4B_T2F_Quad q = glyphQuad(glyph, static_cast<float>(i * m_uItemWidth));
        m_pTextureAtlas->updateQuad(&q, static_cast<unsigned int>(i));
    }
}

NS_CC_END
