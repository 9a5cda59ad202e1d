#pragma once
#include "engine/base/CCArray.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

NS_CC_BEGIN

class CCSpriteFrame;
class CCTexture2D;

// One frame of an animation: the sprite frame and how many delay units it shows.
class CCAnimationFrame : public CCObject {
public:
    static CCAnimationFrame* create(CCSpriteFrame* spriteFrame, float delayUnits);
    CCAnimationFrame();
    ~CCAnimationFrame() override;
    bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits);

    CCSpriteFrame* getSpriteFrame() const { return m_pSpriteFrame; }
    void setSpriteFrame(CCSpriteFrame* frame);
    float getDelayUnits() const { return m_fDelayUnits; }
    void setDelayUnits(float units) { m_fDelayUnits = units; }

private:
    CCSpriteFrame* m_pSpriteFrame;
    float m_fDelayUnits;
};

// A sequence of frames with a delay per unit (seconds); one loop lasts the sum of the frames'
// units times that delay. CCAnimate plays it on a sprite.
class CCAnimation : public CCObject {
public:
    static CCAnimation* create();
    // Sprite frames (CCSpriteFrame), one unit each.
    static CCAnimation* createWithSpriteFrames(CCArray* arrayOfSpriteFrameNames, float delay = 0.0f);
    // Animation frames (CCAnimationFrame).
    static CCAnimation* create(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops = 1);

    CCAnimation();
    ~CCAnimation() override;
    bool init();
    bool initWithSpriteFrames(CCArray* pFrames, float delay = 0.0f);
    bool initWithAnimationFrames(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops);

    // One unit each.
    void addSpriteFrame(CCSpriteFrame* pFrame);
    // The whole picture as a frame; nothing when it can't be loaded.
    void addSpriteFrameWithFileName(const char* pszFileName);
    void addSpriteFrameWithTexture(CCTexture2D* pobTexture, const CCRect& rect);

    float getTotalDelayUnits() const { return m_fTotalDelayUnits; }
    float getDelayPerUnit() const { return m_fDelayPerUnit; }
    void setDelayPerUnit(float delay) { m_fDelayPerUnit = delay; }
    // One loop, in seconds.
    float getDuration() const { return m_fTotalDelayUnits * m_fDelayPerUnit; }
    CCArray* getFrames() const { return m_pFrames; }
    void setFrames(CCArray* frames);
    bool getRestoreOriginalFrame() const { return m_bRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_bRestoreOriginalFrame = restore; }
    unsigned int getLoops() const { return m_uLoops; }
    void setLoops(unsigned int loops) { m_uLoops = loops; }

private:
    float m_fTotalDelayUnits;
    float m_fDelayPerUnit;
    CCArray* m_pFrames;
    bool m_bRestoreOriginalFrame;
    unsigned int m_uLoops;
};

NS_CC_END
