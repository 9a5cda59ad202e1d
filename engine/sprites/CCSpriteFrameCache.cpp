/*
 * Keeps one shared table from frame name to CCSpriteFrame and holds one reference on each entry.
 * Sheet loading reads a plist, finds or is given the texture, then builds one frame per dictionary
 * entry; lookups hand back the stored pointer. A second set, m_loadedFiles, remembers sheets added
 * through the plist-only load, so that call can skip them. Code that removes frames has to release
 * the cache's reference as it erases the entry, and several removal paths also forget loaded
 * sheets so that they can be read again.
 */
#include "engine/sprites/CCSpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/base/CCLog.h"
#include "engine/base/CCNS.h"
#include "engine/base/NumberText.h"
#include "engine/director/CCDirector.h"
#include "engine/files/CCFileUtils.h"
#include "engine/sax/CCPlistReader.h"
#include "engine/sprites/CCSpriteFrame.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {
CCSpriteFrameCache* g_frameCache = nullptr;

// atof gives 0 for text that doesn't start with a number, so a malformed field becomes 0 and
// doesn't stop the load.
float floatFor(const CCPlistValue& dict, const char* key) {
    return static_cast<float>(std::atof(dict.textFor(key, "0").c_str()));
}

// A dot counts as an extension only after the last slash: "ui/sheet.plist" becomes "ui/sheet.png",
// while "a.b/sheet" has its dot in the folder name and becomes "a.b/sheet.png".
std::string pngBeside(const std::string& plist) {
    const std::string::size_type dot = plist.rfind('.');
    const std::string::size_type slash = plist.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}
}

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
    // Stays true after a purge, so a cache created later doesn't register the hooks a second time.
    // The hooks read g_frameCache when they run, which lets them serve the new instance or find
    // none.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        CCDirector::addCachePurger([] {
            if (g_frameCache) g_frameCache->removeUnusedSpriteFrames();
        });
        CCDirector::addShutdownHook([] { CCSpriteFrameCache::purgeSharedSpriteFrameCache(); });
    }
    if (!g_frameCache) g_frameCache = new CCSpriteFrameCache();
    return g_frameCache;
}

// Drops the shared reference and nulls the pointer; the next sharedSpriteFrameCache() call then
// starts with an empty cache. An instance that someone else has retained lives on until they
// release it.
void CCSpriteFrameCache::purgeSharedSpriteFrameCache() { CC_SAFE_RELEASE_NULL(g_frameCache); }

CCSpriteFrameCache::~CCSpriteFrameCache() { removeSpriteFrames(); }

std::string CCSpriteFrameCache::fullPath(const char* plist) const {
    return plist ? CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(plist) : std::string();
}

// Compares the path exactly as it was passed to the plist-only load. Another spelling of the same
// file doesn't match, and the overloads that take a texture don't record the sheet.
bool CCSpriteFrameCache::isSheetLoaded(const char* plist) const {
    return plist && m_loadedFiles.count(plist) > 0;
}

void CCSpriteFrameCache::addSpriteFramesWithDictionary(const CCPlistValue& dictionary, CCTexture2D* texture) {
    const CCPlistValue* frames = dictionary.find("frames");
    if (!frames || frames->type != CCPlistValue::kDict) return;
    // A format that is no number reads as 0, as it always has; one beyond the int range is refused.
    int32_t format = 0;
    if (const CCPlistValue* meta = dictionary.find("metadata")) {
        const std::string text = meta->textFor("format", "0");
        const char* end = nullptr;
        // The -1 marks a number that was begun but couldn't be stored, and the range check below
        // then refuses it.
        if (!ParseInt32(text.c_str(), format, &end)) format = end == text.c_str() ? 0 : -1;
    }
    if (format < 0 || format > 2) {
        CCLog("WARNING: format %d is not supported for CCSpriteFrameCache addSpriteFramesWithDictionary", format);
        return;
    }
    for (size_t i = 0; i < frames->keys.size() && i < frames->values.size(); ++i) {
        const std::string& name = frames->keys[i];
        const CCPlistValue& f = frames->values[i];
        // Skipping known names also protects ownership: the assignment at the end of the loop
        // overwrites the slot without releasing what was there, so it must only ever meet a new
        // name.
        if (f.type != CCPlistValue::kDict || m_frames.count(name)) continue;

        CCSpriteFrame* frame = new CCSpriteFrame();
        // Format 0 keeps each number under its own key. Formats 1 and 2 pack them into strings for
        // the CCNS parsers, and rotation is honoured in format 2 alone, for the exact text "true".
        if (format == 0) {
            const float w = floatFor(f, "width"), h = floatFor(f, "height");
            const float ow = std::abs(floatFor(f, "originalWidth")), oh = std::abs(floatFor(f, "originalHeight"));
            frame->initWithTexture(texture, CCRect(floatFor(f, "x"), floatFor(f, "y"), w, h), false,
                                   CCPoint(floatFor(f, "offsetX"), floatFor(f, "offsetY")), CCSize(ow, oh));
        } else {
            const CCRect rect = CCRectFromString(f.textFor("frame").c_str());
            const bool rotated = format == 2 && f.textFor("rotated") == "true";
            const CCPoint offset = CCPointFromString(f.textFor("offset").c_str());
            const CCSize source = CCSizeFromString(f.textFor("sourceSize").c_str());
            frame->initWithTexture(texture, rect, rotated, offset, source);
        }
        m_frames[name] = frame;  // the cache keeps the new frame's reference
    }
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* pszPlist) {
    if (!pszPlist || m_loadedFiles.count(pszPlist)) return;
    // The resolved path is used for reading and for finding the texture, but m_loadedFiles is
    // keyed by the caller's own string.
    const std::string path = fullPath(pszPlist);
    CCPlistValue root;
    if (!CCReadPlistFile(path.c_str(), &root)) {
        CCLog("CCSpriteFrameCache: Couldn't read %s", pszPlist);
        return;
    }
    std::string texturePath;
    if (const CCPlistValue* meta = root.find("metadata")) {
        const std::string name = meta->textFor("textureFileName");
        if (!name.empty()) texturePath = CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(name.c_str(), path.c_str());
    }
    if (texturePath.empty()) texturePath = pngBeside(path);

    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
    if (!texture) {
        CCLog("CCSpriteFrameCache: Couldn't load texture %s", texturePath.c_str());
        return;
    }
    addSpriteFramesWithDictionary(root, texture);
    // Reached only once the plist was read and the texture loaded, so a failed attempt isn't
    // remembered and the same call can be tried again.
    m_loadedFiles.insert(pszPlist);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName) {
    // The name goes to the texture cache as given; it isn't resolved beside the plist as the
    // metadata's name is.
    CCTexture2D* texture = textureFileName ? CCTextureCache::sharedTextureCache()->addImage(textureFileName) : nullptr;
    if (!texture) {
        CCLog("CCSpriteFrameCache: couldn't load texture file. File not found %s", textureFileName ? textureFileName : "");
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* pszPlist, CCTexture2D* pobTexture) {
    if (!pszPlist || !pobTexture) return;
    CCPlistValue root;
    if (!CCReadPlistFile(fullPath(pszPlist).c_str(), &root)) {
        CCLog("CCSpriteFrameCache: Couldn't read %s", pszPlist);
        return;
    }
    addSpriteFramesWithDictionary(root, pobTexture);
}

// Unlike a sheet load, this replaces a frame already stored under the name.
void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* pobFrame, const char* pszFrameName) {
    if (!pobFrame || !pszFrameName) return;
    // Retain comes before the release below. If the same frame is added again and only the cache
    // holds it, its count goes 1, 2, 1; the other order would destroy it first.
    pobFrame->retain();
    auto it = m_frames.find(pszFrameName);
    if (it != m_frames.end()) {
        it->second->release();
        it->second = pobFrame;
    } else {
        m_frames[pszFrameName] = pobFrame;
    }
}

// The pointer is borrowed: no reference is added for the caller, who must retain the frame to keep
// it past a removal or purge.
CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* pszName) {
    if (!pszName) return nullptr;
    auto it = m_frames.find(pszName);
    if (it == m_frames.end()) {
        CCLog("CCSpriteFrameCache: Frame '%s' not found", pszName);
        return nullptr;
    }
    return it->second;
}

void CCSpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, CCSpriteFrame*> frames;
    // The entries move to a local map first, so anything that runs during the releases finds the
    // cache already empty and not half released.
    frames.swap(m_frames);
    for (auto& entry : frames) entry.second->release();
    m_loadedFiles.clear();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames() {
    bool removed = false;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the frame.
        if (it->second->retainCount() == 1) {
            CCLog("CCSpriteFrameCache: removing unused frame: %s", it->first.c_str());
            it->second->release();
            // erase gives the next valid iterator, which is why ++it stands only in the other
            // branch.
            it = m_frames.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    // A sheet may now be partly gone: let it be read again.
    if (removed) m_loadedFiles.clear();
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* pszName) {
    if (!pszName) return;
    auto it = m_frames.find(pszName);
    if (it != m_frames.end()) {
        it->second->release();
        m_frames.erase(it);
    }
    // Frames don't record which sheet they came from, so every sheet is forgotten, even when the
    // name wasn't found. Reloading a sheet then fills in just the missing names.
    m_loadedFiles.clear();
}

// The plist is read again to learn its frame names. If that fails the frames stay cached, but the
// sheet is still forgotten. Frames are matched by name alone, so one put under a listed name by
// addSpriteFrame goes too.
void CCSpriteFrameCache::removeSpriteFramesFromFile(const char* plist) {
    if (!plist) return;
    CCPlistValue root;
    if (CCReadPlistFile(fullPath(plist).c_str(), &root)) {
        if (const CCPlistValue* frames = root.find("frames")) {
            for (const std::string& name : frames->keys) {
                auto it = m_frames.find(name);
                if (it == m_frames.end()) continue;
                it->second->release();
                m_frames.erase(it);
            }
        }
    }
    m_loadedFiles.erase(plist);
}

// Matches by pointer, so frames go whatever sheet or call they came from, as long as they use this
// very texture object.
void CCSpriteFrameCache::removeSpriteFramesFromTexture(CCTexture2D* texture) {
    if (!texture) return;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        if (it->second->getTexture() == texture) {
            it->second->release();
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
}

NS_CC_END
