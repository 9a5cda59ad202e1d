/*
 * Checks menu items without a menu around them, by calling selected(), unselected(), setEnabled()
 * and activate() directly. The plain item shows when the target is called, the sprite item which
 * image is visible in each state, and the label item how it zooms and changes colour. Zooming is
 * an action, so that test runs the item in a scene and steps the engine to move it along.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;

namespace {

// Collects the senders, which gives both the number of calls and the item that made them.
class Clicks : public CCObject {
public:
    void onClick(CCObject* sender) { senders.push_back(sender); }
    std::vector<CCObject*> senders;
};

// A bare node with a size is enough as an image, since only visibility and layout are checked. It
// is autoreleased, so the item that takes it as a child keeps it alive.
CCNodeRGBA* image(float w, float h) {
    CCNodeRGBA* n = new CCNodeRGBA();
    n->init();
    n->autorelease();
    n->setContentSize(CCSize(w, h));
    return n;
}

TEST(MenuItem, ActivateCallsTheTargetOnlyWhenEnabledAndTheStatesFollow) {
    testsupport::EngineHarness engine;
    Clicks clicks;
    CCMenuItem* item = CCMenuItem::create(&clicks, menu_selector(Clicks::onClick));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isSelected());
    item->selected();
    EXPECT_TRUE(item->isSelected());
    item->unselected();
    EXPECT_FALSE(item->isSelected());

    // The item is not selected at this point: activation depends on being enabled, not on being
    // selected.
    item->activate();
    ASSERT_EQ(clicks.senders.size(), 1u);
    EXPECT_EQ(clicks.senders[0], item);
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(clicks.senders.size(), 1u);

    // The rectangle is in the parent's space, around the anchor.
    item->setContentSize(CCSize(40, 20));
    item->setPosition(CCPoint(100, 50));
    // The anchor is the middle, so the corner is (100 - 20, 50 - 10) = (80, 40).
    EXPECT_TRUE(item->rect().equals(CCRect(80, 40, 40, 20)));
    CCMenuItem::create()->activate();  // no target: nothing happens
}

TEST(MenuItem, SpriteItemShowsTheImageOfItsState) {
    testsupport::EngineHarness engine;
    struct Case {
        bool withSelected, withDisabled;
    };
    for (Case c : {Case{true, true}, Case{false, false}, Case{true, false}, Case{false, true}}) {
        // The trace shows the two flags as digits: "10" is a selected image without a disabled
        // one.
        SCOPED_TRACE(std::to_string(c.withSelected) + std::to_string(c.withDisabled));
        CCNode* normal = image(60, 30);
        CCNode* selected = c.withSelected ? image(60, 30) : nullptr;
        CCNode* disabled = c.withDisabled ? image(60, 30) : nullptr;
        CCMenuItemSprite* item = CCMenuItemSprite::create(normal, selected, disabled);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->getContentSize(), CCSize(60, 30));
        // With a zero anchor the image starts at the item's lower left corner and covers exactly
        // its area.
        EXPECT_EQ(normal->getAnchorPoint(), CCPointZero);
        EXPECT_EQ(normal->getParent(), item);

        EXPECT_TRUE(normal->isVisible());
        item->selected();
        // The normal image is hidden only if there is another to show in its place; otherwise the
        // item would vanish.
        EXPECT_EQ(normal->isVisible(), !c.withSelected);
        if (selected) { EXPECT_TRUE(selected->isVisible()); }
        item->unselected();
        EXPECT_TRUE(normal->isVisible());
        if (selected) { EXPECT_FALSE(selected->isVisible()); }

        item->setEnabled(false);
        EXPECT_EQ(normal->isVisible(), !c.withDisabled);
        if (disabled) { EXPECT_TRUE(disabled->isVisible()); }
        if (selected) { EXPECT_FALSE(selected->isVisible()); }
        item->setEnabled(true);
        EXPECT_TRUE(normal->isVisible());
        if (disabled) { EXPECT_FALSE(disabled->isVisible()); }
    }
}

TEST(MenuItem, LabelItemZoomsWhenSelectedAndGreysWhenDisabled) {
    testsupport::EngineHarness engine;
    Clicks clicks;
    CCLabelTTF* label = CCLabelTTF::create("Exit", "Arial", 35);
    label->setColor(ccc3(10, 200, 30));
    CCMenuItemLabel* item = CCMenuItemLabel::create(label, &clicks, menu_selector(Clicks::onClick));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    // Actions advance only on a running node.
    engine.runNode(item);

    item->selected();
    CCAction* zoom = item->getActionByTag(static_cast<int>(kCCZoomActionTag));
    ASSERT_TRUE(zoom);
    // The first step of a cocos2d interval action only starts its clock; the second one, of 0.2
    // seconds, carries the zoom to its end.
    engine.step(0.05f);
    engine.step(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    item->unselected();
    engine.step(0.05f);
    engine.step(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);

    // Activating mid-zoom puts the scale back at once.
    item->selected();
    // This step starts the zoom but does not finish it, so activate() finds the action still
    // running.
    engine.step(0.05f);
    item->activate();
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
    EXPECT_EQ(clicks.senders.size(), 1u);

    // Lets the zoom back finish first, so that the action count checked below can only come from
    // the selected() call on the disabled item.
    item->unselected();
    engine.step(0.05f);
    engine.step(0.2f);
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), ccc3(126, 126, 126));
    item->selected();  // a disabled label item does not react
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
    item->setEnabled(true);
    // Enabling brings back the colour the label had before it was disabled, not a fixed one.
    EXPECT_EQ(label->getColor(), ccc3(10, 200, 30));

    const float oldWidth = item->getContentSize().width;
    item->setString("Exit the game now");
    EXPECT_STREQ(label->getString(), "Exit the game now");
    // The item's size has to follow its label, since the touch area is computed from it.
    EXPECT_GT(item->getContentSize().width, oldWidth);
}

} // namespace
