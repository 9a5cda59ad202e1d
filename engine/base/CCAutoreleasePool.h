#pragma once
#include <cstddef>
#include <vector>

#include "engine/base/CCObject.h"

NS_CC_BEGIN

// Holds one reference per autorelease call and gives them all back on clear.
class CCAutoreleasePool : public CCObject {
public:
    void addObject(CCObject* object);
    // Forgets an object that is being deleted directly (no release).
    void removeObject(CCObject* object);
    // Releases every held reference; objects pooled while clearing are released too.
    void clear();
    size_t count() const { return m_objects.size(); }

private:
    std::vector<CCObject*> m_objects;
};

// The stack of pools; the director drains the current pool at the end of every frame.
class CCPoolManager {
public:
    static CCPoolManager* sharedPoolManager();
    static void purgePoolManager();

    void push();
    void pop();  // drains the current pool; the outermost pool stays in place, only cleared
    void finalize();  // drains every pool
    void addObject(CCObject* object);
    void removeObject(CCObject* object);
    CCAutoreleasePool* getCurReleasePool();
    // Objects waiting in all pools.
    size_t pendingCount() const;

private:
    CCPoolManager();
    ~CCPoolManager();
    std::vector<CCAutoreleasePool*> m_pools;
};

NS_CC_END
