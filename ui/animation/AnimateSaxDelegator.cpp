/*
 * Parses an animation XML file through SAX callbacks, then moves the result into the engine's
 * shared caches. The callbacks share one current state: startElement sets it, textHandler gathers
 * text under it, and flushText files that text at the next tag into the plist list or the newest
 * record. LoadFile runs the parse, loads the sheets, builds the animations and notes in the
 * process-wide tables what came from the file. UnloadFile reads those notes to undo the load.
 */
#include "ui/animation/AnimateSaxDelegator.h"

#include <cstdlib>
#include <cstring>

USING_NS_CC;

AnimateSaxDelegator::AnimateSaxDelegator() : m_nState(kStateNone) {}

void AnimateSaxDelegator::startElement(void*, const char* name, const char**) {
    // The gathered text belongs to the element still held in m_nState, so it is filed before the
    // state changes.
    flushText();
    if (!std::strcmp(name, "plist")) {
        m_nState = kStatePlist;
    } else if (!std::strcmp(name, "animation")) {
        m_nState = kStateAnimation;
        m_animations.push_back(AnimationRecord());
    } else if (!std::strcmp(name, "name")) {
        m_nState = kStateName;
    } else if (!std::strcmp(name, "delay")) {
        m_nState = kStateDelay;
    } else if (!std::strcmp(name, "flipX")) {
        m_nState = kStateFlipX;
    } else if (!std::strcmp(name, "flipY")) {
        m_nState = kStateFlipY;
    } else if (!std::strcmp(name, "spriteFrame")) {
        m_nState = kStateSpriteFrame;
    } else {
        m_nState = kStateNone;
    }
}

void AnimateSaxDelegator::endElement(void*, const char*) {
    flushText();
    // The parent's state isn't restored, so the indentation after a closing tag is dropped and
    // never reaches a record.
    m_nState = kStateNone;
}

void AnimateSaxDelegator::textHandler(void*, const char* s, int len) {
    if (m_nState == kStateNone || m_nState == kStateAnimation || len <= 0) return;
    m_text.append(s, static_cast<size_t>(len));
}

void AnimateSaxDelegator::flushText() {
    if (m_text.empty()) return;
    std::string text;
    // Swapping empties m_text on every path below, so text that ends up dropped can't run into the
    // next element's.
    text.swap(m_text);
    if (m_nState == kStatePlist) {
        m_plists.push_back(text);
        return;
    }
    // A name, delay, flip or frame met before the first animation element has no record to go to
    // and is dropped.
    if (m_animations.empty()) return;
    AnimationRecord& record = m_animations.back();
    switch (m_nState) {
    case kStateName: record.name = text; break;
    case kStateDelay: record.delay = std::strtof(text.c_str(), nullptr); break;
    // The match is exact and the text isn't trimmed: "True", "1" or "true" with a space beside it
    // all give false.
    case kStateFlipX: record.flipX = text == "true"; break;
    case kStateFlipY: record.flipY = text == "true"; break;
    case kStateSpriteFrame: record.frameNames.push_back(text); break;
    default: break;
    }
}

AnimationTables& AnimateSaxDelegator::GetTables() {
    // Kept for the life of the process.
    static AnimationTables* tables = new AnimationTables();
    return *tables;
}

void AnimateSaxDelegator::LoadFile(const char* file) {
    if (!file) return;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string path = files->fullPathFromRelativePath(file);

    AnimateSaxDelegator delegator;
    CCSAXParser parser;
    if (!parser.init("UTF-8")) return;
    parser.setDelegator(&delegator);
    parser.parse(path.c_str());

    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    // The sheets go in first, since the frames are looked up by name in the same cache below.
    for (const std::string& plist : delegator.m_plists) {
        frames->addSpriteFramesWithFile(files->fullPathFromRelativeFile(plist.c_str(), path.c_str()).c_str());
    }

    AnimationTables& tables = GetTables();
    std::set<std::string> names;
    for (const AnimationRecord& record : delegator.m_animations) {
        CCArray* animationFrames = CCArray::create();
        for (const std::string& frameName : record.frameNames) {
            // A frame the cache lacks is skipped, so three names with one unknown give an
            // animation of two frames.
            if (CCSpriteFrame* frame = frames->spriteFrameByName(frameName.c_str())) {
                animationFrames->addObject(frame);
            }
        }
        CCAnimation* animation = CCAnimation::createWithSpriteFrames(animationFrames, record.delay);
        if (animation) CCAnimationCache::sharedAnimationCache()->addAnimation(animation, record.name.c_str());
        tables.animationsByName[record.name] = record;
        names.insert(record.name);
    }
    // The key is the caller's own string, not the resolved path, so IsFileLoaded and UnloadFile
    // need the same spelling.
    tables.plistsByFile[file] = delegator.m_plists;
    tables.animationNamesByFile[file] = names;
}

bool AnimateSaxDelegator::IsFileLoaded(const char* file) {
    return file && GetTables().plistsByFile.count(file) != 0;
}

CCAnimate* AnimateSaxDelegator::CreateAnimate(const char* name) {
    if (!name) return nullptr;
    CCAnimation* animation = CCAnimationCache::sharedAnimationCache()->animationByName(name);
    return animation ? CCAnimate::create(animation) : nullptr;
}

CCSequence* AnimateSaxDelegator::CreateAnimationAction(const char* name) {
    CCAnimate* animate = CreateAnimate(name);
    if (!animate) return nullptr;
    bool flipX = false;
    bool flipY = false;
    const AnimationTables& tables = GetTables();
    auto it = tables.animationsByName.find(name);
    if (it != tables.animationsByName.end()) {
        flipX = it->second.flipX;
        flipY = it->second.flipY;
    }
    // Both flips are set even when false, so a sprite left mirrored by an earlier animation is
    // turned back. A cached animation without a record in the tables plays unflipped.
    return CCSequence::create(CCFlipX::create(flipX), CCFlipY::create(flipY), animate, nullptr);
}

void AnimateSaxDelegator::UnloadFile(const char* file) {
    if (!file) return;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    // Resolved as in LoadFile, so each sheet's relative name leads to the path it was loaded
    // under.
    const std::string path = files->fullPathFromRelativePath(file);
    AnimationTables& tables = GetTables();

    auto plists = tables.plistsByFile.find(file);
    if (plists != tables.plistsByFile.end()) {
        CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
        for (const std::string& plist : plists->second) {
            frames->removeSpriteFramesFromFile(files->fullPathFromRelativeFile(plist.c_str(), path.c_str()).c_str());
        }
        tables.plistsByFile.erase(plists);
    }

    auto names = tables.animationNamesByFile.find(file);
    if (names != tables.animationNamesByFile.end()) {
        for (const std::string& name : names->second) {
            CCAnimationCache::sharedAnimationCache()->removeAnimationByName(name.c_str());
            tables.animationsByName.erase(name);
        }
        tables.animationNamesByFile.erase(names);
    }
}
