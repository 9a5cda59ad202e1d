#pragma once
#include <string>
#include <vector>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/view/CCGL.h"

NS_CC_BEGIN

class CCImage;

typedef enum {
    kCCTexture2DPixelFormat_RGBA8888,
    kCCTexture2DPixelFormat_RGB888,
    kCCTexture2DPixelFormat_RGB565,
    kCCTexture2DPixelFormat_A8,
    kCCTexture2DPixelFormat_I8,
    kCCTexture2DPixelFormat_AI88,
    kCCTexture2DPixelFormat_RGBA4444,
    kCCTexture2DPixelFormat_RGB5A1,
    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
} CCTexture2DPixelFormat;

// Sampling of a texture: GL_LINEAR or GL_NEAREST filters, GL_REPEAT, GL_MIRRORED_REPEAT or
// GL_CLAMP_TO_EDGE wraps.
struct ccTexParams {
    GLuint minFilter;
    GLuint magFilter;
    GLuint wrapS;
    GLuint wrapT;
};

// A picture ready to draw. There is no GL here: the texture keeps its pixels (rows top to bottom,
// straight alpha for PNGs) and its sampling state, so that a renderer can draw it.
//
// Sizes: the pixel size is the stored picture; the content size (points) is the part of it that
// shows. Points are pixels on this view.
class CCTexture2D : public CCObject {
public:
    // Sides above this are refused, as by the phone's GL.
    static const unsigned int kMaxTextureSize = 4096;

    CCTexture2D();
    ~CCTexture2D() override;

    // False (texture left empty) for a null or empty image or one above the maximum size.
    bool initWithImage(CCImage* image);
    // Copies the pixels (null gives a cleared texture). False for a zero or too large size.
    bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);

    // Filters and wraps. A repeating wrap needs a power-of-two size along that axis, as on the
    // phone's GL; otherwise the call is refused (logged, nothing changes) and false returned.
    bool setTexParameters(const ccTexParams* texParams);
    bool setTexParameters(const ccTexParams& texParams) { return setTexParameters(&texParams); }
    const ccTexParams& getTexParams() const { return m_tTexParams; }
    // Linear (anti-aliased) or nearest (aliased) filters; the wraps stay.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    // Needs a power-of-two picture; false (logged) otherwise.
    bool generateMipmap();
    bool hasMipmaps() const { return m_bHasMipmaps; }

    // A unique, increasing id standing for the GL texture name.
    GLuint getName() const { return m_uName; }
    unsigned int getPixelsWide() const { return m_uPixelsWide; }
    unsigned int getPixelsHigh() const { return m_uPixelsHigh; }
    CCSize getContentSize() const { return m_tContentSize; }
    const CCSize& getContentSizeInPixels() const { return m_tContentSize; }
    CCTexture2DPixelFormat getPixelFormat() const { return m_ePixelFormat; }
    // The share of the stored picture that the content covers (1 without padding).
    GLfloat getMaxS() const { return m_fMaxS; }
    GLfloat getMaxT() const { return m_fMaxT; }
    bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }
    unsigned int bitsPerPixelForFormat() const { return bitsPerPixelForFormat(m_ePixelFormat); }
    static unsigned int bitsPerPixelForFormat(CCTexture2DPixelFormat format);

    // The stored pixels, getPixelsWide() x getPixelsHigh() in the pixel format.
    const std::vector<unsigned char>& getPixels() const { return m_data; }
    std::string description() const;

    static bool isPowerOfTwo(unsigned int value) { return value && (value & (value - 1)) == 0; }

private:
    void reset();

    std::vector<unsigned char> m_data;
    CCTexture2DPixelFormat m_ePixelFormat;
    unsigned int m_uPixelsWide;
    unsigned int m_uPixelsHigh;
    GLuint m_uName;
    GLfloat m_fMaxS;
    GLfloat m_fMaxT;
    CCSize m_tContentSize;
    bool m_bHasPremultipliedAlpha;
    bool m_bHasMipmaps;
    ccTexParams m_tTexParams;
};

NS_CC_END
