/*
 * Builds connecting overlays and checks their pictures, layout, spinning logo and place in the
 * order of touches. The parts are found from outside, by the frame or texture that a child sprite
 * shows. Creation is tested with good and bad input, including what a refused overlay leaves in
 * memory. The last tests put the overlay among menus and another overlay and use tap probes to see
 * who gets a touch, which depends on priority first and on the order of registration among equals.
 */
#include <gtest/gtest.h>

#include "tests/ui/OverlayFixture.h"
#include "tests/support/DataFolders.h"
#include "ui/animation/AnimateSaxDelegator.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/overlay/CCMenuEXT.h"
#include "ui/overlay/CTipLayer.h"

USING_NS_CC;

namespace {

// The sprite showing the named frame, among the layer's children.
CCSprite* spriteShowing(CCNode* layer, const char* frameName) {
    // The lookup does not load anything, so a null result means either that the frame is not in
    // the cache or that no child shows it.
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    if (!frame) return nullptr;
    for (CCSprite* s : testsupport::EngineHarness::findAllByType<CCSprite>(layer)) {
        if (s->isFrameDisplayed(frame)) return s;
    }
    return nullptr;
}

// Finds a sprite by comparing texture pointers, so the overlay must already have loaded the file
// under this key. Sprites that share a texture cannot be told apart; the first one found is
// returned.
CCSprite* spriteOf(CCNode* layer, const char* file) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->textureForKey(file);
    if (!texture) return nullptr;
    for (CCSprite* s : testsupport::EngineHarness::findAllByType<CCSprite>(layer)) {
        if (s->getTexture() == texture) return s;
    }
    return nullptr;
}

TEST_F(OverlayTest, TheConnectingOverlayShowsTheTipOfItsMode) {
    struct Case {
        int mode;
        const char* tip;
    };
    for (const Case& c : {Case{1, "tip_serverconnect.png"}, Case{2, "tip_serverconnect.png"},
                          Case{3, "tip_loading.png"}}) {
        SCOPED_TRACE(c.mode);
        CTipLayer* layer = CTipLayer::create(c.mode, 1, 0);
        ASSERT_NE(layer, nullptr);
        CCSprite* tip = spriteShowing(layer, c.tip);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getPosition(), ccp(512, 150));
    }
    EXPECT_TRUE(AnimateSaxDelegator::IsFileLoaded("tip_ani.xml"));
}

TEST_F(OverlayTest, TheConnectingOverlayRefusesAnUnknownModeOrAMissingBackground) {
    // 0 and 4 lie just outside the accepted modes 1 to 3.
    EXPECT_EQ(CTipLayer::create(0, 1, 0), nullptr);
    EXPECT_EQ(CTipLayer::create(4, 1, 0), nullptr);

    testsupport::DataFolders empty;  // a bundle without pictures
    // Both caches are emptied so that pictures loaded earlier cannot stand in for the absent ones.
    // The mode below is a valid one, so it cannot be the reason for the refusal.
    CCTextureCache::purgeSharedTextureCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    EXPECT_EQ(CTipLayer::create(1, 1, 0), nullptr);
}

TEST_F(OverlayTest, AFailedConnectingOverlayLeavesNoSpinningLogoBehind) {
    // The logo back is built and set spinning before the mode is found wrong.
    EXPECT_EQ(CTipLayer::create(4, 1, 0), nullptr);
    h.step(0);  // drains the autorelease pool
    CCTexture2D* back = CCTextureCache::sharedTextureCache()->textureForKey("zorvan_load_logo_back.png");
    // The texture being in the cache shows that the logo was loaded before the mode was refused;
    // otherwise the count below would prove nothing.
    ASSERT_NE(back, nullptr);
    // A running action holds a reference to its target, so a spin that was not stopped would keep
    // the sprite, and with it the texture, alive after the pool is drained.
    EXPECT_EQ(back->retainCount(), 1u);  // the cache's own reference: no sprite kept it
}

TEST_F(OverlayTest, TheConnectingOverlayTilesItsBackgroundOverTheScreen) {
    // The scales are set before creation, and to different values, so the 0.5 found below shows
    // which of them the background uses.
    CGlobalData::GetInstance()->SetScales(0.5f, 0.75f);
    CTipLayer* layer = CTipLayer::create(1, 0, 0);
    ASSERT_NE(layer, nullptr);
    CCSprite* background = spriteOf(layer, "public_asset_public_bg.png");
    ASSERT_NE(background, nullptr);
    // At scale 0.5 this rectangle covers 1024 x 768 points. Where it is larger than the picture,
    // the repeat mode fills the rest with copies.
    EXPECT_TRUE(background->getTextureRect().equals(CCRect(0, 0, 2048, 1536)));
    EXPECT_FLOAT_EQ(background->getScale(), 0.5f);
    EXPECT_EQ(background->getAnchorPoint(), ccp(0, 0));
    EXPECT_EQ(background->getTexture()->getTexParams().wrapS, static_cast<GLuint>(GL_REPEAT));
    EXPECT_EQ(background->getTexture()->getTexParams().wrapT, static_cast<GLuint>(GL_REPEAT));

    CCSprite* band = spriteOf(layer, "tip_text_bk.png");
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->getTextureRect().size.width, 2048);
    // The band is not repeated from top to bottom, unlike the background.
    EXPECT_EQ(band->getTexture()->getTexParams().wrapT, static_cast<GLuint>(GL_CLAMP_TO_EDGE));
    EXPECT_EQ(band->getPosition(), ccp(512, 75));

    CCSprite* glow = spriteOf(layer, "public_asset_bright_bg.png");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getColor(), ccc3(79, 202, 242));
}

TEST_F(OverlayTest, OnlyASpinningOverlayTurnsItsLogoBack) {
    for (int spin : {0, 1}) {
        SCOPED_TRACE(spin);
        CTipLayer* layer = CTipLayer::create(3, spin, 0);
        ASSERT_NE(layer, nullptr);
        h.runNode(layer);
        CCSprite* back = spriteOf(layer, "zorvan_load_logo_back.png");
        ASSERT_NE(back, nullptr);
        // The logo back sits 25 points left of the screen's centre and 39.5 above it.
        EXPECT_EQ(back->getPosition(), ccp(512 - 25, 384 + 39.5f));
        h.step(0.25f, 2);  // the first step starts the action
        // Only the second step turns the logo, so 0.25 s makes half a turn. Without spin the angle
        // stays at 0.
        EXPECT_NEAR(back->getRotation(), spin ? 180 : 0, 0.5);
    }
}

TEST_F(OverlayTest, TheConnectingOverlayIsAskedBeforeABusyOverlay) {
    TapProbe between;
    CCLayer* page = CCLayer::create();
    // -170 lies between the priorities of the two overlays, so this one item shows the place of
    // both.
    page->addChild(CCMenuEXT::create(item(between, 300, 300), -170));
    h.runNode(page);

    // -170 is asked before the busy overlay at -150 ...
    page->addChild(CCLoadingShadowLayer::create(), 11, 3344);
    h.tap(300, 300);
    EXPECT_EQ(between.taps, 1);

    // ... and after the connecting overlay at -180.
    CTipLayer* connecting = CTipLayer::create(1, 1, 0);
    page->addChild(connecting, 12, 3345);
    h.tap(300, 300);
    EXPECT_EQ(between.taps, 1);
    // With the connecting overlay gone, its touch registration must be gone too: the item is
    // reached again while the busy overlay stays on the page.
    page->removeChildByTag(3345, true);
    h.tap(300, 300);
    EXPECT_EQ(between.taps, 2);
}

TEST_F(OverlayTest, ALoweredConnectingOverlayStillBlocksWhatRegisteredBeforeIt) {
    TapProbe before, after;
    CCLayer* scene = CCLayer::create();
    scene->addChild(button(before, 200, 200));
    h.runNode(scene);
    CTipLayer* loading = CTipLayer::create(3, 1, 0);
    // Lowered before it is added to the running scene, so the overlay enters with the new
    // priority.
    loading->setTouchPriority(-128);
    scene->addChild(loading);
    scene->addChild(button(after, 600, 200));

    h.tap(200, 200);
    h.tap(600, 200);
    // The overlay is asked before this older button and swallows the tap.
    EXPECT_EQ(before.taps, 0);
    EXPECT_EQ(after.taps, 1);  // registered later at the same priority: asked first
}

} // namespace
