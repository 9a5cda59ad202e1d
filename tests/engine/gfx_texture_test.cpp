/*
 * Loads small pictures through the engine's shared texture cache and checks what comes back:
 * sizes, pixel bytes, filters, wraps and which entries survive a clean-up. Textures are reached
 * mostly by file name through the cache, while one test fills a texture from raw bytes. The counts
 * of cached textures hold because a test starts with an empty cache, so a texture left over from
 * elsewhere would break them. The later tests turn on reference counts: an entry goes when the
 * cache is its sole holder, and stays when a sprite or the test has retained it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;

namespace {

struct GfxTexture : ::testing::Test {
    testsupport::EngineHarness engine;
    testsupport::EngineFiles files;
    CCTextureCache* cache() { return CCTextureCache::sharedTextureCache(); }
};

// Both filters are fixed at linear so that the wraps are the one thing that differs between the
// cases below.
ccTexParams params(GLuint wrapS, GLuint wrapT) { return ccTexParams{GL_LINEAR, GL_LINEAR, wrapS, wrapT}; }

} // namespace

TEST_F(GfxTexture, LoadsAPictureOnceAndKeepsItsPixels) {
    CCTexture2D* t = cache()->addImage("player_head_bg.png");
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(110u, t->getPixelsWide());
    EXPECT_EQ(110u, t->getPixelsHigh());
    EXPECT_FLOAT_EQ(110, t->getContentSize().width);
    // Four bytes a pixel: 110 * 110 * 4 = 48400 bytes.
    EXPECT_EQ(110u * 110u * 4u, t->getPixels().size());
    EXPECT_EQ(kCCTexture2DPixelFormat_RGBA8888, t->getPixelFormat());
    // The same picture, by relative or full path, is the same texture.
    EXPECT_EQ(t, cache()->addImage("player_head_bg.png"));
    std::string full = CCFileUtils::sharedFileUtils()->fullPathFromRelativePath("player_head_bg.png");
    EXPECT_EQ(t, cache()->addImage(full.c_str()));
    EXPECT_EQ(t, cache()->textureForKey("player_head_bg.png"));
    EXPECT_EQ(1u, cache()->count());
    // Defaults: linear filters, clamped wraps.
    EXPECT_EQ(static_cast<GLuint>(GL_LINEAR), t->getTexParams().minFilter);
    EXPECT_EQ(static_cast<GLuint>(GL_CLAMP_TO_EDGE), t->getTexParams().wrapS);
}

TEST_F(GfxTexture, MissingPictureGivesNullAndAlertsOnlyWithPopupNotify) {
    EXPECT_EQ(nullptr, cache()->addImage("no_such_picture.png"));
    // An assert, not an expect, because the next line reads element 0.
    ASSERT_EQ(1u, CCMessageBoxHistory().size());
    EXPECT_NE(std::string::npos, CCMessageBoxHistory()[0].message.find("no_such_picture.png"));

    // Emptied here so that the check below speaks for the quiet attempts alone.
    CCMessageBoxClearHistory();
    CCFileUtils::sharedFileUtils()->setPopupNotify(false);
    EXPECT_EQ(nullptr, cache()->addImage("no_such_picture.png"));
    EXPECT_EQ(nullptr, CCSprite::create("no_such_picture.png"));
    EXPECT_TRUE(CCMessageBoxHistory().empty());
    // A failed load must leave no entry behind, not even a null one under that name.
    EXPECT_EQ(0u, cache()->count());
    EXPECT_EQ(nullptr, cache()->textureForKey("no_such_picture.png"));
}

TEST_F(GfxTexture, RawPixelsKeepTheirSizes) {
    std::vector<unsigned char> px(8 * 4 * 4, 0x7f);
    CCTexture2D* t = new CCTexture2D();
    // The picture is 8 x 4 pixels but just 6 x 3 of it is content, so the content's right edge
    // lies at 6 / 8 = 0.75 in texture coordinates.
    ASSERT_TRUE(t->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, 8, 4, CCSize(6, 3)));
    EXPECT_EQ(8u, t->getPixelsWide());
    EXPECT_FLOAT_EQ(6, t->getContentSize().width);
    EXPECT_FLOAT_EQ(0.75f, t->getMaxS());
    EXPECT_EQ(px, t->getPixels());
    // An A8 picture stores one byte a pixel.
    ASSERT_TRUE(t->initWithData(nullptr, kCCTexture2DPixelFormat_A8, 4, 4, CCSize(4, 4)));
    // 4 * 4 * 1 = 16 bytes, and they exist although no source data was given.
    EXPECT_EQ(16u, t->getPixels().size());
    EXPECT_FALSE(t->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, 0, 4, CCSize(0, 4)));
    // Null data was accepted above, so it is the width of 8192 that gets this one refused.
    EXPECT_FALSE(t->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, 8192, 4, CCSize(8192, 4)));
    t->release();
}

TEST_F(GfxTexture, RepeatNeedsAPowerOfTwoAlongTheRepeatedAxis) {
    CCTexture2D* square = cache()->addImage("bg9grid_2_8.png");  // 32 x 32
    CCTexture2D* bar = cache()->addImage("lord_gold_bk_m.png");  // 16 x 36
    CCTexture2D* odd = cache()->addImage("player_head_bg.png");  // 110 x 110
    ASSERT_TRUE(square && bar && odd);

    // A repeating or mirrored wrap is accepted when the size along its own axis is a power of two.
    // The bar is 16 wide and 36 high, so it may repeat along S but not along T; 110 is no power of
    // two, so the odd picture takes clamping alone.
    struct Case {
        CCTexture2D* texture;
        GLuint wrapS, wrapT;
        bool accepted;
    } cases[] = {
        {square, GL_REPEAT, GL_REPEAT, true},
        {bar, GL_REPEAT, GL_CLAMP_TO_EDGE, true},
        {bar, GL_CLAMP_TO_EDGE, GL_REPEAT, false},
        {bar, GL_REPEAT, GL_REPEAT, false},
        {odd, GL_REPEAT, GL_CLAMP_TO_EDGE, false},
        {odd, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT, false},
        {odd, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture->description());
        // A copy, taken anew for each case, because a refused call must leave the previous wraps
        // in place. The bar's second case is refused, for example, and must still show the repeat
        // and clamp set by its first.
        ccTexParams before = c.texture->getTexParams();
        ccTexParams p = params(c.wrapS, c.wrapT);
        EXPECT_EQ(c.accepted, c.texture->setTexParameters(&p));
        const ccTexParams& now = c.texture->getTexParams();
        EXPECT_EQ(c.accepted ? c.wrapS : before.wrapS, now.wrapS);
        EXPECT_EQ(c.accepted ? c.wrapT : before.wrapT, now.wrapT);
    }
    EXPECT_TRUE(engine.logged("Cocos2d: GL_CLAMP_TO_EDGE should be used in NPOT dimensions (texture " +
                              std::to_string(odd->getName()) + ": 110 x 110)"));

    // The filters can be switched on a texture that is not a power of two; the limit tested above
    // concerns wraps.
    odd->setAliasTexParameters();
    EXPECT_EQ(static_cast<GLuint>(GL_NEAREST), odd->getTexParams().minFilter);
    EXPECT_EQ(static_cast<GLuint>(GL_NEAREST), odd->getTexParams().magFilter);
    odd->setAntiAliasTexParameters();
    EXPECT_EQ(static_cast<GLuint>(GL_LINEAR), odd->getTexParams().magFilter);
}

TEST_F(GfxTexture, CacheRemovalKeepsTexturesOthersHold) {
    CCTexture2D* held = cache()->addImage("player_head_bg.png");
    CCTexture2D* loose = cache()->addImage("bg9grid_2_8.png");
    ASSERT_TRUE(held && loose);
    // Now the texture has two holders, the cache and this test, while the other picture has just
    // the cache.
    held->retain();
    cache()->removeUnusedTextures();
    EXPECT_EQ(held, cache()->textureForKey("player_head_bg.png"));
    EXPECT_EQ(nullptr, cache()->textureForKey("bg9grid_2_8.png"));

    // One texture is left: 48400 bytes / 1024 = 47.3, printed as 47 KB, and 47.3 / 1024 = 0.046,
    // printed as 0.05 MB.
    cache()->dumpCachedTextureInfo();
    EXPECT_TRUE(engine.logged("Cocos2d: CCTextureCache dumpDebugInfo: 1 textures, for 47 KB (0.05 MB)"));

    // Removal by pointer takes the entry out even though somebody else still holds the texture;
    // the cache gives up its own reference and no more.
    cache()->removeTexture(held);
    EXPECT_EQ(nullptr, cache()->textureForKey("player_head_bg.png"));
    EXPECT_EQ(1u, held->retainCount());  // the sprite's own reference is intact
    held->release();

    ASSERT_NE(nullptr, cache()->addImage("lord_gold_bk_m.png"));
    cache()->removeTextureForKey("lord_gold_bk_m.png");
    EXPECT_EQ(0u, cache()->count());
    cache()->addImage("lord_gold_bk_m.png");
    cache()->addImage("bg9grid_2_8.png");
    cache()->removeAllTextures();
    EXPECT_EQ(0u, cache()->count());
}

TEST_F(GfxTexture, PurgingCachedDataDropsUnusedTextures) {
    CCSprite* sprite = CCSprite::create("player_head_bg.png");
    ASSERT_NE(nullptr, sprite);
    // Keeps the sprite, and through it the picture, alive across the purge. Without a holder
    // besides the cache, both pictures would be dropped.
    sprite->retain();
    cache()->addImage("bg9grid_2_8.png");
    engine.director()->purgeCachedData();
    EXPECT_NE(nullptr, cache()->textureForKey("player_head_bg.png"));
    EXPECT_EQ(nullptr, cache()->textureForKey("bg9grid_2_8.png"));
    sprite->release();
}
