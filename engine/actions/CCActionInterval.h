/*
 * Timed actions for nodes. CCActionInterval keeps the clock and hands its subclasses a share of
 * the duration, which the leaf actions turn into a property of the node and the containers divide
 * among the actions they hold. Most classes therefore override startWithTarget, where the node
 * first becomes known, and update, but leave step alone. CCRepeatForever is the exception: it
 * overrides step and isDone, since an endless action has no share to speak of.
 */
#pragma once
#include <cstddef>
#include <vector>

#include "engine/actions/CCAction.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/ccTypes.h"

NS_CC_BEGIN

class CCArray;
class CCRGBAProtocol;

// An action that takes a time. Subclasses implement startWithTarget and update(t).
//
// The first step only starts the clock (update(0)); later steps add dt and call update with the
// elapsed share of the duration, clamped to 0..1. A zero duration finishes in its first step
// with update(1).
class CCActionInterval : public CCFiniteTimeAction {
public:
    static CCActionInterval* create(float duration);
    // Sets up the clock only; the duration comes through initWithDuration.
    CCActionInterval() : m_elapsed(0), m_bFirstTick(true) {}
    bool initWithDuration(float duration);

    float getElapsed() const { return m_elapsed; }
    // With m_fDuration 2, an elapsed time of 1.9 gives false and 2.1 gives true. With m_fDuration
    // 0 the test already holds at elapsed 0, so a true result does not prove that update has run.
    bool isDone() override { return m_elapsed >= m_fDuration; }
    // With a duration of 1 and steps of 0.5, update gets 0, 0.5 and 1: three steps, because the
    // first dt is not counted.
    void step(float dt) override;
    void startWithTarget(CCNode* target) override;

protected:
    float m_elapsed;
    bool m_bFirstTick;
};

// Runs its actions one after the other.
class CCSequence : public CCActionInterval {
public:
    // Null-terminated.
    static CCSequence* create(CCFiniteTimeAction* action1, ...) __attribute__((sentinel));
    static CCSequence* create(CCArray* actions);
    static CCSequence* createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
    ~CCSequence() override;
    bool initWithActions(const std::vector<CCFiniteTimeAction*>& actions);

    void startWithTarget(CCNode* target) override;
    void stop() override;
    // t is the share of the whole sequence, not of one action. With actions of 1 and 3 seconds the
    // second begins at t = 0.25, and t = 0.5 lies a third of the way into it.
    void update(float t) override;

private:
    // The vector neither retains nor releases what these pointers refer to, so references have to
    // be taken and dropped by hand.
    std::vector<CCFiniteTimeAction*> m_actions;
    std::vector<float> m_starts;
    size_t m_current = 0;
    bool m_currentStarted = false;
};

// Runs its actions at the same time; lasts as long as the longest.
class CCSpawn : public CCActionInterval {
public:
    // The argument list must end with a null pointer, because a variadic function cannot tell how
    // many arguments it got. The sentinel attribute lets the compiler warn when the null is left
    // out.
    static CCSpawn* create(CCFiniteTimeAction* action1, ...) __attribute__((sentinel));
    static CCSpawn* create(CCArray* actions);
    static CCSpawn* createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
    ~CCSpawn() override;
    bool initWithActions(const std::vector<CCFiniteTimeAction*>& actions);

    void startWithTarget(CCNode* target) override;
    void stop() override;
    // t is the share of the longest action. With actions of 1 and 2 seconds the shorter one is
    // complete at t = 0.5.
    void update(float t) override;

private:
    std::vector<CCFiniteTimeAction*> m_actions;
    // std::vector<bool> hands out proxies instead of real references, so bool& or auto& cannot
    // bind to an element.
    std::vector<bool> m_finished;
};

// Runs an action a number of times.
class CCRepeat : public CCActionInterval {
public:
    static CCRepeat* create(CCFiniteTimeAction* action, unsigned int times);
    ~CCRepeat() override;
    bool initWithAction(CCFiniteTimeAction* action, unsigned int times);

    void startWithTarget(CCNode* target) override;
    void stop() override;
    // t covers all the runs together. With 4 runs, t = 0.6 means 2.4 runs: two are complete and
    // the third is at 0.4.
    void update(float t) override;
    CCFiniteTimeAction* getInnerAction() const { return m_pInnerAction; }

private:
    CCFiniteTimeAction* m_pInnerAction = nullptr;
    unsigned int m_uTimes = 0;
    unsigned int m_uTotal = 0;
};

// Runs an action again and again; never done.
class CCRepeatForever : public CCActionInterval {
public:
    static CCRepeatForever* create(CCActionInterval* action);
    ~CCRepeatForever() override;
    bool initWithAction(CCActionInterval* action);

    void startWithTarget(CCNode* target) override;
    void step(float dt) override;
    // The duration test of the base class is switched off, so elapsed time cannot end this action.
    bool isDone() override { return false; }
    CCActionInterval* getInnerAction() const { return m_pInnerAction; }

private:
    CCActionInterval* m_pInnerAction = nullptr;
};

// Lets time pass without touching the node: update is empty while the inherited clock runs on.
// Between two actions of a sequence it makes a pause.
class CCDelayTime : public CCActionInterval {
public:
    static CCDelayTime* create(float duration);
    void update(float t) override { (void)t; }
};

class CCMoveBy : public CCActionInterval {
public:
    static CCMoveBy* create(float duration, const CCPoint& delta);
    bool initWithDuration(float duration, const CCPoint& delta);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    CCPoint m_positionDelta;
    CCPoint m_startPosition;
};

class CCMoveTo : public CCMoveBy {
public:
    static CCMoveTo* create(float duration, const CCPoint& position);
    // Not virtual, and it hides the same signature in CCMoveBy. A call through a CCMoveBy pointer
    // runs the base version, which knows nothing of m_endPosition.
    bool initWithDuration(float duration, const CCPoint& position);
    void startWithTarget(CCNode* target) override;

protected:
    CCPoint m_endPosition;
};

class CCScaleTo : public CCActionInterval {
public:
    static CCScaleTo* create(float duration, float scale);
    static CCScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    float m_fStartScaleX = 1, m_fStartScaleY = 1;
    float m_fEndScaleX = 1, m_fEndScaleY = 1;
    float m_fDeltaX = 0, m_fDeltaY = 0;
};

// Multiplies the scale the node has when the action starts.
class CCScaleBy : public CCScaleTo {
public:
    static CCScaleBy* create(float duration, float scale);
    static CCScaleBy* create(float duration, float scaleX, float scaleY);
    // The only step that differs from CCScaleTo, because the end scale depends on the node: one at
    // scale 2 with a factor of 3 ends at 6. The inherited update does the rest.
    void startWithTarget(CCNode* target) override;
};

class CCRotateBy : public CCActionInterval {
public:
    static CCRotateBy* create(float duration, float deltaAngle);
    bool initWithDuration(float duration, float deltaAngle);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    float m_fAngle = 0;
    float m_fStartAngle = 0;
};

// Turns the short way round to the angle.
class CCRotateTo : public CCActionInterval {
public:
    static CCRotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);
    // Which way is shorter depends on the node's angle at the start: from 350 to 10 degrees the
    // turn is 20, not -340.
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    float m_fDstAngle = 0;
    float m_fStartAngle = 0;
    float m_fDiffAngle = 0;
};

// The opacity actions act on nodes with colour and opacity; on others they do nothing.
class CCFadeTo : public CCActionInterval {
public:
    static CCFadeTo* create(float duration, GLubyte opacity);
    bool initWithDuration(float duration, GLubyte opacity);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    // Stays null while no target with colour and opacity is known, so it has to be tested before
    // use.
    CCRGBAProtocol* m_pRGBA = nullptr;
    // GLubyte holds 0 to 255, so a difference must not be kept in one: from 200 to 50 it is -150,
    // which would wrap to 106.
    GLubyte m_toOpacity = 0;
    GLubyte m_fromOpacity = 0;
};

// Unlike CCFadeTo it stores no opacity and has no startWithTarget of its own, so update works from
// t and the target alone.
class CCFadeIn : public CCActionInterval {
public:
    static CCFadeIn* create(float duration);
    void update(float t) override;
};

class CCFadeOut : public CCActionInterval {
public:
    static CCFadeOut* create(float duration);
    void update(float t) override;
};

class CCTintTo : public CCActionInterval {
public:
    static CCTintTo* create(float duration, GLubyte red, GLubyte green, GLubyte blue);
    bool initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    CCRGBAProtocol* m_pRGBA = nullptr;
    // ccColor3B has no alpha channel, so opacity is not part of the stored colours.
    ccColor3B m_to = {0, 0, 0};
    ccColor3B m_from = {0, 0, 0};
};

NS_CC_END
