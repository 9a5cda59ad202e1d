// The plist reader and, over what it reads, the sprite-sheet reader: frames, their geometry texts
// and the format number, from a sheet file as a download may leave it.
#include <string>

#include "engine/files/CCFileUtils.h"
#include "engine/sax/CCPlistReader.h"
#include "engine/sprites/CCSpriteFrameCache.h"
#include "engine/textures/CCTexture2D.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/EngineFiles.h"

USING_NS_CC;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static testsupport::EngineFiles* files = new testsupport::EngineFiles();
    static CCTexture2D* texture = [] {
        CCTexture2D* t = new CCTexture2D();
        t->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, 4, 4, CCSize(4, 4));
        return t;
    }();
    static int serial = 0;

    CCPlistValue root;
    if (!CCReadPlistData(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size), &root)) return 0;
    root.textFor("frames");
    // A fresh name each time: the cache reads a sheet once.
    const std::string path = files->writableFile("sheet" + std::to_string(serial++ % 4) + ".plist");
    fuzz::WriteFile(path, std::string(reinterpret_cast<const char*>(data), size));
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->removeSpriteFrames();
    cache->removeSpriteFramesFromFile(path.c_str());
    cache->addSpriteFramesWithFile(path.c_str(), texture);
    cache->removeSpriteFrames();
    return 0;
}
