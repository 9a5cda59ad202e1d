#pragma once
#include <vector>

#include "engine/nodes/CCNodeRGBA.h"
#include "engine/view/CCRenderer.h"

NS_CC_BEGIN

class CCGLProgram;
class CCSprite;

typedef enum {
    // A sector of the sprite around the midpoint, from 12 o'clock: clockwise, or counter-clockwise
    // when reversed.
    kCCProgressTimerTypeRadial,
    // A rectangle of the sprite growing from the midpoint along the axes of the bar change rate.
    kCCProgressTimerTypeBar,
} CCProgressTimerType;

// Shows part of a sprite by a percentage (0 to 100). The shown part is kept as vertex data (position
// in node space, texture coordinates and colour): a triangle fan for the radial type, a triangle
// strip for the bar (two strips of four vertices when a bar is reversed), ready for a renderer.
class CCProgressTimer : public CCNodeRGBA {
public:
    // Null for a null sprite.
    static CCProgressTimer* create(CCSprite* sp);
    CCProgressTimer();
    ~CCProgressTimer() override;
    bool initWithSprite(CCSprite* sp);

    float getPercentage() const { return m_fPercentage; }
    // Clamped to 0..100.
    void setPercentage(float fPercentage);
    CCSprite* getSprite() const { return m_pSprite; }
    // The timer takes the sprite's content size.
    void setSprite(CCSprite* pSprite);
    CCProgressTimerType getType() const { return m_eType; }
    void setType(CCProgressTimerType type);
    bool isReverseDirection() const { return m_bReverseDirection; }
    void setReverseDirection(bool reverse);
    void setReverseProgress(bool reverse) { setReverseDirection(reverse); }
    // In the sprite's unit square, clamped to 0..1: the centre of the sector or the bar's origin.
    const CCPoint& getMidpoint() const { return m_tMidpoint; }
    void setMidpoint(const CCPoint& point);
    // How much each axis of a bar follows the percentage: (1, 0) grows sideways only.
    const CCPoint& getBarChangeRate() const { return m_tBarChangeRate; }
    void setBarChangeRate(const CCPoint& rate);

    // The colour and opacity are the sprite's.
    void setColor(const ccColor3B& color) override;
    const ccColor3B& getColor() override;
    void setOpacity(GLubyte opacity) override;
    GLubyte getOpacity() override;
    void setOpacityModifyRGB(bool modify) override { (void)modify; }
    bool isOpacityModifyRGB() override { return false; }

    const std::vector<ccV2F_C4B_T2F>& getVertexData() const { return m_vertexData; }
    int getVertexDataCount() const { return static_cast<int>(m_vertexData.size()); }
    // GL_TRIANGLE_FAN (radial) or GL_TRIANGLE_STRIP (bar; reversed bars are two strips of four).
    GLenum getVertexMode() const { return m_eType == kCCProgressTimerTypeRadial ? GL_TRIANGLE_FAN : GL_TRIANGLE_STRIP; }
    CCGLProgram* getShaderProgram() const { return m_pShaderProgram; }
    void setShaderProgram(CCGLProgram* program);

    void draw() override;

private:
    void updateProgress();
    void updateRadial();
    void updateBar();
    void updateColor();
    ccTex2F textureCoordFromAlphaPoint(CCPoint alpha) const;
    ccVertex2F vertexFromAlphaPoint(const CCPoint& alpha) const;
    ccV2F_C4B_T2F vertexAt(const CCPoint& alpha) const;

    CCProgressTimerType m_eType;
    float m_fPercentage;
    CCSprite* m_pSprite;
    std::vector<ccV2F_C4B_T2F> m_vertexData;
    CCPoint m_tMidpoint;
    CCPoint m_tBarChangeRate;
    bool m_bReverseDirection;
    CCGLProgram* m_pShaderProgram;
};

NS_CC_END
