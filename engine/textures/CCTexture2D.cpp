/*
 * Holds a picture's pixels in memory together with the sampling state a renderer would need. Both
 * init methods clear the old picture before loading, and an image load goes through initWithData.
 * Filter and wrap changes are checked against the stored size and the mipmap flag, so the picture
 * has to be loaded before repeating wraps or mipmaps are asked for.
 */
#include "engine/textures/CCTexture2D.h"

#include <cstdio>
#include <cstring>

#include "engine/base/CCLog.h"
#include "engine/image/CCImage.h"

NS_CC_BEGIN

namespace {
// Starts at 1, so 0 stays free to mean a texture that holds no picture.
GLuint g_nextName = 1;

const ccTexParams kDefaultParams = {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};

bool isRepeating(GLuint wrap) { return wrap == GL_REPEAT || wrap == GL_MIRRORED_REPEAT; }

bool isMipmapFilter(GLuint filter) {
    return filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_LINEAR_MIPMAP_NEAREST ||
           filter == GL_NEAREST_MIPMAP_LINEAR || filter == GL_LINEAR_MIPMAP_LINEAR;
}
}

CCTexture2D::CCTexture2D()
    : m_ePixelFormat(kCCTexture2DPixelFormat_Default),
      m_uPixelsWide(0),
      m_uPixelsHigh(0),
      m_uName(0),
      m_fMaxS(0),
      m_fMaxT(0),
      m_bHasPremultipliedAlpha(false),
      m_bHasMipmaps(false),
      m_tTexParams(kDefaultParams) {}

CCTexture2D::~CCTexture2D() = default;

// The pixel format is left as it was; initWithData sets it on success.
void CCTexture2D::reset() {
    m_data.clear();
    m_uPixelsWide = m_uPixelsHigh = 0;
    m_uName = 0;
    m_fMaxS = m_fMaxT = 0;
    m_tContentSize = CCSizeZero;
    m_bHasPremultipliedAlpha = false;
    m_bHasMipmaps = false;
    m_tTexParams = kDefaultParams;
}

unsigned int CCTexture2D::bitsPerPixelForFormat(CCTexture2DPixelFormat format) {
    switch (format) {
    case kCCTexture2DPixelFormat_RGBA8888: return 32;
    case kCCTexture2DPixelFormat_RGB888: return 24;
    case kCCTexture2DPixelFormat_RGB565:
    case kCCTexture2DPixelFormat_AI88:
    case kCCTexture2DPixelFormat_RGBA4444:
    case kCCTexture2DPixelFormat_RGB5A1: return 16;
    case kCCTexture2DPixelFormat_A8:
    case kCCTexture2DPixelFormat_I8: return 8;
    }
    return 32;
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const CCSize& contentSize) {
    // Runs before the checks, so a refused call also loses the previous picture. For the same
    // reason data must not point into this texture's own pixels.
    reset();
    if (pixelsWide == 0 || pixelsHigh == 0) return false;
    if (pixelsWide > kMaxTextureSize || pixelsHigh > kMaxTextureSize) {
        CCLog("WARNING: Image (%u x %u) is bigger than the supported %u x %u", pixelsWide, pixelsHigh,
              kMaxTextureSize, kMaxTextureSize);
        return false;
    }
    // Rows are packed without padding, and data must hold this many bytes: 64 x 32 in RGB565 is 64
    // * 32 * 16 / 8 = 4096.
    const size_t bytes = static_cast<size_t>(pixelsWide) * pixelsHigh * bitsPerPixelForFormat(pixelFormat) / 8;
    m_data.assign(bytes, 0);
    if (data) std::memcpy(m_data.data(), data, bytes);
    m_ePixelFormat = pixelFormat;
    m_uPixelsWide = pixelsWide;
    m_uPixelsHigh = pixelsHigh;
    m_tContentSize = contentSize;
    // Content 100 wide in a picture stored 128 wide gives 0.78125.
    m_fMaxS = contentSize.width / static_cast<float>(pixelsWide);
    m_fMaxT = contentSize.height / static_cast<float>(pixelsHigh);
    // Taken on success only, so loading again gives the texture a new name.
    m_uName = g_nextName++;
    return true;
}

bool CCTexture2D::initWithImage(CCImage* image) {
    // The sizes are tested before the casts below, where a negative one would turn into a huge
    // unsigned value.
    if (!image || !image->getData() || image->getWidth() <= 0 || image->getHeight() <= 0) {
        reset();
        CCLog("CCTexture2D. Can't create Texture. UIImage is nil");
        return false;
    }
    const unsigned int w = static_cast<unsigned int>(image->getWidth());
    const unsigned int h = static_cast<unsigned int>(image->getHeight());
    if (!initWithData(image->getData(), kCCTexture2DPixelFormat_RGBA8888, w, h,
                      CCSize(static_cast<float>(w), static_cast<float>(h)))) {
        return false;
    }
    // Has to follow initWithData, whose reset sets the flag to false.
    m_bHasPremultipliedAlpha = image->isPremultipliedAlpha();
    return true;
}

bool CCTexture2D::setTexParameters(const ccTexParams* texParams) {
    if (!texParams) return false;
    // Each axis is checked on its own, and nothing is stored until every check has passed. An
    // empty texture has size 0, which isn't a power of two, so repeating wraps are refused.
    if ((isRepeating(texParams->wrapS) && !isPowerOfTwo(m_uPixelsWide)) ||
        (isRepeating(texParams->wrapT) && !isPowerOfTwo(m_uPixelsHigh))) {
        CCLog("GL_CLAMP_TO_EDGE should be used in NPOT dimensions (texture %u: %u x %u)", m_uName, m_uPixelsWide,
              m_uPixelsHigh);
        return false;
    }
    if (isMipmapFilter(texParams->minFilter) && !m_bHasMipmaps) {
        CCLog("Texture %u: a mipmap filter needs generateMipmap first", m_uName);
        return false;
    }
    m_tTexParams = *texParams;
    return true;
}

void CCTexture2D::setAntiAliasTexParameters() {
    // Picks a mipmap filter if mipmaps are there now. generateMipmap doesn't touch the filters, so
    // call this after it to have them used.
    m_tTexParams.minFilter = m_bHasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    m_tTexParams.magFilter = GL_LINEAR;
}

void CCTexture2D::setAliasTexParameters() {
    m_tTexParams.minFilter = m_bHasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    m_tTexParams.magFilter = GL_NEAREST;
}

bool CCTexture2D::generateMipmap() {
    if (!isPowerOfTwo(m_uPixelsWide) || !isPowerOfTwo(m_uPixelsHigh)) {
        CCLog("Mipmap texture only works in POT textures (texture %u: %u x %u)", m_uName, m_uPixelsWide,
              m_uPixelsHigh);
        return false;
    }
    // Just the flag changes; no smaller levels are stored and the pixels stay as they are.
    m_bHasMipmaps = true;
    return true;
}

std::string CCTexture2D::description() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "<CCTexture2D | Name = %u | Dimensions = %u x %u | Coordinates = (%.2f, %.2f)>",
                  m_uName, m_uPixelsWide, m_uPixelsHigh, m_fMaxS, m_fMaxT);
    return buf;
}

NS_CC_END
