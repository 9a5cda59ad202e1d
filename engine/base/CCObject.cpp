/*
 * Implements shared ownership by counting: an object starts with one reference, retain adds one,
 * and the release that takes the last deletes it. autorelease hands one reference to the current
 * pool, to be released later.
 */
#include "engine/base/CCObject.h"

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCLog.h"

NS_CC_BEGIN

namespace {
std::atomic<unsigned int> g_nextObjectID{0};
}

CCObject::CCObject() : m_uID(++g_nextObjectID), m_uReference(1), m_uAutoReleaseCount(0) {}

CCObject::~CCObject() {
    // Deleted directly while still pooled: the pool must not touch it again.
    if (m_uAutoReleaseCount > 0) {
        CCPoolManager::sharedPoolManager()->removeObject(this);
    }
}

void CCObject::retain() { ++m_uReference; }

void CCObject::release() {
    // The exchange succeeds only if the count is unchanged since it was read, and otherwise
    // reloads it. Checking for zero and subtracting are thus one step, so the count can't wrap
    // below zero.
    unsigned int count = m_uReference.load();
    do {
        if (count == 0) {
            CCLog("release of an object without references (id %u)", m_uID);
            return;
        }
    } while (!m_uReference.compare_exchange_weak(count, count - 1));
    // Here count is the value before the decrement, so 1 means this call took the last reference.
    if (count == 1) delete this;
}

CCObject* CCObject::autorelease() {
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

NS_CC_END
