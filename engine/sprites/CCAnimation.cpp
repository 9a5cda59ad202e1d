/*
 * Builds animations as an ordered list of frames, each holding a sprite frame and its length in
 * delay units. The init methods collect frames into a new array and pass it to setFrames, which
 * retains it and adds up the units. m_fTotalDelayUnits has to equal that sum, so code that changes
 * the array directly must call setFrames again to bring it up to date.
 */
#include "engine/sprites/CCAnimation.h"

#include "engine/sprites/CCSpriteFrame.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"

NS_CC_BEGIN

// ---- CCAnimationFrame

CCAnimationFrame* CCAnimationFrame::create(CCSpriteFrame* spriteFrame, float delayUnits) {
    CCAnimationFrame* f = new CCAnimationFrame();
    f->initWithSpriteFrame(spriteFrame, delayUnits);
    // The caller gets no reference of its own and must retain the frame, or add it to an array, to
    // keep it.
    f->autorelease();
    return f;
}

CCAnimationFrame::CCAnimationFrame() : m_pSpriteFrame(nullptr), m_fDelayUnits(0) {}

CCAnimationFrame::~CCAnimationFrame() { CC_SAFE_RELEASE(m_pSpriteFrame); }

bool CCAnimationFrame::initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits) {
    setSpriteFrame(spriteFrame);
    m_fDelayUnits = delayUnits;
    return true;
}

void CCAnimationFrame::setSpriteFrame(CCSpriteFrame* frame) {
    if (frame == m_pSpriteFrame) return;
    // Retain comes before release because the old frame may hold the last reference to something
    // the new one depends on.
    CC_SAFE_RETAIN(frame);
    CC_SAFE_RELEASE(m_pSpriteFrame);
    m_pSpriteFrame = frame;
}

// ---- CCAnimation

CCAnimation* CCAnimation::create() {
    CCAnimation* a = new CCAnimation();
    a->init();
    a->autorelease();
    return a;
}

CCAnimation* CCAnimation::createWithSpriteFrames(CCArray* frames, float delay) {
    CCAnimation* a = new CCAnimation();
    a->initWithSpriteFrames(frames, delay);
    a->autorelease();
    return a;
}

CCAnimation* CCAnimation::create(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops) {
    CCAnimation* a = new CCAnimation();
    a->initWithAnimationFrames(arrayOfAnimationFrames, delayPerUnit, loops);
    a->autorelease();
    return a;
}

CCAnimation::CCAnimation()
    : m_fTotalDelayUnits(0), m_fDelayPerUnit(0), m_pFrames(nullptr), m_bRestoreOriginalFrame(false), m_uLoops(1) {}

CCAnimation::~CCAnimation() { CC_SAFE_RELEASE(m_pFrames); }

// The null array adds nothing, so this leaves an empty frame list, not a null one, and a single
// loop.
bool CCAnimation::init() { return initWithSpriteFrames(nullptr, 0.0f); }

bool CCAnimation::initWithSpriteFrames(CCArray* pFrames, float delay) {
    m_uLoops = 1;
    m_fDelayPerUnit = delay;
    m_fTotalDelayUnits = 0;
    CCArray* frames = CCArray::create();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(pFrames, o) {
        // Objects of other types are skipped and not counted. Each sprite frame lasts one unit:
        // four of them with a delay of 0.1 make 4 units, or 0.4 in total.
        if (CCSpriteFrame* sf = dynamic_cast<CCSpriteFrame*>(o)) {
            frames->addObject(CCAnimationFrame::create(sf, 1));
            m_fTotalDelayUnits += 1;
        }
    }
    setFrames(frames);
    return true;
}

bool CCAnimation::initWithAnimationFrames(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops) {
    m_fDelayPerUnit = delayPerUnit;
    m_uLoops = loops;
    CCArray* frames = CCArray::create();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(arrayOfAnimationFrames, o) {
        // The filter is what makes the static_cast in setFrames valid. The frame objects are
        // shared with the caller's array, not copied.
        if (dynamic_cast<CCAnimationFrame*>(o)) frames->addObject(o);
    }
    setFrames(frames);
    return true;
}

void CCAnimation::setFrames(CCArray* frames) {
    if (frames != m_pFrames) {
        CC_SAFE_RETAIN(frames);
        CC_SAFE_RELEASE(m_pFrames);
        m_pFrames = frames;
    }
    // Counted anew even when the same array is passed. Frames of 1, 2.5 and 0.5 units give a total
    // of 4.
    m_fTotalDelayUnits = 0;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_pFrames, o) { m_fTotalDelayUnits += static_cast<CCAnimationFrame*>(o)->getDelayUnits(); }
}

void CCAnimation::addSpriteFrame(CCSpriteFrame* pFrame) {
    if (!pFrame) return;
    // The list is null if no init has run or after setFrames(nullptr).
    if (!m_pFrames) setFrames(CCArray::create());
    m_pFrames->addObject(CCAnimationFrame::create(pFrame, 1));
    // Matches the one unit given to the new frame, which saves summing the list again.
    m_fTotalDelayUnits += 1;
}

// A null name or an image that fails to load adds no frame; otherwise the frame covers the
// texture's whole content size.
void CCAnimation::addSpriteFrameWithFileName(const char* pszFileName) {
    CCTexture2D* texture = pszFileName ? CCTextureCache::sharedTextureCache()->addImage(pszFileName) : nullptr;
    if (!texture) return;
    const CCSize size = texture->getContentSize();
    addSpriteFrame(CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height)));
}

void CCAnimation::addSpriteFrameWithTexture(CCTexture2D* pobTexture, const CCRect& rect) {
    if (!pobTexture) return;
    addSpriteFrame(CCSpriteFrame::createWithTexture(pobTexture, rect));
}

NS_CC_END
