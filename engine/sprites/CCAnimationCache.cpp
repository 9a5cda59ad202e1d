/*
 * Keeps animations under their names in one shared map, created on first use. The map holds one
 * retain per stored animation: adding takes it, and replacing, removing or destroying the cache
 * gives it back. Lookups hand out the pointer without a retain.
 */
#include "engine/sprites/CCAnimationCache.h"

#include "engine/director/CCDirector.h"
#include "engine/sprites/CCAnimation.h"

NS_CC_BEGIN

namespace {
CCAnimationCache* g_animationCache = nullptr;
}

CCAnimationCache* CCAnimationCache::sharedAnimationCache() {
    static bool hooked = false;
    if (!hooked) {
        // Stays set through a purge, so a cache created again doesn't register a second hook.
        hooked = true;
        CCDirector::addShutdownHook([] { CCAnimationCache::purgeSharedAnimationCache(); });
    }
    if (!g_animationCache) g_animationCache = new CCAnimationCache();
    return g_animationCache;
}

void CCAnimationCache::purgeSharedAnimationCache() { CC_SAFE_RELEASE_NULL(g_animationCache); }

CCAnimationCache::~CCAnimationCache() {
    for (auto& entry : m_animations) entry.second->release();
}

void CCAnimationCache::addAnimation(CCAnimation* animation, const char* name) {
    if (!animation || !name) return;
    // Retained before the old entry is released, so adding the same animation again under its name
    // can't drop its last reference in between.
    animation->retain();
    auto it = m_animations.find(name);
    if (it != m_animations.end()) {
        it->second->release();
        it->second = animation;
    } else {
        m_animations[name] = animation;
    }
}

void CCAnimationCache::removeAnimationByName(const char* name) {
    if (!name) return;
    auto it = m_animations.find(name);
    if (it == m_animations.end()) return;
    it->second->release();
    m_animations.erase(it);
}

CCAnimation* CCAnimationCache::animationByName(const char* name) {
    if (!name) return nullptr;
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second;
}

NS_CC_END
