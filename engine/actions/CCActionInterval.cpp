/*
 * Implements the actions that last over time. step turns frame time into a fraction t of the
 * duration and hands it to update, which sets the node's state for that t. Sequence, spawn and
 * repeat turn their own t into a local one and start, update and stop their children with it, so a
 * child's step isn't used there; CCRepeatForever is the exception and steps its inner action. Node
 * values are read in startWithTarget, so it must come before update. The containers retain their
 * children and release them in the destructor.
 */
#include "engine/actions/CCActionInterval.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "engine/base/CCArray.h"
#include "engine/base/CCProtocols.h"
#include "engine/nodes/CCNode.h"

NS_CC_BEGIN

namespace {
std::vector<CCFiniteTimeAction*> collect(CCFiniteTimeAction* first, va_list args) {
    std::vector<CCFiniteTimeAction*> list;
    // The argument list must end with a null pointer. The first null ends it, so a null in the
    // middle drops what follows.
    for (CCFiniteTimeAction* a = first; a; a = va_arg(args, CCFiniteTimeAction*)) list.push_back(a);
    return list;
}

std::vector<CCFiniteTimeAction*> collect(CCArray* array) {
    std::vector<CCFiniteTimeAction*> list;
    if (array) {
        for (CCObject* o : array->data()) {
            // Objects in the array that aren't finite-time actions are skipped silently.
            if (CCFiniteTimeAction* a = dynamic_cast<CCFiniteTimeAction*>(o)) list.push_back(a);
        }
    }
    return list;
}

// Null for a null node and for a node without colour and opacity.
CCRGBAProtocol* rgbaOf(CCNode* node) { return dynamic_cast<CCRGBAProtocol*>(node); }
}

// ---- CCActionInterval

CCActionInterval* CCActionInterval::create(float duration) {
    return CreateAutoreleased(new CCActionInterval(), [&](CCActionInterval* a) { return a->initWithDuration(duration); });
}

bool CCActionInterval::initWithDuration(float duration) {
    // A negative length counts as 0, which step treats as done at once.
    m_fDuration = duration < 0 ? 0 : duration;
    m_elapsed = 0;
    m_bFirstTick = true;
    return true;
}

void CCActionInterval::startWithTarget(CCNode* target) {
    CCFiniteTimeAction::startWithTarget(target);
    // The clock is reset on each start, which lets the repeat actions run the same object again.
    m_elapsed = 0;
    m_bFirstTick = true;
}

void CCActionInterval::step(float dt) {
    // No length to divide by: jump straight to the end state.
    if (m_fDuration <= 0) {
        m_bFirstTick = false;
        m_elapsed = 0;
        update(1);
        return;
    }
    // The first step shows t 0 whatever its dt, so time before the first frame isn't counted. With
    // duration 1 and dt 0.25 the steps give 0, 0.25, 0.5.
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    // Just the fraction is clamped. m_elapsed may run past the duration, and CCRepeatForever
    // relies on that surplus.
    update(std::max(0.0f, std::min(1.0f, m_elapsed / m_fDuration)));
}

// ---- CCSequence

CCSequence* CCSequence::create(CCFiniteTimeAction* action1, ...) {
    va_list args;
    va_start(args, action1);
    std::vector<CCFiniteTimeAction*> list = collect(action1, args);
    va_end(args);
    return CreateAutoreleased(new CCSequence(), [&](CCSequence* s) { return s->initWithActions(list); });
}

CCSequence* CCSequence::create(CCArray* actions) {
    return CreateAutoreleased(new CCSequence(), [&](CCSequence* s) { return s->initWithActions(collect(actions)); });
}

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
    // A null in either place fails the init, rather than giving a shorter sequence.
    return CreateAutoreleased(new CCSequence(), [&](CCSequence* s) { return one && two && s->initWithActions({one, two}); });
}

CCSequence::~CCSequence() {
    for (CCFiniteTimeAction* a : m_actions) a->release();
}

bool CCSequence::initWithActions(const std::vector<CCFiniteTimeAction*>& actions) {
    if (actions.empty()) return false;
    float total = 0;
    for (CCFiniteTimeAction* a : actions) {
        a->retain();
        m_actions.push_back(a);
        // Start times are running sums: durations 1, 0 and 2 give starts 0, 1 and 1 and a total of
        // 3. They are fixed here, so children need their final duration beforehand.
        m_starts.push_back(total);
        total += a->getDuration();
    }
    return CCActionInterval::initWithDuration(total);
}

void CCSequence::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // The children aren't started yet. Each starts when its turn comes, so a relative move begins
    // where the one before it left the node.
    m_current = 0;
    m_currentStarted = false;
}

void CCSequence::stop() {
    // Children before m_current were stopped in update and later ones haven't started, so at most
    // one needs stopping.
    if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
    m_currentStarted = false;
    CCActionInterval::stop();
}

// Runs as many children as the time covers, so a long frame skips none. With durations 1, 0 and 2
// and t 0.5, now is 1.5: the first child gets its final update, the second runs, and the third
// gets (1.5 - 1) / 2 = 0.25. m_current only moves forward, so finished children aren't replayed if
// t goes back.
void CCSequence::update(float t) {
    CCNode* target = m_pTarget;
    const float now = t * m_fDuration;
    while (m_current < m_actions.size()) {
        CCFiniteTimeAction* action = m_actions[m_current];
        if (!m_currentStarted) {
            action->startWithTarget(target);
            m_currentStarted = true;
        }
        const float d = action->getDuration();
        const float start = m_starts[m_current];
        // At t 1 everything left is finished outright, so rounding in the summed starts can't
        // leave the last child undone. Testing d also guards the division below.
        if (t >= 1 || d <= 0 || now >= start + d) {
            action->update(1);
            action->stop();
            ++m_current;
            m_currentStarted = false;
            continue;
        }
        // The lower bound keeps a slightly early now from giving a negative fraction.
        action->update(std::max(0.0f, (now - start) / d));
        break;
    }
}

// ---- CCSpawn

CCSpawn* CCSpawn::create(CCFiniteTimeAction* action1, ...) {
    va_list args;
    va_start(args, action1);
    std::vector<CCFiniteTimeAction*> list = collect(action1, args);
    va_end(args);
    return CreateAutoreleased(new CCSpawn(), [&](CCSpawn* s) { return s->initWithActions(list); });
}

CCSpawn* CCSpawn::create(CCArray* actions) {
    return CreateAutoreleased(new CCSpawn(), [&](CCSpawn* s) { return s->initWithActions(collect(actions)); });
}

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
    return CreateAutoreleased(new CCSpawn(), [&](CCSpawn* s) { return one && two && s->initWithActions({one, two}); });
}

CCSpawn::~CCSpawn() {
    for (CCFiniteTimeAction* a : m_actions) a->release();
}

bool CCSpawn::initWithActions(const std::vector<CCFiniteTimeAction*>& actions) {
    if (actions.empty()) return false;
    float longest = 0;
    for (CCFiniteTimeAction* a : actions) {
        a->retain();
        m_actions.push_back(a);
        // The spawn lasts as long as its longest child; shorter ones finish early.
        longest = std::max(longest, a->getDuration());
    }
    m_finished.assign(m_actions.size(), false);
    return CCActionInterval::initWithDuration(longest);
}

void CCSpawn::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // Needed for a second run, since the last one left the flags set.
    m_finished.assign(m_actions.size(), false);
    // All start before any is updated, so each reads the node's values from before the spawn
    // changed them.
    for (CCFiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

void CCSpawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // Each child gets one stop per run: those that ended in update are flagged and skipped
        // here.
        if (!m_finished[i]) {
            m_actions[i]->stop();
            m_finished[i] = true;
        }
    }
    CCActionInterval::stop();
}

void CCSpawn::update(float t) {
    const float now = t * m_fDuration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        const float d = m_actions[i]->getDuration();
        // Each child has its own fraction of the shared time. With lengths 1 and 2 and t 0.75, now
        // is 1.5: the first gets 1 and ends, the second gets 0.75.
        const float local = (t >= 1 || d <= 0) ? 1.0f : std::min(1.0f, now / d);
        m_actions[i]->update(local);
        if (local >= 1) {
            m_actions[i]->stop();
            m_finished[i] = true;
        }
    }
}

// ---- CCRepeat

CCRepeat* CCRepeat::create(CCFiniteTimeAction* action, unsigned int times) {
    return CreateAutoreleased(new CCRepeat(), [&](CCRepeat* r) { return r->initWithAction(action, times); });
}

CCRepeat::~CCRepeat() { CC_SAFE_RELEASE(m_pInnerAction); }

bool CCRepeat::initWithAction(CCFiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    action->retain();
    m_pInnerAction = action;
    m_uTimes = times;
    m_uTotal = 0;
    // Zero rounds give a duration of 0, so the action ends without touching the inner one.
    return CCActionInterval::initWithDuration(action->getDuration() * times);
}

void CCRepeat::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_uTotal = 0;
    // Starts the first round; the later ones are started in update.
    if (m_uTimes > 0) m_pInnerAction->startWithTarget(target);
}

void CCRepeat::stop() {
    if (m_uTotal < m_uTimes) m_pInnerAction->stop();
    // Marks the rounds as used up, so another stop doesn't stop the inner action twice.
    m_uTotal = m_uTimes;
    CCActionInterval::stop();
}

void CCRepeat::update(float t) {
    CCNode* target = m_pTarget;
    const float now = t * static_cast<float>(m_uTimes);  // in rounds of the inner action
    // Catches up on whole rounds first. With 3 rounds and t 0.5, now is 1.5: one round is
    // completed, the next is started and then gets 0.5. At t 1 the remaining rounds are finished
    // regardless of rounding.
    while (m_uTotal < m_uTimes && (t >= 1 || now >= static_cast<float>(m_uTotal + 1))) {
        m_pInnerAction->update(1);
        m_pInnerAction->stop();
        ++m_uTotal;
        // Starting again re-reads the node, so relative actions add up: a move by 10 repeated 3
        // times ends 30 away. Nothing is started after the last round.
        if (m_uTotal < m_uTimes) m_pInnerAction->startWithTarget(target);
    }
    if (m_uTotal < m_uTimes) m_pInnerAction->update(std::max(0.0f, now - static_cast<float>(m_uTotal)));
}

// ---- CCRepeatForever

CCRepeatForever* CCRepeatForever::create(CCActionInterval* action) {
    return CreateAutoreleased(new CCRepeatForever(), [&](CCRepeatForever* r) { return r->initWithAction(action); });
}

CCRepeatForever::~CCRepeatForever() { CC_SAFE_RELEASE(m_pInnerAction); }

bool CCRepeatForever::initWithAction(CCActionInterval* action) {
    if (!action) return false;
    action->retain();
    m_pInnerAction = action;
    // The length of a single round. step below doesn't advance this object's own clock; the inner
    // action's clock decides when a round ends.
    return CCActionInterval::initWithDuration(action->getDuration());
}

void CCRepeatForever::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void CCRepeatForever::step(float dt) {
    CCNode* target = m_pTarget;
    m_pInnerAction->step(dt);
    if (!m_pInnerAction->isDone() || !target) return;
    // The time past the end carries into the next round.
    const float over = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
    m_pInnerAction->startWithTarget(target);
    // An inner action of length 0 runs once per frame; stepping it here as well would run it
    // twice.
    if (m_pInnerAction->getDuration() <= 0) return;  // runs again next frame
    // The first step after a start ignores its time, so an empty one uses it up before the surplus
    // is added. With duration 1 and elapsed 1.25 the new round stands at 0.25 at once.
    m_pInnerAction->step(0.0f);
    m_pInnerAction->step(over);
}

// ---- CCDelayTime

CCDelayTime* CCDelayTime::create(float duration) {
    // Has no effect on the node, because the inherited update does nothing; it just takes up time
    // in a sequence.
    return CreateAutoreleased(new CCDelayTime(), [&](CCDelayTime* a) { return a->initWithDuration(duration); });
}

// ---- moves

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& delta) {
    return CreateAutoreleased(new CCMoveBy(), [&](CCMoveBy* a) { return a->initWithDuration(duration, delta); });
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& delta) {
    m_positionDelta = delta;
    return CCActionInterval::initWithDuration(duration);
}

void CCMoveBy::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
}

void CCMoveBy::update(float t) {
    // Computed from the start position, not from the last frame, so rounding doesn't build up, but
    // position changes made elsewhere during the move are overwritten.
    if (m_pTarget) m_pTarget->setPosition(m_startPosition + m_positionDelta * t);
}

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position) {
    return CreateAutoreleased(new CCMoveTo(), [&](CCMoveTo* a) { return a->initWithDuration(duration, position); });
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position) {
    m_endPosition = position;
    return CCActionInterval::initWithDuration(duration);
}

void CCMoveTo::startWithTarget(CCNode* target) {
    CCMoveBy::startWithTarget(target);
    // Turns the destination into a distance so that the inherited update serves both moves: from
    // 10 to 30 the delta is 20. It is worked out at each start, so a second run from the
    // destination stands still.
    m_positionDelta = m_endPosition - target->getPosition();
}

// ---- scales

CCScaleTo* CCScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

CCScaleTo* CCScaleTo::create(float duration, float scaleX, float scaleY) {
    return CreateAutoreleased(new CCScaleTo(), [&](CCScaleTo* a) { return a->initWithDuration(duration, scaleX, scaleY); });
}

bool CCScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    m_fEndScaleX = scaleX;
    m_fEndScaleY = scaleY;
    return CCActionInterval::initWithDuration(duration);
}

void CCScaleTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_fStartScaleX = target->getScaleX();
    m_fStartScaleY = target->getScaleY();
    // Both axes get their own delta, so unequal start scales still arrive together.
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::update(float t) {
    if (m_pTarget) m_pTarget->setScale(m_fStartScaleX + m_fDeltaX * t, m_fStartScaleY + m_fDeltaY * t);
}

CCScaleBy* CCScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

CCScaleBy* CCScaleBy::create(float duration, float scaleX, float scaleY) {
    return CreateAutoreleased(new CCScaleBy(), [&](CCScaleBy* a) { return a->initWithDuration(duration, scaleX, scaleY); });
}

void CCScaleBy::startWithTarget(CCNode* target) {
    CCScaleTo::startWithTarget(target);
    // Here the end fields hold factors, so the deltas set by the base class are replaced. A start
    // of 2 with factor 1.5 gives 2 * 1.5 - 2 = 1, ending at 3.
    m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

// ---- rotations

CCRotateBy* CCRotateBy::create(float duration, float deltaAngle) {
    return CreateAutoreleased(new CCRotateBy(), [&](CCRotateBy* a) { return a->initWithDuration(duration, deltaAngle); });
}

bool CCRotateBy::initWithDuration(float duration, float deltaAngle) {
    m_fAngle = deltaAngle;
    return CCActionInterval::initWithDuration(duration);
}

void CCRotateBy::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_fStartAngle = target->getRotation();
}

void CCRotateBy::update(float t) {
    // The angle isn't reduced to one turn: a delta of 720 makes two full turns.
    if (m_pTarget) m_pTarget->setRotation(m_fStartAngle + m_fAngle * t);
}

CCRotateTo* CCRotateTo::create(float duration, float angle) {
    return CreateAutoreleased(new CCRotateTo(), [&](CCRotateTo* a) { return a->initWithDuration(duration, angle); });
}

bool CCRotateTo::initWithDuration(float duration, float angle) {
    m_fDstAngle = angle;
    return CCActionInterval::initWithDuration(duration);
}

void CCRotateTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // Drops whole turns the node has already made; fmod keeps the sign, so the result lies between
    // -360 and 360.
    m_fStartAngle = std::fmod(target->getRotation(), 360.0f);
    m_fDiffAngle = m_fDstAngle - m_fStartAngle;
    // Avoids the long way round: from 350 to 10 the difference of -340 becomes 20, so the node
    // ends at 370, which looks the same as 10.
    if (m_fDiffAngle > 180) m_fDiffAngle -= 360;
    if (m_fDiffAngle < -180) m_fDiffAngle += 360;
}

void CCRotateTo::update(float t) {
    if (m_pTarget) m_pTarget->setRotation(m_fStartAngle + m_fDiffAngle * t);
}

// ---- opacity and colour

CCFadeTo* CCFadeTo::create(float duration, GLubyte opacity) {
    return CreateAutoreleased(new CCFadeTo(), [&](CCFadeTo* a) { return a->initWithDuration(duration, opacity); });
}

bool CCFadeTo::initWithDuration(float duration, GLubyte opacity) {
    m_toOpacity = opacity;
    return CCActionInterval::initWithDuration(duration);
}

void CCFadeTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // Looked up once per start. For a node without opacity it is null, and the fade then just
    // passes the time.
    m_pRGBA = rgbaOf(target);
    if (m_pRGBA) m_fromOpacity = m_pRGBA->getOpacity();
}

void CCFadeTo::update(float t) {
    if (m_pTarget && m_pRGBA) {
        const float v = m_fromOpacity + (static_cast<float>(m_toOpacity) - m_fromOpacity) * t;
        // An easing curve can push t past 1, and a value outside 0 to 255 doesn't fit the byte: a
        // fade from 0 to 255 at t 1.088 would give about 277.
        m_pRGBA->setOpacity(static_cast<GLubyte>(std::max(0.0f, std::min(255.0f, v))));
    }
}

CCFadeIn* CCFadeIn::create(float duration) {
    return CreateAutoreleased(new CCFadeIn(), [&](CCFadeIn* a) { return a->initWithDuration(duration); });
}

void CCFadeIn::update(float t) {
    if (CCRGBAProtocol* rgba = rgbaOf(m_pTarget)) {
        // Runs from 0 whatever opacity the node had, so a half-visible node first drops to 0. The
        // fraction is cut off: t 0.5 gives 127.
        rgba->setOpacity(static_cast<GLubyte>(255 * std::max(0.0f, std::min(1.0f, t))));
    }
}

CCFadeOut* CCFadeOut::create(float duration) {
    return CreateAutoreleased(new CCFadeOut(), [&](CCFadeOut* a) { return a->initWithDuration(duration); });
}

void CCFadeOut::update(float t) {
    if (CCRGBAProtocol* rgba = rgbaOf(m_pTarget)) {
        // The reverse: begins at 255 even if the node was already dimmer, and ends at 0.
        rgba->setOpacity(static_cast<GLubyte>(255 * (1 - std::max(0.0f, std::min(1.0f, t)))));
    }
}

CCTintTo* CCTintTo::create(float duration, GLubyte red, GLubyte green, GLubyte blue) {
    return CreateAutoreleased(new CCTintTo(), [&](CCTintTo* a) { return a->initWithDuration(duration, red, green, blue); });
}

bool CCTintTo::initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue) {
    m_to = ccc3(red, green, blue);
    return CCActionInterval::initWithDuration(duration);
}

void CCTintTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pRGBA = rgbaOf(target);
    // The start colour is taken at each start, so a tint in a sequence continues from the colour
    // the previous one left.
    if (m_pRGBA) m_from = m_pRGBA->getColor();
}

void CCTintTo::update(float t) {
    if (!m_pTarget || !m_pRGBA) return;
    // Blends one channel in floating point and clamps it for the same reason as the fade: from 100
    // to 200, t 0.25 gives 125.
    auto mix = [t](GLubyte from, GLubyte to) {
        const float v = from + (static_cast<float>(to) - from) * t;
        return static_cast<GLubyte>(std::max(0.0f, std::min(255.0f, v)));
    };
    m_pRGBA->setColor(ccc3(mix(m_from.r, m_to.r), mix(m_from.g, m_to.g), mix(m_from.b, m_to.b)));
}

NS_CC_END
