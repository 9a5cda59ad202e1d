/*
 * Checks menu items built from picture files: the size they take, which of their pictures is
 * visible in each state, and what a missing file does. The last test follows a touch from the
 * harness through a menu to the target's callback, then looks at the draw records to see which
 * picture was really drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/cocos2d.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;

namespace {

// A callback target that keeps each sender, so a test can tell how often it was called and by
// which item.
class Clicks : public CCObject {
public:
    void onClick(CCObject* sender) { senders.push_back(sender); }
    std::vector<CCObject*> senders;
};

struct MenuImage : ::testing::Test {
    testsupport::EngineHarness engine;
    // Declared after the engine, so it is made after it and destroyed before it.
    testsupport::EngineFiles files;
};

TEST_F(MenuImage, ImageItemTakesTheNormalPicturesSizeAndSwapsPictures) {
    CCMenuItemImage* item = CCMenuItemImage::create("game_setting_close.png", "player_head_bg.png",
                                                    "player_head_default.png");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getContentSize(), CCSize(64, 64));
    // The getters give plain nodes; the casts show that the pictures are sprites.
    CCSprite* normal = dynamic_cast<CCSprite*>(item->getNormalImage());
    CCSprite* selected = dynamic_cast<CCSprite*>(item->getSelectedImage());
    CCSprite* disabled = dynamic_cast<CCSprite*>(item->getDisabledImage());
    ASSERT_TRUE(normal && selected && disabled);
    // The selected picture keeps its own larger size while the item stays at the normal one's 64 x
    // 64.
    EXPECT_EQ(selected->getContentSize(), CCSize(110, 110));
    item->selected();
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());
    item->unselected();
    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());

    // Without a selected picture the normal one stays when selected.
    CCMenuItemImage* single = CCMenuItemImage::create("game_setting_close.png", nullptr);
    ASSERT_TRUE(single);
    single->selected();
    EXPECT_TRUE(single->getNormalImage()->isVisible());
    EXPECT_EQ(single->getSelectedImage(), nullptr);
}

TEST_F(MenuImage, MissingPictureGivesNoItem) {
    EXPECT_EQ(CCMenuItemImage::create("no_such_picture.png", "game_setting_close.png"), nullptr);
    // One missing picture is enough to refuse the item, even when the normal one loads.
    EXPECT_EQ(CCMenuItemImage::create("game_setting_close.png", "no_such_picture.png"), nullptr);
    // Without any file names there is nothing to miss, so an item without pictures is made.
    EXPECT_TRUE(CCMenuItemImage::create());
}

TEST_F(MenuImage, TappingAPictureItemInAMenuActivatesIt) {
    Clicks clicks;
    CCMenuItemImage* item = CCMenuItemImage::create("game_setting_close.png", "player_head_bg.png", &clicks,
                                                    menu_selector(Clicks::onClick));
    ASSERT_TRUE(item);
    item->setPosition(CCPoint(100, 100));  // around (612, 484) on the screen
    CCMenu* menu = CCMenu::createWithItem(item);
    engine.runNode(menu);

    // The menu's origin is the screen centre (512, 384), so the item at (100, 100) is centred on
    // (612, 484).
    int id = engine.touchBegan(612, 484);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    engine.touchEnded(id, 612, 484);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    ASSERT_EQ(clicks.senders.size(), 1u);
    EXPECT_EQ(clicks.senders[0], item);

    // Half of 64 is 32, so the right edge is at x 644 and this tap at 645 misses by one.
    engine.tap(612 + 33, 484);  // just outside its 64 x 64
    EXPECT_EQ(clicks.senders.size(), 1u);

    // The pictures are drawn through the renderer; the selected one only while selected.
    engine.step(0);
    bool normalDrawn = false, selectedDrawn = false;
    for (const CCDrawRecord& r : engine.drawn()) {
        if (r.node == item->getNormalImage()) normalDrawn = true;
        if (r.node == item->getSelectedImage()) selectedDrawn = true;
    }
    EXPECT_TRUE(normalDrawn);
    EXPECT_FALSE(selectedDrawn);
}

} // namespace
