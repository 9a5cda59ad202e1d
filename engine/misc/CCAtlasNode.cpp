/*
 * Draws a number of quads from one texture that is divided into equal tiles. Initialisation builds
 * the atlas, picks the blending from the texture's alpha format and counts the tiles. The colour
 * and opacity setters, and the updates coming from the parent, all end in updateQuadColors, which
 * writes the displayed colour into the quads' vertices. draw then submits those quads with the
 * texture, blending and shader.
 */
#include "engine/misc/CCAtlasNode.h"

#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "engine/textures/CCTextureCache.h"

NS_CC_BEGIN

CCAtlasNode* CCAtlasNode::create(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                 unsigned int itemsToRender) {
    return CreateAutoreleased(new CCAtlasNode(), [&](CCAtlasNode* n) { return n->initWithTileFile(tile, tileWidth, tileHeight, itemsToRender); });
}

CCAtlasNode::CCAtlasNode()
    : m_uItemsPerRow(0),
      m_uItemsPerColumn(0),
      m_uItemWidth(0),
      m_uItemHeight(0),
      m_pTextureAtlas(nullptr),
      m_bIsOpacityModifyRGB(false),
      m_tBlendFunc{CC_BLEND_SRC, CC_BLEND_DST},
      m_uQuadsToDraw(0),
      m_pShaderProgram(nullptr) {}

CCAtlasNode::~CCAtlasNode() {
    CC_SAFE_RELEASE(m_pTextureAtlas);
    CC_SAFE_RELEASE(m_pShaderProgram);
}

bool CCAtlasNode::initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                   unsigned int itemsToRender) {
    CCTexture2D* texture = tile ? CCTextureCache::sharedTextureCache()->addImage(tile) : nullptr;
    return texture && initWithTexture(texture, tileWidth, tileHeight, itemsToRender);
}

bool CCAtlasNode::initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                                  unsigned int itemsToRender) {
    // The tile sizes are divisors further down, so zero is refused before anything is created.
    if (!texture || tileWidth == 0 || tileHeight == 0 || !CCNodeRGBA::init()) return false;
    m_uItemWidth = tileWidth;
    m_uItemHeight = tileHeight;
    CCTextureAtlas* atlas = new CCTextureAtlas();
    atlas->initWithTexture(texture, itemsToRender);
    CC_SAFE_RELEASE(m_pTextureAtlas);
    // The reference from new passes to the member and is given up in the destructor, or above when
    // the node is initialised again.
    m_pTextureAtlas = atlas;

    // Straight-alpha pictures blend by source alpha and keep RGB under opacity.
    if (texture->hasPremultipliedAlpha()) {
        m_tBlendFunc = ccBlendFunc{CC_BLEND_SRC, CC_BLEND_DST};
        m_bIsOpacityModifyRGB = true;
    } else {
        m_tBlendFunc = ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        m_bIsOpacityModifyRGB = false;
    }
    // Sizes are in pixels and the division drops the remainder: a texture 100 pixels wide with 32
    // pixel tiles has 3 per row, and the last 4 pixels belong to no tile.
    m_uItemsPerRow = texture->getPixelsWide() / m_uItemWidth;
    m_uItemsPerColumn = texture->getPixelsHigh() / m_uItemHeight;
    m_uQuadsToDraw = itemsToRender;
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture_uColor));
    return true;
}

CCTexture2D* CCAtlasNode::getTexture() { return m_pTextureAtlas ? m_pTextureAtlas->getTexture() : nullptr; }

// Premultiplied textures need the vertex colour multiplied by the opacity too, or a fading node
// would stay too bright. Red 200 at opacity 128 becomes 200 * 128 / 255 = 100, with the fraction
// cut off; the alpha stays 128.
ccColor4B CCAtlasNode::quadColor() const {
    ccColor4B c = {m_tDisplayedColor.r, m_tDisplayedColor.g, m_tDisplayedColor.b, m_cDisplayedOpacity};
    if (m_bIsOpacityModifyRGB) {
        c.r = static_cast<GLubyte>(c.r * m_cDisplayedOpacity / 255);
        c.g = static_cast<GLubyte>(c.g * m_cDisplayedOpacity / 255);
        c.b = static_cast<GLubyte>(c.b * m_cDisplayedOpacity / 255);
    }
    return c;
}

// The colour is stored in each vertex, so a change has to be copied to all four corners of each
// quad the atlas counts. Quads added later do not get it until the next call.
void CCAtlasNode::updateQuadColors() {
    if (!m_pTextureAtlas) return;
    const ccColor4B c = quadColor();
    ccV3F_C4B_T2F_Quad* quads = m_pTextureAtlas->getQuads();
    // A null quad array ends the loop before the first access.
    for (unsigned int i = 0; quads && i < m_pTextureAtlas->getTotalQuads(); ++i) {
        quads[i].bl.colors = quads[i].br.colors = quads[i].tl.colors = quads[i].tr.colors = c;
    }
}

void CCAtlasNode::setColor(const ccColor3B& color) {
    CCNodeRGBA::setColor(color);
    updateQuadColors();
}

void CCAtlasNode::setOpacity(GLubyte opacity) {
    CCNodeRGBA::setOpacity(opacity);
    updateQuadColors();
}

void CCAtlasNode::setOpacityModifyRGB(bool modify) {
    m_bIsOpacityModifyRGB = modify;
    updateQuadColors();
}

// A parent's cascade arrives here and not through setColor, so the quads have to be refreshed here
// as well.
void CCAtlasNode::updateDisplayedColor(const ccColor3B& parentColor) {
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateQuadColors();
}

void CCAtlasNode::updateDisplayedOpacity(GLubyte parentOpacity) {
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateQuadColors();
}

void CCAtlasNode::setShaderProgram(CCGLProgram* program) {
    if (program == m_pShaderProgram) return;
    // The new program is retained before the old one is released. Null is accepted and leaves the
    // node without a program.
    CC_SAFE_RETAIN(program);
    CC_SAFE_RELEASE(m_pShaderProgram);
    m_pShaderProgram = program;
}

void CCAtlasNode::draw() {
    CCTextureDraw d;
    d.texture = getTexture();
    if (d.texture) {
        const CCSize size = d.texture->getContentSize();
        d.rect = CCRect(0, 0, size.width, size.height);
    }
    d.blend = m_tBlendFunc;
    d.program = m_pShaderProgram;
    d.quads = m_pTextureAtlas ? m_pTextureAtlas->getQuads() : nullptr;
    const unsigned int total = m_pTextureAtlas ? m_pTextureAtlas->getTotalQuads() : 0;
    // The atlas may hold fewer quads than the node asks for, so the smaller number is used: 10
    // wanted with 4 present draws 4. Without an atlas the count is 0 and the quad pointer is null.
    d.quadCount = m_uQuadsToDraw < total ? m_uQuadsToDraw : total;
    submitDraw(m_tDisplayedColor, m_cDisplayedOpacity, &d);
}

NS_CC_END
