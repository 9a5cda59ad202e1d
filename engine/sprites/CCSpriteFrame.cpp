/*
 * Describes a rectangle of a texture in one of two ways: holding a retained texture, or only a
 * file name that is resolved through the texture cache on demand. The two full init methods set
 * one source and clear the other, and the short ones fill in an unrotated, untrimmed frame. A
 * texture set later takes precedence over the file name.
 */
#include "engine/sprites/CCSpriteFrame.h"

#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"

NS_CC_BEGIN

CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect) {
    return CreateAutoreleased(new CCSpriteFrame(), [&](CCSpriteFrame* f) { return f->initWithTextureFilename(filename, rect); });
}

CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect, bool rotated, const CCPoint& offset,
                                     const CCSize& originalSize) {
    return CreateAutoreleased(new CCSpriteFrame(), [&](CCSpriteFrame* f) { return f->initWithTextureFilename(filename, rect, rotated, offset, originalSize); });
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return CreateAutoreleased(new CCSpriteFrame(), [&](CCSpriteFrame* f) { return f->initWithTexture(texture, rect); });
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                                const CCPoint& offset, const CCSize& originalSize) {
    return CreateAutoreleased(new CCSpriteFrame(), [&](CCSpriteFrame* f) { return f->initWithTexture(texture, rect, rotated, offset, originalSize); });
}

CCSpriteFrame::CCSpriteFrame() : m_bRotated(false), m_pobTexture(nullptr) {}

CCSpriteFrame::~CCSpriteFrame() { CC_SAFE_RELEASE(m_pobTexture); }

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
    // With no trimming the original size is the rectangle's size and the centres coincide, hence
    // the zero offset.
    return initWithTexture(texture, rect, false, CCPointZero, rect.size);
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated, const CCPoint& offset,
                                    const CCSize& originalSize) {
    setTexture(texture);
    m_strTextureFilename.clear();
    setRect(rect);
    m_bRotated = rotated;
    setOffset(offset);
    setOriginalSize(originalSize);
    return true;
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect) {
    return initWithTextureFilename(filename, rect, false, CCPointZero, rect.size);
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize) {
    // Dropping a held texture matters when init runs again, because getTexture would otherwise
    // return it and ignore the file name.
    setTexture(nullptr);
    // A null name is stored as an empty string, which getTexture answers with null without asking
    // the cache.
    m_strTextureFilename = filename ? filename : "";
    setRect(rect);
    m_bRotated = rotated;
    setOffset(offset);
    setOriginalSize(originalSize);
    return true;
}

CCTexture2D* CCSpriteFrame::getTexture() {
    if (m_pobTexture) return m_pobTexture;
    if (m_strTextureFilename.empty()) return nullptr;
    // The result isn't stored in the frame or retained by it, so each call for a file name frame
    // goes through the cache again.
    return CCTextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str());
}

void CCSpriteFrame::setTexture(CCTexture2D* texture) {
    if (m_pobTexture == texture) return;
    // Retain comes before release, so the new texture survives even if the old one held its last
    // other reference.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pobTexture);
    m_pobTexture = texture;
}

CCSpriteFrame* CCSpriteFrame::clone() const {
    CCSpriteFrame* copy = new CCSpriteFrame();
    // Reads the members directly instead of calling getTexture, so cloning a file name frame loads
    // nothing and the copy stays on demand. A frame with neither source takes the first branch and
    // gives a copy without a texture.
    if (m_pobTexture || m_strTextureFilename.empty()) {
        copy->initWithTexture(m_pobTexture, m_obRectInPixels, m_bRotated, m_obOffsetInPixels,
                              m_obOriginalSizeInPixels);
    } else {
        copy->initWithTextureFilename(m_strTextureFilename.c_str(), m_obRectInPixels, m_bRotated,
                                      m_obOffsetInPixels, m_obOriginalSizeInPixels);
    }
    copy->autorelease();
    return copy;
}

NS_CC_END
