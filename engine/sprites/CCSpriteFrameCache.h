#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/base/CCObject.h"

NS_CC_BEGIN

class CCSpriteFrame;
class CCTexture2D;
struct CCPlistValue;

// The shared sprite frames by name, filled from texture-atlas property lists (formats 0 to 2; the
// generated sheets are format 2). A name that is already cached keeps its first frame.
class CCSpriteFrameCache : public CCObject {
public:
    static CCSpriteFrameCache* sharedSpriteFrameCache();
    // Also done when the director is torn down.
    static void purgeSharedSpriteFrameCache();

    // Reads the sheet (a path relative to the bundle or absolute); its texture is the metadata's
    // textureFileName beside the plist (or the plist's name with .png). A sheet already added is
    // not read again. A sheet that can't be read, or whose texture can't be loaded, adds nothing.
    void addSpriteFramesWithFile(const char* pszPlist);
    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    void addSpriteFramesWithFile(const char* pszPlist, CCTexture2D* pobTexture);
    void addSpriteFrame(CCSpriteFrame* pobFrame, const char* pszFrameName);

    // Null, and a log line, for a name the cache doesn't hold.
    CCSpriteFrame* spriteFrameByName(const char* pszName);

    void removeSpriteFrames();
    // Drops the frames that only the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const char* pszName);
    // Drops the frames that the sheet lists.
    void removeSpriteFramesFromFile(const char* plist);
    void removeSpriteFramesFromTexture(CCTexture2D* texture);

    unsigned int count() const { return static_cast<unsigned int>(m_frames.size()); }
    bool isSheetLoaded(const char* plist) const;

private:
    CCSpriteFrameCache() = default;
    ~CCSpriteFrameCache() override;
    void addSpriteFramesWithDictionary(const CCPlistValue& dictionary, CCTexture2D* texture);
    std::string fullPath(const char* plist) const;

    std::map<std::string, CCSpriteFrame*> m_frames;
    std::set<std::string> m_loadedFiles;
};

NS_CC_END
