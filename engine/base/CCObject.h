#pragma once
#include <atomic>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

class CCNode;
class CCEvent;

// Reference-counted base of every engine object. A new object holds one reference; autorelease
// hands that reference to the current pool, which gives it back at the end of the frame.
class CCObject {
public:
    // Unique and increasing over the whole process; screens use it as their identity.
    unsigned int m_uID;

    CCObject();
    virtual ~CCObject();
    CCObject(const CCObject&) = delete;
    CCObject& operator=(const CCObject&) = delete;

    void retain();
    void release();
    CCObject* autorelease();
    bool isSingleReference() const { return m_uReference.load() == 1; }
    unsigned int retainCount() const { return m_uReference.load(); }
    virtual bool isEqual(const CCObject* other) const { return this == other; }

    // Per-frame hook used by the scheduler's update targets.
    virtual void update(float dt) { (void)dt; }

protected:
    // Atomic, so that an object made on a worker thread and handed to the main thread (an HTTP
    // request) can be retained and released on both.
    std::atomic<unsigned int> m_uReference;
    // How many times this object sits in an autorelease pool.
    unsigned int m_uAutoReleaseCount;

    friend class CCAutoreleasePool;
};

// Member-function selectors with the engine's shapes.
typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncND)(CCNode*, void*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);
typedef void (CCObject::*SEL_EventHandler)(CCEvent*);

#define schedule_selector(_SELECTOR) static_cast<cocos2d::SEL_SCHEDULE>(&_SELECTOR)
#define callfunc_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFuncN>(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFuncND>(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFuncO>(&_SELECTOR)
#define menu_selector(_SELECTOR) static_cast<cocos2d::SEL_MenuHandler>(&_SELECTOR)

// Two-phase construction: construct, init, autorelease; a failed init deletes and gives null.
#define CREATE_FUNC(__TYPE__)                  \
    static __TYPE__* create() {                \
        __TYPE__* pRet = new __TYPE__();       \
        if (pRet->init()) {                    \
            pRet->autorelease();               \
            return pRet;                       \
        }                                      \
        delete pRet;                           \
        return nullptr;                        \
    }

NS_CC_END

#include "engine/base/CCCreate.h"
