#pragma once
#include "engine/base/CCProtocols.h"
#include "engine/nodes/CCNodeRGBA.h"
#include "engine/view/CCRenderer.h"

NS_CC_BEGIN

class CCGLProgram;
class CCSpriteFrame;
class CCTexture2D;

// A node that shows a rectangle of a texture, anchored at its centre.
//
// The texture rectangle (points) may be larger than the picture: with a repeating wrap the picture
// is tiled. Colour and opacity tint the quad; when opacity modifies RGB (pictures with
// premultiplied alpha) the vertex colour is also scaled by the opacity. draw hands the sprite to the
// view's renderer with its texture, rectangle, flips, colour, opacity, blending, program and quad.
class CCSprite : public CCNodeRGBA, public CCFlipProtocol {
public:
    // An empty sprite (no texture, zero size).
    static CCSprite* create();
    // The whole picture; null when it can't be loaded.
    static CCSprite* create(const char* pszFileName);
    static CCSprite* create(const char* pszFileName, const CCRect& rect);
    static CCSprite* createWithTexture(CCTexture2D* pTexture);
    static CCSprite* createWithTexture(CCTexture2D* pTexture, const CCRect& rect);
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* pSpriteFrame);
    // Null (with the frame cache's log line) for a frame the cache doesn't hold.
    static CCSprite* createWithSpriteFrameName(const char* pszSpriteFrameName);

    CCSprite();
    ~CCSprite() override;
    bool init() override;
    virtual bool initWithTexture(CCTexture2D* pTexture);
    virtual bool initWithTexture(CCTexture2D* pTexture, const CCRect& rect);
    virtual bool initWithTexture(CCTexture2D* pTexture, const CCRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(CCSpriteFrame* pSpriteFrame);
    virtual bool initWithSpriteFrameName(const char* pszSpriteFrameName);
    virtual bool initWithFile(const char* pszFilename);
    virtual bool initWithFile(const char* pszFilename, const CCRect& rect);

    // Texture
    virtual void setTexture(CCTexture2D* texture);
    virtual CCTexture2D* getTexture() { return m_pobTexture; }
    // The content size becomes the rectangle's size.
    virtual void setTextureRect(const CCRect& rect);
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    const CCRect& getTextureRect() const { return m_obRect; }
    bool isTextureRectRotated() const { return m_bRectRotated; }
    // Where the rectangle sits inside the content (trimmed frames are offset).
    const CCPoint& getOffsetPosition() const { return m_obOffsetPosition; }
    const ccV3F_C4B_T2F_Quad& getQuad() const { return m_sQuad; }

    // Frames
    virtual void setDisplayFrame(CCSpriteFrame* pNewFrame);
    virtual bool isFrameDisplayed(CCSpriteFrame* pFrame);
    // A new autoreleased frame of what the sprite shows now.
    virtual CCSpriteFrame* displayFrame();
    // Shows frame frameIndex of the cached animation of that name; nothing when there is none.
    virtual void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);

    // Flips mirror the picture, not the node.
    void setFlipX(bool bFlipX) override;
    bool isFlipX() override { return m_bFlipX; }
    void setFlipY(bool bFlipY) override;
    bool isFlipY() override { return m_bFlipY; }

    // Colour
    void setColor(const ccColor3B& color3) override;
    void setOpacity(GLubyte opacity) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;

    // Drawing state
    void setBlendFunc(const ccBlendFunc& blendFunc) { m_sBlendFunc = blendFunc; }
    const ccBlendFunc& getBlendFunc() const { return m_sBlendFunc; }
    // Retains the program; null leaves the sprite without one.
    virtual void setShaderProgram(CCGLProgram* program);
    CCGLProgram* getShaderProgram() const { return m_pShaderProgram; }

    void draw() override;

protected:
    void updateColor();
    void updateBlendFunc();
    void setTextureCoords(const CCRect& rect);
    // What draw hands to the renderer.
    CCTextureDraw textureDraw();

    CCTexture2D* m_pobTexture;
    CCGLProgram* m_pShaderProgram;
    ccBlendFunc m_sBlendFunc;
    CCRect m_obRect;
    bool m_bRectRotated;
    CCPoint m_obOffsetPosition;
    CCPoint m_obUnflippedOffsetPositionFromCenter;
    ccV3F_C4B_T2F_Quad m_sQuad;
    bool m_bOpacityModifyRGB;
    bool m_bFlipX;
    bool m_bFlipY;
};

NS_CC_END
