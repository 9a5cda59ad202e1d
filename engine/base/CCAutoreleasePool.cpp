/*
 * Defers releases: a pool stores objects and later gives back one reference per stored entry. The
 * manager keeps a stack of pools, sends new objects to the top one, and is created on first use.
 * Each object counts its own pending entries, and this count must match the pools because the
 * object's destructor relies on it.
 */
#include "engine/base/CCAutoreleasePool.h"

#include <algorithm>

NS_CC_BEGIN

void CCAutoreleasePool::addObject(CCObject* object) {
    m_objects.push_back(object);
    ++object->m_uAutoReleaseCount;
}

// Erases every entry for the object, since it may have been pooled several times, and releases
// none of them.
void CCAutoreleasePool::removeObject(CCObject* object) {
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        if (*it == object) {
            it = m_objects.erase(it);
            --object->m_uAutoReleaseCount;
        } else {
            ++it;
        }
    }
}

void CCAutoreleasePool::clear() {
    // Releasing may delete objects whose destructors autorelease others; keep going until empty.
    while (!m_objects.empty()) {
        std::vector<CCObject*> batch;
        // Work on a separate batch, because a release may add to m_objects and would invalidate a
        // loop over it.
        batch.swap(m_objects);
        // All counts drop before any release. Otherwise an object deleted in the second loop would
        // still look pooled and its destructor would search the pools.
        for (CCObject* object : batch) {
            --object->m_uAutoReleaseCount;
        }
        for (CCObject* object : batch) {
            object->release();
        }
    }
}

namespace {
CCPoolManager* g_poolManager = nullptr;
}

CCPoolManager* CCPoolManager::sharedPoolManager() {
    if (!g_poolManager) {
        g_poolManager = new CCPoolManager();
    }
    return g_poolManager;
}

void CCPoolManager::purgePoolManager() {
    delete g_poolManager;
    g_poolManager = nullptr;
}

// One pool exists from the start and pop() never removes the last, so m_pools.back() is valid.
CCPoolManager::CCPoolManager() { m_pools.push_back(new CCAutoreleasePool()); }

CCPoolManager::~CCPoolManager() {
    // Drains while the pools still exist, as the destructors this runs may call back into the
    // manager.
    finalize();
    // Pools are plain holders here; deleting them directly keeps them out of any pool.
    for (CCAutoreleasePool* pool : m_pools) {
        delete pool;
    }
}

void CCPoolManager::push() { m_pools.push_back(new CCAutoreleasePool()); }

void CCPoolManager::pop() {
    m_pools.back()->clear();
    if (m_pools.size() > 1) {
        delete m_pools.back();
        m_pools.pop_back();
    }
}

void CCPoolManager::finalize() {
    for (auto it = m_pools.rbegin(); it != m_pools.rend(); ++it) {
        (*it)->clear();
    }
}

void CCPoolManager::addObject(CCObject* object) { m_pools.back()->addObject(object); }

void CCPoolManager::removeObject(CCObject* object) {
    for (CCAutoreleasePool* pool : m_pools) {
        pool->removeObject(object);
    }
}

CCAutoreleasePool* CCPoolManager::getCurReleasePool() { return m_pools.back(); }

size_t CCPoolManager::pendingCount() const {
    size_t n = 0;
    for (CCAutoreleasePool* pool : m_pools) {
        n += pool->count();
    }
    return n;
}

NS_CC_END
