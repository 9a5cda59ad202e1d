/*
 * Turns a rectangle of a texture into one coloured quad and hands it to the renderer. The init
 * variants end in the initWithTexture that takes a rotated flag, which resets the sprite's state.
 * Geometry changes go through setTextureRect, which rebuilds the content size, texture coordinates
 * and corner positions; colour changes go through updateColor, which rewrites the four corner
 * colours. The quad is thus kept up to date between draws, and draw only describes it. The sprite
 * holds a retain on its texture and on its shader program.
 */
#include "engine/sprites/CCSprite.h"

#include <utility>

#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/sprites/CCAnimation.h"
#include "engine/sprites/CCAnimationCache.h"
#include "engine/sprites/CCSpriteFrame.h"
#include "engine/sprites/CCSpriteFrameCache.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {
// The texture must not be null; both kinds of caller check it first.
CCRect wholePicture(CCTexture2D* texture) {
    CCSize size = texture->getContentSize();
    return CCRect(0, 0, size.width, size.height);
}
}

CCSprite* CCSprite::create() {
    return CreateAutoreleased(new CCSprite(), [&](CCSprite* s) { return s->init(); });
}

CCSprite* CCSprite::create(const char* pszFileName) {
    return CreateAutoreleased(new CCSprite(), [&](CCSprite* s) { return s->initWithFile(pszFileName); });
}

CCSprite* CCSprite::create(const char* pszFileName, const CCRect& rect) {
    return CreateAutoreleased(new CCSprite(), [&](CCSprite* s) { return s->initWithFile(pszFileName, rect); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* pTexture) {
    return CreateAutoreleased(new CCSprite(), [&](CCSprite* s) { return s->initWithTexture(pTexture); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* pTexture, const CCRect& rect) {
    return CreateAutoreleased(new CCSprite(), [&](CCSprite* s) { return s->initWithTexture(pTexture, rect); });
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* pSpriteFrame) {
    return CreateAutoreleased(new CCSprite(), [&](CCSprite* s) { return s->initWithSpriteFrame(pSpriteFrame); });
}

CCSprite* CCSprite::createWithSpriteFrameName(const char* pszSpriteFrameName) {
    return CreateAutoreleased(new CCSprite(), [&](CCSprite* s) { return s->initWithSpriteFrameName(pszSpriteFrameName); });
}

CCSprite::CCSprite()
    : m_pobTexture(nullptr),
      m_pShaderProgram(nullptr),
      m_sBlendFunc{CC_BLEND_SRC, CC_BLEND_DST},
      m_bRectRotated(false),
      m_sQuad{},
      m_bOpacityModifyRGB(true),
      m_bFlipX(false),
      m_bFlipY(false) {}

CCSprite::~CCSprite() {
    CC_SAFE_RELEASE(m_pobTexture);
    CC_SAFE_RELEASE(m_pShaderProgram);
}

// Passes a rectangle on purpose: the overload that takes only a texture refuses null, while this
// path accepts it and gives an empty sprite.
bool CCSprite::init() { return initWithTexture(nullptr, CCRectZero); }

bool CCSprite::initWithTexture(CCTexture2D* pTexture) {
    if (!pTexture) return false;
    return initWithTexture(pTexture, wholePicture(pTexture));
}

bool CCSprite::initWithTexture(CCTexture2D* pTexture, const CCRect& rect) {
    return initWithTexture(pTexture, rect, false);
}

// The init the other variants reach. It clears flips, offset and colours before the rectangle is
// applied, because setTextureRect reads the flips and the offset.
bool CCSprite::initWithTexture(CCTexture2D* pTexture, const CCRect& rect, bool rotated) {
    if (!CCNodeRGBA::init()) return false;
    m_bOpacityModifyRGB = true;
    m_sBlendFunc = ccBlendFunc{CC_BLEND_SRC, CC_BLEND_DST};
    m_bFlipX = m_bFlipY = false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_obOffsetPosition = CCPointZero;
    m_obUnflippedOffsetPositionFromCenter = CCPointZero;

    const ccColor4B white = {255, 255, 255, 255};
    m_sQuad = ccV3F_C4B_T2F_Quad{};
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = white;

    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    // The new texture is retained before the old one is released, so running init again with the
    // same texture can't free it midway.
    CC_SAFE_RETAIN(pTexture);
    CC_SAFE_RELEASE(m_pobTexture);
    m_pobTexture = pTexture;
    updateBlendFunc();
    // Comes last: the texture coordinates are fractions of the texture's pixel size, so
    // m_pobTexture must already be set.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* pSpriteFrame) {
    if (!pSpriteFrame) return false;
    if (!initWithTexture(pSpriteFrame->getTexture(), pSpriteFrame->getRect())) return false;
    // The init above has placed the rectangle unrotated and untrimmed with a zero offset; this
    // applies the frame's rotation, offset and original size.
    setDisplayFrame(pSpriteFrame);
    return true;
}

bool CCSprite::initWithSpriteFrameName(const char* pszSpriteFrameName) {
    if (!pszSpriteFrameName) return false;
    return initWithSpriteFrame(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(pszSpriteFrameName));
}

bool CCSprite::initWithFile(const char* pszFilename) {
    CCTexture2D* texture = pszFilename ? CCTextureCache::sharedTextureCache()->addImage(pszFilename) : nullptr;
    return texture && initWithTexture(texture, wholePicture(texture));
}

bool CCSprite::initWithFile(const char* pszFilename, const CCRect& rect) {
    CCTexture2D* texture = pszFilename ? CCTextureCache::sharedTextureCache()->addImage(pszFilename) : nullptr;
    return texture && initWithTexture(texture, rect);
}

// ---- texture

void CCSprite::setTexture(CCTexture2D* texture) {
    // Replaces only the texture and the blending that depends on it. The rectangle and texture
    // coordinates stay as they were, so a texture of another size needs a setTextureRect call
    // afterwards.
    if (m_pobTexture == texture) return;
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pobTexture);
    m_pobTexture = texture;
    updateBlendFunc();
}

// Picks the blending and the matching vertex colour mode together. It runs on init and on each
// change of texture, so a function given to setBlendFunc earlier is overwritten then. No texture
// counts as straight alpha.
void CCSprite::updateBlendFunc() {
    // Straight alpha blends by the source alpha; premultiplied pictures already carry it.
    if (!m_pobTexture || !m_pobTexture->hasPremultipliedAlpha()) {
        m_sBlendFunc = ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(false);
    } else {
        m_sBlendFunc = ccBlendFunc{CC_BLEND_SRC, CC_BLEND_DST};
        setOpacityModifyRGB(true);
    }
}

void CCSprite::setTextureRect(const CCRect& rect) { setTextureRect(rect, false, rect.size); }

// Rebuilds the geometry from the rectangle, the flips and the unflipped offset. The rectangle's
// size is that of the upright picture even when it is stored rotated, so the corner positions need
// no rotated case.
void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize) {
    m_bRectRotated = rotated;
    // Set before the offset is worked out, since the centring below uses the content size.
    setContentSize(untrimmedSize);
    m_obRect = rect;
    setTextureCoords(rect);

    CCPoint relativeOffset = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX) relativeOffset.x = -relativeOffset.x;
    if (m_bFlipY) relativeOffset.y = -relativeOffset.y;
    // Turns an offset between centres into the position of the rectangle's lower left corner. With
    // content 100 x 80, rectangle 60 x 40 and offset (10, -5), x is 10 + 20 = 30 and y is -5 + 20
    // = 15, so the quad spans (30, 15) to (90, 55). Flipped in x, the offset becomes -10 and the
    // quad starts at x = 10.
    m_obOffsetPosition.x = relativeOffset.x + (m_obContentSize.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = relativeOffset.y + (m_obContentSize.height - m_obRect.size.height) / 2;

    const float x1 = m_obOffsetPosition.x;
    const float y1 = m_obOffsetPosition.y;
    const float x2 = x1 + m_obRect.size.width;
    const float y2 = y1 + m_obRect.size.height;
    m_sQuad.bl.vertices = vertex3(x1, y1, 0);
    m_sQuad.br.vertices = vertex3(x2, y1, 0);
    m_sQuad.tl.vertices = vertex3(x1, y2, 0);
    m_sQuad.tr.vertices = vertex3(x2, y2, 0);
}

void CCSprite::setTextureCoords(const CCRect& rect) {
    // Without a texture there is no size to divide by, so the coordinates keep their earlier
    // values.
    if (!m_pobTexture) return;
    // Texture space runs from the picture's top left; coordinates beyond 1 tile with a repeat wrap.
    const float atlasWidth = static_cast<float>(m_pobTexture->getPixelsWide());
    const float atlasHeight = static_cast<float>(m_pobTexture->getPixelsHigh());
    float left, right, top, bottom;
    if (m_bRectRotated) {
        // Stored turned a quarter clockwise: the picture's width runs down the sheet.
        left = rect.origin.x / atlasWidth;
        right = (rect.origin.x + rect.size.height) / atlasWidth;
        top = rect.origin.y / atlasHeight;
        bottom = (rect.origin.y + rect.size.width) / atlasHeight;
        // The picture's horizontal axis is vertical on the sheet here, so flipping in x swaps top
        // and bottom, and flipping in y swaps left and right.
        if (m_bFlipX) std::swap(top, bottom);
        if (m_bFlipY) std::swap(left, right);
        // The quarter turn moves the picture's lower left corner to the top left of the stored
        // rectangle, and its lower right corner to the bottom left.
        m_sQuad.bl.texCoords = tex2(left, top);
        m_sQuad.br.texCoords = tex2(left, bottom);
        m_sQuad.tl.texCoords = tex2(right, top);
        m_sQuad.tr.texCoords = tex2(right, bottom);
    } else {
        left = rect.origin.x / atlasWidth;
        right = (rect.origin.x + rect.size.width) / atlasWidth;
        top = rect.origin.y / atlasHeight;
        bottom = (rect.origin.y + rect.size.height) / atlasHeight;
        if (m_bFlipX) std::swap(left, right);
        if (m_bFlipY) std::swap(top, bottom);
        // Vertices grow upwards while texture rows grow downwards, so the bottom corners take the
        // larger vertical coordinate.
        m_sQuad.bl.texCoords = tex2(left, bottom);
        m_sQuad.br.texCoords = tex2(right, bottom);
        m_sQuad.tl.texCoords = tex2(left, top);
        m_sQuad.tr.texCoords = tex2(right, top);
    }
}

// ---- frames

void CCSprite::setDisplayFrame(CCSpriteFrame* pNewFrame) {
    if (!pNewFrame) return;
    // Offset and texture go in before setTextureRect, which computes the corner positions from the
    // one and the texture coordinates from the other.
    m_obUnflippedOffsetPositionFromCenter = pNewFrame->getOffset();
    CCTexture2D* texture = pNewFrame->getTexture();
    if (texture != m_pobTexture) setTexture(texture);
    m_bRectRotated = pNewFrame->isRotated();
    setTextureRect(pNewFrame->getRect(), m_bRectRotated, pNewFrame->getOriginalSize());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* pFrame) {
    // Compares rectangle, texture and offset. Asking the frame for its texture may load it when
    // the frame only has a file name.
    if (!pFrame) return false;
    return pFrame->getRect().equals(m_obRect) && pFrame->getTexture() == m_pobTexture &&
           pFrame->getOffset().equals(m_obUnflippedOffsetPositionFromCenter);
}

CCSpriteFrame* CCSprite::displayFrame() {
    // Passes the unflipped offset, so the frame describes the picture without the sprite's flips.
    return CCSpriteFrame::createWithTexture(m_pobTexture, m_obRect, m_bRectRotated,
                                            m_obUnflippedOffsetPositionFromCenter, m_obContentSize);
}

void CCSprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex) {
    CCAnimation* animation = CCAnimationCache::sharedAnimationCache()->animationByName(animationName);
    if (!animation || frameIndex < 0) return;
    CCArray* frames = animation->getFrames();
    // The negative case is ruled out above, so the cast to unsigned is exact; an index at or past
    // the count leaves the sprite as it is.
    if (!frames || static_cast<unsigned int>(frameIndex) >= frames->count()) return;
    CCAnimationFrame* frame = static_cast<CCAnimationFrame*>(frames->objectAtIndex(static_cast<unsigned int>(frameIndex)));
    setDisplayFrame(frame->getSpriteFrame());
}

void CCSprite::setFlipX(bool bFlipX) {
    if (m_bFlipX == bFlipX) return;
    m_bFlipX = bFlipX;
    // The same rectangle is applied again because a flip changes both the texture coordinates and,
    // for a trimmed frame, where the quad sits.
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

void CCSprite::setFlipY(bool bFlipY) {
    if (m_bFlipY == bFlipY) return;
    m_bFlipY = bFlipY;
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

// ---- colour

void CCSprite::updateColor() {
    // Builds one colour from the displayed values, not the sprite's own, so what the parent
    // contributes is included.
    ccColor4B color4 = {m_tDisplayedColor.r, m_tDisplayedColor.g, m_tDisplayedColor.b, m_cDisplayedOpacity};
    if (m_bOpacityModifyRGB) {
        // The product is computed as int, so it can't overflow a byte, and the division rounds
        // down: red 200 at opacity 128 gives 25600 / 255 = 100. Alpha itself is not scaled.
        color4.r = static_cast<GLubyte>(color4.r * m_cDisplayedOpacity / 255);
        color4.g = static_cast<GLubyte>(color4.g * m_cDisplayedOpacity / 255);
        color4.b = static_cast<GLubyte>(color4.b * m_cDisplayedOpacity / 255);
    }
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = color4;
}

void CCSprite::setColor(const ccColor3B& color3) {
    // The base class goes first because updateColor reads the displayed colour it maintains; the
    // three overrides below that call the base follow the same order.
    CCNodeRGBA::setColor(color3);
    updateColor();
}

void CCSprite::setOpacity(GLubyte opacity) {
    CCNodeRGBA::setOpacity(opacity);
    updateColor();
}

void CCSprite::setOpacityModifyRGB(bool modify) {
    if (m_bOpacityModifyRGB == modify) return;
    m_bOpacityModifyRGB = modify;
    updateColor();
}

void CCSprite::updateDisplayedColor(const ccColor3B& parentColor) {
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCSprite::updateDisplayedOpacity(GLubyte parentOpacity) {
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

// ---- drawing

void CCSprite::setShaderProgram(CCGLProgram* program) {
    if (program == m_pShaderProgram) return;
    CC_SAFE_RETAIN(program);
    CC_SAFE_RELEASE(m_pShaderProgram);
    m_pShaderProgram = program;
}

CCTextureDraw CCSprite::textureDraw() {
    CCTextureDraw d;
    d.texture = m_pobTexture;
    d.rect = m_obRect;
    d.rotated = m_bRectRotated;
    d.flipX = m_bFlipX;
    d.flipY = m_bFlipY;
    d.blend = m_sBlendFunc;
    d.program = m_pShaderProgram;
    // Points at the sprite's own quad instead of copying it, so the description is good only while
    // the sprite lives and shows later changes to the quad.
    d.quads = &m_sQuad;
    d.quadCount = 1;
    return d;
}

void CCSprite::draw() {
    const CCTextureDraw d = textureDraw();
    submitDraw(m_tDisplayedColor, m_cDisplayedOpacity, &d);
}

NS_CC_END
