/*
 * Checks the sprite frame cache: loading sheets from plists, looking frames up by name, and
 * removing them by sheet, by use or all at once. The cache also remembers which sheets are loaded,
 * so that a repeated add is skipped until the sheet is removed. It is shared, and the tests that
 * count frames rely on starting with an empty one. The geometry text parser and the sheet format
 * check, which loading builds on, are tested directly at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/cocos2d.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;

namespace {

struct GfxFrames : ::testing::Test {
    testsupport::EngineHarness engine;
    testsupport::EngineFiles files;
    CCSpriteFrameCache* frames() { return CCSpriteFrameCache::sharedSpriteFrameCache(); }
};

// The rectangle a sheet's plist gives for a frame.
CCRect plistRect(const char* sheet, const char* frame) {
    // Reads the plist without going through the cache, so the expected rectangle does not come
    // from the code under test. A missing file or frame gives the zero rectangle.
    CCPlistValue root;
    std::string path = CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(sheet);
    if (!CCReadPlistFile(path.c_str(), &root)) return CCRectZero;
    const CCPlistValue* f = root.find("frames") ? root.find("frames")->find(frame) : nullptr;
    return f ? CCRectFromString(f->textFor("frame").c_str()) : CCRectZero;
}

} // namespace

TEST_F(GfxFrames, SheetFramesComeFromTheirPlist) {
    frames()->addSpriteFramesWithFile("poker.plist");
    EXPECT_TRUE(frames()->isSheetLoaded("poker.plist"));
    CCTexture2D* atlas = CCTextureCache::sharedTextureCache()->textureForKey("poker.png");
    ASSERT_NE(nullptr, atlas);
    for (const char* name : {"PokerCard_0.png", "PokerCard_101.png", "PokerCard_110.png", "PokerCard_201.png",
                             "PokerCard_213.png"}) {
        SCOPED_TRACE(name);
        CCSpriteFrame* f = frames()->spriteFrameByName(name);
        ASSERT_NE(nullptr, f);
        CCRect expected = plistRect("poker.plist", name);
        EXPECT_TRUE(f->getRect().equals(expected));
        // The fixed size also guards the comparison above: two zero rectangles would be equal, but
        // would fail here.
        EXPECT_FLOAT_EQ(120, f->getRect().size.width);
        EXPECT_FLOAT_EQ(160, f->getRect().size.height);
        EXPECT_FALSE(f->isRotated());
        EXPECT_TRUE(f->getOffset().equals(CCPointZero));
        EXPECT_TRUE(f->getOriginalSize().equals(CCSize(120, 160)));
        // Every frame of a sheet shares the one cached texture.
        EXPECT_EQ(atlas, f->getTexture());
    }
    // A second add of the same sheet reads nothing new.
    unsigned int count = frames()->count();
    // The count alone would also stay equal if frames were replaced under their old names; it
    // mainly shows that no duplicates appear.
    frames()->addSpriteFramesWithFile("poker.plist");
    EXPECT_EQ(count, frames()->count());
}

TEST_F(GfxFrames, MissingFrameIsNullAndLogged) {
    frames()->addSpriteFramesWithFile("poker.plist");
    EXPECT_EQ(nullptr, frames()->spriteFrameByName("PokerCard_999.png"));
    EXPECT_TRUE(engine.logged("Cocos2d: CCSpriteFrameCache: Frame 'PokerCard_999.png' not found"));
    // The missing name carries through to the sprite factory, which returns null instead of an
    // empty sprite.
    EXPECT_EQ(nullptr, CCSprite::createWithSpriteFrameName("PokerCard_999.png"));
    EXPECT_EQ(nullptr, CCSprite::createWithSpriteFrame(nullptr));
}

TEST_F(GfxFrames, MissingSheetAddsNothing) {
    CCFileUtils::sharedFileUtils()->setPopupNotify(false);
    frames()->addSpriteFramesWithFile("no_such_sheet.plist");
    EXPECT_EQ(0u, frames()->count());
    // A failed load must not mark the sheet as loaded, or a later add would be skipped.
    EXPECT_FALSE(frames()->isSheetLoaded("no_such_sheet.plist"));
}

TEST_F(GfxFrames, FramesCanBeRemovedBySheetUseOrAll) {
    frames()->addSpriteFramesWithFile("poker.plist");
    frames()->addSpriteFramesWithFile("common_ui.plist");
    ASSERT_NE(nullptr, frames()->spriteFrameByName("common_btn_0.png"));

    frames()->removeSpriteFramesFromFile("poker.plist");
    EXPECT_EQ(nullptr, frames()->spriteFrameByName("PokerCard_101.png"));
    EXPECT_NE(nullptr, frames()->spriteFrameByName("common_btn_0.png"));
    // The loaded mark has to go together with the frames; if it stayed, the add below would do
    // nothing.
    EXPECT_FALSE(frames()->isSheetLoaded("poker.plist"));
    // Removed sheets can be added again.
    frames()->addSpriteFramesWithFile("poker.plist");
    EXPECT_NE(nullptr, frames()->spriteFrameByName("PokerCard_101.png"));

    // A frame a sprite's display frame keeps survives the unused purge.
    CCSpriteFrame* kept = frames()->spriteFrameByName("PokerCard_201.png");
    // This extra reference stands for a user of the frame. The purge drops frames that nobody but
    // the cache holds.
    kept->retain();
    frames()->removeUnusedSpriteFrames();
    EXPECT_EQ(kept, frames()->spriteFrameByName("PokerCard_201.png"));
    // One frame is left of two sheets, so the purge is not limited to the sheet of the kept frame.
    EXPECT_EQ(1u, frames()->count());
    kept->release();

    frames()->removeSpriteFrames();
    EXPECT_EQ(0u, frames()->count());
}

TEST_F(GfxFrames, GeometryTextsParseOrGiveZero) {
    EXPECT_TRUE(CCRectFromString("{{1,2},{3,4}}").equals(CCRect(1, 2, 3, 4)));
    // Spaces around braces and numbers are allowed.
    EXPECT_TRUE(CCRectFromString(" { {1.5, 2} , {3,4} } ").equals(CCRect(1.5f, 2, 3, 4)));
    EXPECT_TRUE(CCPointFromString("{-3,7}").equals(CCPoint(-3, 7)));
    EXPECT_TRUE(CCSizeFromString("{120,160}").equals(CCSize(120, 160)));
    // A text that is wrong anywhere gives the zero rectangle as a whole, never a partly filled
    // one. The last one lacks only its closing brace.
    for (const char* bad : {"", "{1,2}", "{{1,2},{3}}", "junk", "{{1,2},{3,4}"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(CCRectFromString(bad).equals(CCRectZero));
    }
    EXPECT_TRUE(CCPointFromString("{1}").equals(CCPointZero));
}

TEST_F(GfxFrames, SheetFormatOutOfTheIntRangeIsRefused) {
    // atoi wrapped "4294967297" to the supported format 1.
    CCTexture2D* atlas = CCTextureCache::sharedTextureCache()->addImage(
        CCFileUtils::sharedFileUtils()->fullPathFromRelativePath("poker.png").c_str());
    ASSERT_NE(nullptr, atlas);
    // Two of the refused values equal 1 modulo 2^32: 4294967297 is 2^32 + 1, and -4294967295 is
    // -2^32 + 1. Cut to 32 bits, they would pass as format 1. A text without a number, "x", does
    // not stop the sheet from being read.
    struct Case {
        const char* format;
        bool read;
    } cases[] = {{"1", true}, {"4294967297", false}, {"99999999999", false}, {"-4294967295", false}, {"x", true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Clears the frame of the previous case, which would otherwise satisfy the lookup for a
        // refused sheet.
        frames()->removeSpriteFrames();
        const std::string plist = std::string("<plist><dict><key>frames</key><dict><key>f.png</key><dict>"
                                              "<key>frame</key><string>{{0,0},{4,4}}</string>"
                                              "<key>x</key><real>0</real></dict></dict>"
                                              "<key>metadata</key><dict><key>format</key><integer>") +
                                  c.format + "</integer></dict></dict></plist>";
        // A new name for each case keeps the cache from taking the file for a sheet it has already
        // loaded.
        const std::string path = files.writableFile("format" + std::to_string(n++) + ".plist");
        // The temporary stream closes at the end of this statement, so the text is fully written
        // before the cache reads it.
        std::ofstream(path, std::ios::binary) << plist;
        // The texture is passed in, so the plist does not have to name a picture.
        frames()->addSpriteFramesWithFile(path.c_str(), atlas);
        EXPECT_EQ(c.read, frames()->spriteFrameByName("f.png") != nullptr);
    }
}
