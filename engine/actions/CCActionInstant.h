#pragma once
#include "engine/actions/CCAction.h"
#include "engine/base/CCGeometry.h"

NS_CC_BEGIN

// An action done in one step: its step calls update(1).
class CCActionInstant : public CCFiniteTimeAction {
public:
    bool isDone() override { return true; }
    void step(float dt) override;
};

class CCShow : public CCActionInstant {
public:
    static CCShow* create();
    void update(float t) override;
};

class CCHide : public CCActionInstant {
public:
    static CCHide* create();
    void update(float t) override;
};

class CCToggleVisibility : public CCActionInstant {
public:
    static CCToggleVisibility* create();
    void update(float t) override;
};

// Removes the target from its parent.
class CCRemoveSelf : public CCActionInstant {
public:
    static CCRemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    bool m_bCleanup = true;
};

// The flips act on nodes that can mirror their picture (CCFlipProtocol); others are left alone.
class CCFlipX : public CCActionInstant {
public:
    static CCFlipX* create(bool x);
    void update(float t) override;

private:
    bool m_bFlipX = false;
};

class CCFlipY : public CCActionInstant {
public:
    static CCFlipY* create(bool y);
    void update(float t) override;

private:
    bool m_bFlipY = false;
};

class CCPlace : public CCActionInstant {
public:
    static CCPlace* create(const CCPoint& position);
    void update(float t) override;

private:
    CCPoint m_tPosition;
};

// Calls a member function of a target object, which it retains.
class CCCallFunc : public CCActionInstant {
public:
    static CCCallFunc* create(CCObject* selectorTarget, SEL_CallFunc selector);
    CCCallFunc();
    ~CCCallFunc() override;
    virtual bool initWithTarget(CCObject* selectorTarget);
    void update(float t) override;
    virtual void execute();
    CCObject* getTargetCallback() const { return m_pSelectorTarget; }
    void setTargetCallback(CCObject* selectorTarget);

protected:
    CCObject* m_pSelectorTarget;
    SEL_CallFunc m_pCallFunc = nullptr;
    SEL_CallFuncN m_pCallFuncN = nullptr;
    SEL_CallFuncND m_pCallFuncND = nullptr;
    SEL_CallFuncO m_pCallFuncO = nullptr;
};

// Calls the selector with the node the action runs on.
class CCCallFuncN : public CCCallFunc {
public:
    static CCCallFuncN* create(CCObject* selectorTarget, SEL_CallFuncN selector);
    void execute() override;
};

// Calls the selector with the node and a pointer given at creation.
class CCCallFuncND : public CCCallFuncN {
public:
    static CCCallFuncND* create(CCObject* selectorTarget, SEL_CallFuncND selector, void* data);
    void execute() override;

protected:
    void* m_pData = nullptr;
};

// Calls the selector with an object given at creation, which it retains.
class CCCallFuncO : public CCCallFunc {
public:
    static CCCallFuncO* create(CCObject* selectorTarget, SEL_CallFuncO selector, CCObject* object);
    ~CCCallFuncO() override;
    void execute() override;

protected:
    CCObject* m_pObject = nullptr;
};

NS_CC_END
