/*
 * Turns the share of time that the interval clock delivers into frame changes on a sprite.
 * initWithAnimation works out when each frame starts, startWithTarget resets the counters and may
 * save the current frame, update shows the frames that are due, and stop puts the saved frame
 * back. An animation must have been set before the action starts, since these later steps use
 * m_pAnimation without a test.
 */
#include "engine/actions/CCAnimate.h"

#include <cmath>

#include "engine/sprites/CCAnimation.h"
#include "engine/sprites/CCSprite.h"
#include "engine/sprites/CCSpriteFrame.h"

NS_CC_BEGIN

CCAnimate* CCAnimate::create(CCAnimation* pAnimation) {
    return CreateAutoreleased(new CCAnimate(), [&](CCAnimate* a) { return a->initWithAnimation(pAnimation); });
}

CCAnimate::CCAnimate() : m_pAnimation(nullptr), m_nNextFrame(0), m_pOrigFrame(nullptr), m_uExecutedLoops(0) {}

CCAnimate::~CCAnimate() {
    CC_SAFE_RELEASE(m_pAnimation);
    CC_SAFE_RELEASE(m_pOrigFrame);
}

void CCAnimate::setAnimation(CCAnimation* animation) {
    if (animation == m_pAnimation) return;
    // Retained before the old one is released, in case that release would drop the last reference
    // to the new one.
    CC_SAFE_RETAIN(animation);
    CC_SAFE_RELEASE(m_pAnimation);
    m_pAnimation = animation;
}

bool CCAnimate::initWithAnimation(CCAnimation* pAnimation) {
    if (!pAnimation) return false;
    const float singleDuration = pAnimation->getDuration();
    // A loop of 2 seconds played 3 times gives a duration of 6.
    if (!CCActionInterval::initWithDuration(singleDuration * pAnimation->getLoops())) return false;
    m_nNextFrame = 0;
    setAnimation(pAnimation);
    CC_SAFE_RELEASE_NULL(m_pOrigFrame);
    m_uExecutedLoops = 0;

    m_splitTimes.clear();
    CCArray* frames = pAnimation->getFrames();
    const float total = pAnimation->getTotalDelayUnits();
    float accumUnits = 0;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(frames, o) {
        CCAnimationFrame* frame = static_cast<CCAnimationFrame*>(o);
        // With no length at all every frame starts at once and the last one stays.
        m_splitTimes.push_back(total > 0 ? accumUnits / total : 0.0f);
        // Added after the push, so each entry is a start and not an end: delays of 1, 2 and 1
        // units give 0, 0.25 and 0.75.
        accumUnits += frame->getDelayUnits();
    }
    return true;
}

void CCAnimate::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    CC_SAFE_RELEASE_NULL(m_pOrigFrame);
    CCSprite* sprite = dynamic_cast<CCSprite*>(pTarget);
    if (sprite && m_pAnimation->getRestoreOriginalFrame()) {
        m_pOrigFrame = sprite->displayFrame();
        // Keeps the frame alive while the sprite shows others.
        m_pOrigFrame->retain();
    }
    m_nNextFrame = 0;
    m_uExecutedLoops = 0;
}

void CCAnimate::stop() {
    CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    // The restore needs m_pTarget, so it comes before the base class ends the action.
    if (m_pAnimation->getRestoreOriginalFrame() && sprite && m_pOrigFrame) sprite->setDisplayFrame(m_pOrigFrame);
    CCActionInterval::stop();
}

void CCAnimate::update(float t) {
    // Within a loop: t becomes the share of the current loop, and a new loop starts from frame 0.
    if (t < 1.0f) {
        // With 3 loops, t = 0.5 becomes 1.5: loop number 1, share 0.5. A t of 1 stays out of this
        // block, because the remainder would be 0 and the last frames would not be reached.
        t *= m_pAnimation->getLoops();
        const unsigned int loopNumber = static_cast<unsigned int>(t);
        if (loopNumber > m_uExecutedLoops) {
            m_nNextFrame = 0;
            ++m_uExecutedLoops;
        }
        t = std::fmod(t, 1.0f);
    }
    CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    CCArray* frames = m_pAnimation->getFrames();
    if (!sprite || !frames) return;
    // Several frames may fall into one step at a low frame rate; the last of them shows.
    for (unsigned int i = m_nNextFrame; i < frames->count() && i < m_splitTimes.size(); ++i) {
        if (m_splitTimes[i] > t) break;
        sprite->setDisplayFrame(static_cast<CCAnimationFrame*>(frames->objectAtIndex(i))->getSpriteFrame());
        // Remembered so that the next update does not set the same frame again.
        m_nNextFrame = i + 1;
    }
}

NS_CC_END
