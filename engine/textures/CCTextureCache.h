#pragma once
#include <map>
#include <string>

#include "engine/base/CCObject.h"

NS_CC_BEGIN

class CCImage;
class CCTexture2D;

// The shared textures, by the full path of their picture. The cache holds one reference to each;
// a texture nobody else holds is "unused".
class CCTextureCache : public CCObject {
public:
    static CCTextureCache* sharedTextureCache();
    // Drops the cache and its references (also done when the director is torn down).
    static void purgeSharedTextureCache();

    // The texture of the picture (a path relative to the bundle or absolute), loaded on first use.
    // Null when the picture can't be read or decoded; a missing file raises the file utilities'
    // alert while popup notify is on.
    CCTexture2D* addImage(const char* path);
    // A texture made from a decoded image under a key of the caller's choosing (kept as given).
    CCTexture2D* addUIImage(CCImage* image, const char* key);
    // The cached texture of that picture, or null; does not load.
    CCTexture2D* textureForKey(const char* key);

    void removeTexture(CCTexture2D* texture);
    void removeTextureForKey(const char* key);
    // Drops the textures that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Logs one line per texture and a total.
    void dumpCachedTextureInfo();

    unsigned int count() const { return static_cast<unsigned int>(m_textures.size()); }
    // The key of a cached texture, or "" when it isn't cached.
    std::string keyForTexture(const CCTexture2D* texture) const;

private:
    CCTextureCache() = default;
    ~CCTextureCache() override;
    std::string keyFor(const char* path) const;

    std::map<std::string, CCTexture2D*> m_textures;
};

NS_CC_END
