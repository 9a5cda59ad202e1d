/*
 * Loads pictures into textures once and hands the same texture to later callers, from a map that
 * owns one reference per entry. File textures are stored under the full path that keyFor resolves,
 * caller-made ones under the key as given, so lookups by key try both forms. Returned pointers are
 * borrowed: a caller that wants a texture to outlive its removal from the cache must retain it.
 * The single instance is made on demand and ties itself to the director's purge and shutdown
 * hooks.
 */
#include "engine/textures/CCTextureCache.h"

#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/files/CCFileUtils.h"
#include "engine/image/CCImage.h"
#include "engine/textures/CCTexture2D.h"

NS_CC_BEGIN

namespace {
CCTextureCache* g_textureCache = nullptr;
}

CCTextureCache* CCTextureCache::sharedTextureCache() {
    // The hooks are registered once per process, not once per cache: the flag stays set after a
    // purge, when the next call builds a new cache.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        CCDirector::addCachePurger([] {
            // The hook outlives the cache it was registered with, so there may be none at this
            // point.
            if (g_textureCache) g_textureCache->removeUnusedTextures();
        });
        CCDirector::addShutdownHook([] { CCTextureCache::purgeSharedTextureCache(); });
    }
    if (!g_textureCache) g_textureCache = new CCTextureCache();
    return g_textureCache;
}

void CCTextureCache::purgeSharedTextureCache() { CC_SAFE_RELEASE_NULL(g_textureCache); }

CCTextureCache::~CCTextureCache() { removeAllTextures(); }

// An empty result stands for a null or empty path, which addImage turns into null before any file
// is touched.
std::string CCTextureCache::keyFor(const char* path) const {
    if (!path || !*path) return std::string();
    return CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(path);
}

CCTexture2D* CCTextureCache::addImage(const char* path) {
    const std::string key = keyFor(path);
    if (key.empty()) return nullptr;
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;

    CCImage image;
    // Failures are not remembered, so the next request for the same path tries to load it again.
    if (!image.initWithImageFile(key.c_str())) {
        CCLog("Couldn't add image:%s in CCTextureCache", path);
        return nullptr;
    }
    CCTexture2D* texture = new CCTexture2D();
    if (!texture->initWithImage(&image)) {
        CCLog("Couldn't create texture for file:%s in CCTextureCache", path);
        texture->release();
        return nullptr;
    }
    m_textures[key] = texture;  // the cache keeps the new texture's reference
    return texture;
}

// When the key is already cached, the stored texture is returned and the image is not looked at.
CCTexture2D* CCTextureCache::addUIImage(CCImage* image, const char* key) {
    if (key && *key) {
        auto it = m_textures.find(key);
        if (it != m_textures.end()) return it->second;
    }
    CCTexture2D* texture = new CCTexture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    if (key && *key) {
        m_textures[key] = texture;
    } else {
        // Without a key nothing is stored, so the creating reference goes to the autorelease pool
        // and the caller must retain the texture to keep it.
        texture->autorelease();
    }
    return texture;
}

CCTexture2D* CCTextureCache::textureForKey(const char* key) {
    if (!key) return nullptr;
    auto it = m_textures.find(key);
    // The key as given comes first, since addUIImage stores it unresolved; only then is it taken
    // as a path.
    if (it == m_textures.end()) it = m_textures.find(keyFor(key));
    return it == m_textures.end() ? nullptr : it->second;
}

std::string CCTextureCache::keyForTexture(const CCTexture2D* texture) const {
    for (const auto& entry : m_textures) {
        if (entry.second == texture) return entry.first;
    }
    return std::string();
}

void CCTextureCache::removeTexture(CCTexture2D* texture) {
    if (!texture) return;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second == texture) {
            it->second->release();
            // The erase returns the next entry; advancing the erased iterator would be invalid.
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void CCTextureCache::removeTextureForKey(const char* key) {
    if (!key) return;
    auto it = m_textures.find(key);
    if (it == m_textures.end()) it = m_textures.find(keyFor(key));
    if (it == m_textures.end()) return;
    it->second->release();
    m_textures.erase(it);
}

void CCTextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference, so releasing it destroys the texture.
        if (it->second->retainCount() == 1) {
            CCLog("CCTextureCache: removing unused texture: %s", it->first.c_str());
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void CCTextureCache::removeAllTextures() {
    std::map<std::string, CCTexture2D*> textures;
    // The map is emptied before any release, so code run by a texture's destructor finds no entry
    // that is about to go.
    textures.swap(m_textures);
    for (auto& entry : textures) entry.second->release();
}

void CCTextureCache::dumpCachedTextureInfo() {
    unsigned long totalBytes = 0;
    for (const auto& entry : m_textures) {
        const CCTexture2D* t = entry.second;
        // Dividing by 8 last keeps formats under 8 bits from rounding to zero. For example, 256 x
        // 256 at 32 bits gives 262144 bytes, logged as 256 KB.
        const unsigned long bytes = static_cast<unsigned long>(t->getPixelsWide()) * t->getPixelsHigh() *
                                    t->bitsPerPixelForFormat() / 8;
        totalBytes += bytes;
        CCLog("\"%s\" rc=%u id=%u %u x %u @ %u bpp => %lu KB", entry.first.c_str(), t->retainCount(),
              t->getName(), t->getPixelsWide(), t->getPixelsHigh(), t->bitsPerPixelForFormat(), bytes / 1024);
    }
    CCLog("CCTextureCache dumpDebugInfo: %u textures, for %lu KB (%.2f MB)", count(), totalBytes / 1024,
          totalBytes / (1024.0 * 1024.0));
}

NS_CC_END
