/*
 * Checks how CCMenu turns touches into selected, unselected and activated calls on its items, and
 * how it shares touches with other delegates by priority. Items, their owner and the catcher
 * layers all append to g_events, so one list shows the order across them. The catcher sits behind
 * the menu: its entry in the list means that the menu let a touch pass. The last test covers the
 * layout of items and needs no touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;

namespace {

// Shared by all the tests here: SetUp empties it, and tests empty it again between their own
// steps.
std::vector<std::string> g_events;

// A menu item that writes what happens to it.
class Item : public CCMenuItem {
public:
    static Item* make(const std::string& name, CCObject* target, SEL_MenuHandler selector) {
        Item* i = new Item();
        i->initWithTarget(target, selector);
        i->autorelease();
        i->name = name;
        i->setContentSize(CCSize(100, 50));
        return i;
    }
    void selected() override {
        // Logged before the base class acts, so the order in the list is the order of the menu's
        // calls.
        g_events.push_back(name + ".selected");
        CCMenuItem::selected();
    }
    void unselected() override {
        g_events.push_back(name + ".unselected");
        CCMenuItem::unselected();
    }
    std::string name;
};

// The menu's owner: the items' target.
class Owner : public CCLayer {
public:
    CREATE_FUNC(Owner)
    void onClick(CCObject* sender) {
        // The cast holds because only Item objects are given this selector.
        g_events.push_back(static_cast<Item*>(sender)->name + ".activated");
        // Takes the menu out of the tree from inside the callback, while the menu is still
        // handling the end of the touch.
        if (removeMenuOnClick) menu->removeFromParentAndCleanup(true);
    }
    CCMenu* menu = nullptr;
    bool removeMenuOnClick = false;
};

// A targeted delegate at a chosen priority that claims every touch it is offered.
class Catcher : public CCLayer {
public:
    static Catcher* make(int priority) {
        Catcher* c = new Catcher();
        c->init();
        c->autorelease();
        // Has to be set before the layer registers, because registerWithTouchDispatcher() reads
        // it.
        c->priority = priority;
        c->setTouchEnabled(true);
        return c;
    }
    void registerWithTouchDispatcher() override {
        // The last argument turns swallowing off, so delegates with a higher number are still
        // asked after this one. Lower numbers are asked first.
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, priority, false);
    }
    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        g_events.push_back("catcher.began");
        return true;
    }
    int priority = 0;
};

// Screen 1024 x 768: the menu's origin is the centre (512, 384). Item a spans x 362..462,
// item b x 562..662, both y 359..409.
class MenuTouchTest : public ::testing::Test {
public:
    void SetUp() override {
        g_events.clear();
        owner = Owner::create();
        a = Item::make("a", owner, menu_selector(Owner::onClick));
        b = Item::make("b", owner, menu_selector(Owner::onClick));
        a->setPosition(CCPoint(-100, 0));
        b->setPosition(CCPoint(100, 0));
        // The null ends the variable argument list.
        menu = CCMenu::create(a, b, nullptr);
        owner->menu = menu;
        owner->addChild(menu);
        // Priority 0 comes after the menu's default of -128, so this layer sees only what the menu
        // does not swallow.
        catcher = Catcher::make(0);
        owner->addChild(catcher);
        // Comes last, so the menu and the catcher enter the scene and register with the whole tree
        // in place.
        engine.runNode(owner);
    }

    testsupport::EngineHarness engine;
    // Plain pointers: the node tree keeps these objects alive, and the engine above outlasts each
    // test body.
    Owner* owner = nullptr;
    CCMenu* menu = nullptr;
    Item* a = nullptr;
    Item* b = nullptr;
    Catcher* catcher = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(MenuTouchTest, TapSelectsUnselectsThenActivatesAndSwallows) {
    EXPECT_EQ(menu->getPosition(), CCPoint(512, 384));
    EXPECT_TRUE(CCDirector::sharedDirector()->getTouchDispatcher()->isTargeted(menu));
    // The centre of item a: 512 - 100 = 412.
    engine.tap(412, 384);
    EXPECT_EQ(g_events, (Events{"a.selected", "a.unselected", "a.activated"}));

    // Edges belong to the item; a touch beside every item goes on to the delegates below.
    g_events.clear();
    // The upper right corner of item a: 412 + 50 and 384 + 25.
    engine.tap(462, 409);
    EXPECT_EQ(g_events, (Events{"a.selected", "a.unselected", "a.activated"}));
    g_events.clear();
    engine.tap(512, 384);
    EXPECT_EQ(g_events, (Events{"catcher.began"}));
}

TEST_F(MenuTouchTest, MovedSwitchesSelectionAndEndedActivatesTheItemUnderTheFinger) {
    int id = engine.touchBegan(412, 384);
    engine.touchMoved(id, 512, 384);  // between the items: none selected
    engine.touchMoved(id, 612, 384);
    // Only the item under the finger at the end is activated; item a, where the touch began, just
    // loses its selection.
    engine.touchEnded(id, 612, 384);
    EXPECT_EQ(g_events, (Events{"a.selected", "a.unselected", "b.selected", "b.unselected", "b.activated"}));
}

TEST_F(MenuTouchTest, EndedOutsideOrCancelledOnlyUnselects) {
    int id = engine.touchBegan(412, 384);
    // Far from both items, so there is nothing to activate.
    engine.touchEnded(id, 100, 100);
    EXPECT_EQ(g_events, (Events{"a.selected", "a.unselected"}));
    EXPECT_FALSE(a->isSelected());

    g_events.clear();
    id = engine.touchBegan(412, 384);
    engine.touchCancelled(id, 412, 384);
    EXPECT_EQ(g_events, (Events{"a.selected", "a.unselected"}));
    // Back in the waiting state, the menu can take the next touch.
    EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
}

TEST_F(MenuTouchTest, DisabledOrHiddenItemsAndDisabledOrHiddenMenusIgnoreTouches) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and get the fixture as an
        // argument.
        void (*apply)(MenuTouchTest*);
    };
    const Case cases[] = {
        {"item disabled", [](MenuTouchTest* t) { t->a->setEnabled(false); }},
        {"item hidden", [](MenuTouchTest* t) { t->a->setVisible(false); }},
        {"menu disabled", [](MenuTouchTest* t) { t->menu->setEnabled(false); }},
        {"menu hidden", [](MenuTouchTest* t) { t->menu->setVisible(false); }},
        {"ancestor hidden", [](MenuTouchTest* t) { t->owner->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the case before, so that each case differs from the working state in one setting
        // only.
        a->setEnabled(true);
        a->setVisible(true);
        menu->setEnabled(true);
        menu->setVisible(true);
        owner->setVisible(true);
        c.apply(this);
        g_events.clear();
        engine.tap(412, 384);
        // Being ignored by the menu also means not being swallowed: the catcher must get the
        // touch.
        EXPECT_EQ(g_events, (Events{"catcher.began"}));
    }
    // A disabled item under a moving finger is not selected either.
    owner->setVisible(true);
    menu->setEnabled(true);
    a->setEnabled(true);
    a->setVisible(true);
    b->setEnabled(false);
    g_events.clear();
    int id = engine.touchBegan(412, 384);
    // The finger leaves item a, which is unselected, and reaches the disabled b, which logs
    // nothing there or at the end.
    engine.touchMoved(id, 612, 384);
    engine.touchEnded(id, 612, 384);
    EXPECT_EQ(g_events, (Events{"a.selected", "a.unselected"}));
}

TEST_F(MenuTouchTest, SwallowsAtItsPriorityAndTheHandlerPriorityCanChange) {
    // A delegate at -127 comes after the menu and never sees what it claims; one at -129 is asked
    // first (it does not swallow, so the menu still gets the touch).
    Catcher* after = Catcher::make(-127);
    owner->addChild(after);
    engine.tap(412, 384);
    // Neither the new layer nor the catcher at 0 appears, since the menu swallowed the touch.
    EXPECT_EQ(g_events, (Events{"a.selected", "a.unselected", "a.activated"}));

    Catcher* before = Catcher::make(-129);
    owner->addChild(before);
    g_events.clear();
    engine.tap(412, 384);
    // The single catcher entry comes from the layer at -129; the two behind the menu stay silent.
    EXPECT_EQ(g_events, (Events{"catcher.began", "a.selected", "a.unselected", "a.activated"}));

    // Now lower than -129, so the menu is asked first and swallows the touch before that layer
    // sees it.
    menu->setHandlerPriority(-130);
    EXPECT_EQ(menu->getTouchPriority(), -130);
    g_events.clear();
    engine.tap(412, 384);
    EXPECT_EQ(g_events, (Events{"a.selected", "a.unselected", "a.activated"}));
}

TEST_F(MenuTouchTest, AnItemMayRemoveItsMenu) {
    owner->removeMenuOnClick = true;
    engine.tap(412, 384);
    EXPECT_EQ(g_events, (Events{"a.selected", "a.unselected", "a.activated"}));
    // The one child left is the catcher.
    EXPECT_EQ(owner->getChildrenCount(), 1u);
    engine.step(0);
    g_events.clear();
    // The same point as before now reaches the catcher, so the removed menu no longer takes
    // touches.
    engine.tap(412, 384);
    EXPECT_EQ(g_events, (Events{"catcher.began"}));
}

TEST(MenuAlign, VerticallyAndHorizontallyAroundTheOrigin) {
    testsupport::EngineHarness engine;
    CCMenuItem* i1 = CCMenuItem::create();
    CCMenuItem* i2 = CCMenuItem::create();
    CCMenuItem* i3 = CCMenuItem::create();
    i1->setContentSize(CCSize(40, 20));
    i2->setContentSize(CCSize(60, 30));
    i3->setContentSize(CCSize(20, 10));
    // Scaling counts in the layout: 20 x 10 takes up 40 x 20.
    i3->setScale(2);
    CCMenu* menu = CCMenu::create(i1, i2, i3, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 3u);

    // Heights 20, 30, 20 (scaled), padding 5: 80 in all, from 40 down to -40.
    menu->alignItemsVertically();
    // Positions are centres. The first item covers 40 to 20, so 30; after the padding the second
    // covers 15 to -15, so 0; the third covers -20 to -40, so -30.
    EXPECT_EQ(i1->getPosition(), CCPoint(0, 30));
    EXPECT_EQ(i2->getPosition(), CCPoint(0, 0));
    EXPECT_EQ(i3->getPosition(), CCPoint(0, -30));

    // Widths 40, 60, 40, padding 10: 160 in all, from -80 to 80.
    menu->alignItemsHorizontallyWithPadding(10);
    // From the left, the first item covers -80 to -40, so -60; the second covers -30 to 30, so 0;
    // the third covers 40 to 80, so 60.
    EXPECT_EQ(i1->getPosition(), CCPoint(-60, 0));
    EXPECT_EQ(i2->getPosition(), CCPoint(0, 0));
    EXPECT_EQ(i3->getPosition(), CCPoint(60, 0));

    // Only menu items join a menu.
    menu->addChild(CCNode::create());
    EXPECT_EQ(menu->getChildrenCount(), 3u);
}

} // namespace
