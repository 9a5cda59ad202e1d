#pragma once
#include <string>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

NS_CC_BEGIN

class CCTexture2D;

// A rectangle of a texture (a sheet's frame): the rectangle in points, whether it is stored
// rotated (90 degrees clockwise in the sheet), the offset of its centre from the centre of the
// original (untrimmed) picture, and that original size. Points are pixels on this view.
class CCSpriteFrame : public CCObject {
public:
    static CCSpriteFrame* create(const char* filename, const CCRect& rect);
    static CCSpriteFrame* create(const char* filename, const CCRect& rect, bool rotated, const CCPoint& offset,
                                 const CCSize& originalSize);
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize);

    CCSpriteFrame();
    ~CCSpriteFrame() override;
    bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated, const CCPoint& offset,
                         const CCSize& originalSize);
    // The texture is loaded through the texture cache when first asked for.
    bool initWithTextureFilename(const char* filename, const CCRect& rect);
    bool initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated, const CCPoint& offset,
                                 const CCSize& originalSize);

    const CCRect& getRect() const { return m_obRect; }
    void setRect(const CCRect& rect) { m_obRect = m_obRectInPixels = rect; }
    const CCRect& getRectInPixels() const { return m_obRectInPixels; }
    void setRectInPixels(const CCRect& rect) { m_obRect = m_obRectInPixels = rect; }
    bool isRotated() const { return m_bRotated; }
    void setRotated(bool rotated) { m_bRotated = rotated; }
    const CCPoint& getOffset() const { return m_obOffset; }
    void setOffset(const CCPoint& offset) { m_obOffset = m_obOffsetInPixels = offset; }
    const CCPoint& getOffsetInPixels() const { return m_obOffsetInPixels; }
    void setOffsetInPixels(const CCPoint& offset) { m_obOffset = m_obOffsetInPixels = offset; }
    const CCSize& getOriginalSize() const { return m_obOriginalSize; }
    void setOriginalSize(const CCSize& size) { m_obOriginalSize = m_obOriginalSizeInPixels = size; }
    const CCSize& getOriginalSizeInPixels() const { return m_obOriginalSizeInPixels; }
    void setOriginalSizeInPixels(const CCSize& size) { m_obOriginalSize = m_obOriginalSizeInPixels = size; }

    // Null when the frame names a picture that can't be loaded.
    CCTexture2D* getTexture();
    void setTexture(CCTexture2D* texture);
    // The picture file of a frame made from a file name, else "".
    const std::string& getTextureFilename() const { return m_strTextureFilename; }

    // A new autoreleased frame with the same values.
    CCSpriteFrame* clone() const;

private:
    CCPoint m_obOffset;
    CCSize m_obOriginalSize;
    CCRect m_obRectInPixels;
    bool m_bRotated;
    CCRect m_obRect;
    CCPoint m_obOffsetInPixels;
    CCSize m_obOriginalSizeInPixels;
    CCTexture2D* m_pobTexture;
    std::string m_strTextureFilename;
};

NS_CC_END
