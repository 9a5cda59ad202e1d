/*
 * Checks two kinds of tab groups, each with three tabs on a running screen. In the first the group
 * does the selecting: SelectTab changes flags, marks and pictures without calling the tab's
 * selector, and a tap on a new tab also calls it. In the second the tabs merely report: SelectTab
 * and taps fire the selector, and the owner that receives it resets the group and shows the chosen
 * tab. Tab ids count from 1 in both, while the vectors that hold the tabs count from 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/ControlsFixture.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/tabs/CCTabEventGroup.h"
#include "ui/tabs/CCTabEventImageButton.h"
#include "ui/tabs/CCTabGroup.h"
#include "ui/tabs/CCTabImageButton.h"

USING_NS_CC;
using namespace controls;
using bases::ClickProbe;
using bases::TouchProbe;

namespace {

// The tint expected on pictures and labels that a tab derives for its inactive look; looks
// supplied ready-made stay white.
const ccColor3B kInactive = ccc3(180, 180, 180);

// Three self-selecting tabs with labels and marks, 100 x 60 centred at x = 200, 350, 500, y = 300,
// inside a CCMainLayer.
class TabGroupTest : public ControlsTest {
protected:
    TabGroupTest() {
        onLabel = pics.add("tab_on.png", 60, 20);
        offLabel = pics.add("tab_off.png", 60, 20);
        screen = CCMainLayer::create();
        group = CCTabGroup::create();
        screen->addChild(group);
        for (int i = 0; i < 3; ++i) {
            CCTabImageButton* tab = CCTabImageButton::createWithLabels(
                button.c_str(), &clicks, menu_selector(ClickProbe::onClick), onLabel.c_str(), offLabel.c_str());
            tab->setPosition(ccp(200 + 150 * i, 300));
            screen->addChild(tab);
            // An empty node is enough for a mark, as the tests look at nothing but its visibility.
            CCNode* mark = CCNode::create();
            screen->addChild(mark);
            // Ids follow the order of these calls, so the tabs get 1, 2 and 3 from left to right.
            group->AddTab(tab, mark);
            tabs.push_back(tab);
        }
        h->runNode(screen);
    }
    // Labels are the tab's children after its picture: [picture, inactive picture, on, off].
    CCNode* label(CCTabImageButton* tab, bool on) {
        CCNode* found = nullptr;
        int seen = 0;
        for (CCObject* o : tab->getChildren()->data()) {
            CCNode* n = static_cast<CCNode*>(o);
            // Skips the two pictures by identity, so seen counts labels only: the first is the one
            // for the selected state, the second the other. Null comes back when the tab has no
            // such label.
            if (n == tab->getNormalImage() || n == tab->getSelectedImage()) continue;
            if (seen++ == (on ? 0 : 1)) found = n;
        }
        return found;
    }
    // Only the given tab (1 based, 0 for none) is selected: flag, mark, bright picture, labels.
    void expectSelected(int id) {
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            CCTabImageButton* tab = tabs[i - 1];
            const bool on = i == id;
            EXPECT_EQ(tab->IsTabSelected(), on);
            EXPECT_EQ(tab->GetMark()->isVisible(), on);
            // Pictures and labels are compared only once a tab is selected; for id 0 the flag and
            // the mark are enough.
            if (id == 0) continue;
            EXPECT_EQ(tab->isSelected(), !on);  // the engine's selected look is the dark one
            EXPECT_EQ(label(tab, true)->isVisible(), on);
            EXPECT_EQ(label(tab, false)->isVisible(), !on);
        }
    }

    std::string onLabel, offLabel;
    CCMainLayer* screen;
    CCTabGroup* group;
    std::vector<CCTabImageButton*> tabs;
    ClickProbe clicks;
};

TEST_F(TabGroupTest, AddingNumbersTheTabsAndHidesTheirMarks) {
    EXPECT_EQ(group->GetCount(), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(tabs[i - 1]->GetTabId(), i);
        EXPECT_EQ(tabs[i - 1]->GetGroup(), group);
        EXPECT_EQ(group->GetTab(i), tabs[i - 1]);
    }
    expectSelected(0);
    EXPECT_EQ(group->GetCurrentId(), 0);
    // The label shown while not selected is the tinted one; the picture of the inactive look too.
    EXPECT_TRUE(SameColour(ColourOf(label(tabs[0], false)), kInactive));
    EXPECT_TRUE(SameColour(ColourOf(label(tabs[0], true)), ccWHITE));
    EXPECT_TRUE(SameColour(ColourOf(tabs[0]->getSelectedImage()), kInactive));
}

TEST_F(TabGroupTest, SelectTabShowsOneTabWithoutActivatingIt) {
    group->SelectTab(2);
    expectSelected(2);
    EXPECT_EQ(group->GetCurrentId(), 2);
    // Selecting from code is silent: neither the selector nor the click sound may run.
    EXPECT_EQ(clicks.clicks(), 0);
    EXPECT_EQ(ClickSounds(), 0);

    group->SelectTab(3);
    expectSelected(3);
    EXPECT_EQ(group->GetCurrentId(), 3);
}

TEST_F(TabGroupTest, IdsOutsideTheTabsAndTheSelectedOneChangeNothing) {
    group->SelectTab(1);
    // A mark shown by hand tells whether the group was reset.
    tabs[1]->GetMark()->setVisible(true);
    // 1 is the tab already selected; the others lie outside 1 to 3. A reset would hide the mark
    // shown above, so its staying visible proves that the call did nothing at all.
    for (int id : {1, 0, -1, 4, 100}) {
        SCOPED_TRACE(id);
        group->SelectTab(id);
        EXPECT_EQ(group->GetCurrentId(), 1);
        EXPECT_TRUE(tabs[0]->IsTabSelected());
        EXPECT_TRUE(tabs[1]->GetMark()->isVisible());
    }
    EXPECT_EQ(clicks.clicks(), 0);
}

TEST_F(TabGroupTest, ATapSoundsSelectsAndActivatesOnlyATabNotYetSelected) {
    group->SelectTab(1);
    // x = 500 is the centre of the third tab. Sound, selection and selector all come from the one
    // tap.
    h->tap(500, 300);
    expectSelected(3);
    EXPECT_EQ(group->GetCurrentId(), 3);
    EXPECT_EQ(clicks.senders, std::vector<CCObject*>{tabs[2]});
    EXPECT_EQ(ClickSounds(), 1);

    // The selected tab again: the sound, but no reset and no selector.
    tabs[0]->GetMark()->setVisible(true);
    h->tap(500, 300);
    EXPECT_EQ(ClickSounds(), 2);
    EXPECT_EQ(clicks.clicks(), 1);
    EXPECT_TRUE(tabs[0]->GetMark()->isVisible());
}

TEST_F(TabGroupTest, ATouchEndingOutsideOrRefusedDoesNothing) {
    TouchProbe* below = TouchProbe::add(0);
    const int finger = h->touchBegan(350, 300);
    EXPECT_EQ(below->began, 0);
    EXPECT_FALSE(tabs[1]->isSelected());  // no look of its own while pressed
    // The tab covers y from 270 to 330, so the finger leaves it before lifting and the touch
    // counts for nothing.
    h->touchEnded(finger, 350, 400);
    EXPECT_EQ(ClickSounds(), 0);
    expectSelected(0);

    screen->m_bChildTouchEnabled = false;  // a popup over the screen
    h->tap(350, 300);
    // The refused tap falls through to the probe; the earlier touch did not, because the tab had
    // taken it.
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(clicks.clicks(), 0);
}

TEST_F(TabGroupTest, CreatorsBuildTheirLooks) {
    CCTabImageButton* two = CCTabImageButton::create(button.c_str(), pressed.c_str(), nullptr, nullptr);
    ASSERT_NE(two, nullptr);
    // An inactive picture of its own is shown as it is; when one picture serves both looks, as
    // below, the second is tinted.
    EXPECT_TRUE(SameColour(ColourOf(two->getSelectedImage()), ccWHITE));
    CCTabImageButton* one = CCTabImageButton::createFromImage(button.c_str());
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(SameColour(ColourOf(one->getSelectedImage()), kInactive));
    // Just the two pictures, as no labels were given.
    EXPECT_EQ(one->getChildrenCount(), 2u);

    CCSprite* on = CCSprite::create(onLabel.c_str());
    CCSprite* off = CCSprite::create(offLabel.c_str());
    // Sprites handed over are used as they come: the off label is not tinted, and no inactive
    // picture is made up.
    CCTabImageButton* ready = CCTabImageButton::createWithSprites(CCSprite::create(button.c_str()), nullptr, nullptr,
                                                                  on, off);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->getSelectedImage(), nullptr);
    EXPECT_TRUE(SameColour(off->getColor(), ccWHITE));
    EXPECT_EQ(on->getParent(), ready);
    // Half of the 100 x 60 picture, so the label sits at the centre of the tab.
    EXPECT_EQ(on->getPosition().x, 50);
    EXPECT_EQ(on->getPosition().y, 30);
    // A new tab starts out unselected and therefore shows its off label.
    EXPECT_FALSE(on->isVisible());
    EXPECT_TRUE(off->isVisible());

    const std::string none = pics.path("none.png");
    EXPECT_EQ(CCTabImageButton::createWithLabels(button.c_str(), nullptr, nullptr, none.c_str(), offLabel.c_str()),
              nullptr);
    EXPECT_EQ(CCTabImageButton::createWithLabels(button.c_str(), nullptr, nullptr, onLabel.c_str(), none.c_str()),
              nullptr);
    // Labels come as a pair: with one of them null, no tab is made.
    EXPECT_EQ(CCTabImageButton::createWithSprites(CCSprite::create(button.c_str()), nullptr, nullptr, on, nullptr),
              nullptr);
    EXPECT_EQ(CCTabImageButton::createFromImage(none.c_str()), nullptr);
}

TEST_F(TabGroupTest, ATabOutlivingItsGroupForgetsIt) {
    // Made with new, so the pool holds no reference and the release below destroys the group at
    // once.
    CCTabGroup* other = new CCTabGroup();
    ASSERT_TRUE(other->init());
    CCTabImageButton* tab = CCTabImageButton::createFromImage(button.c_str());
    tab->retain();
    other->AddTab(tab, nullptr);
    other->release();
    // The tab is still alive through its own reference, and its pointer to the group has to be
    // cleared, not left dangling.
    EXPECT_EQ(tab->GetGroup(), nullptr);
    tab->release();
}

// The owner of event tabs: it records the tab that fired and, when it selects, resets the group
// and shows that tab selected itself.
class TabOwner : public CCObject {
public:
    void onTab(CCObject* sender) {
        fired.push_back(sender);
        CCTabEventImageButton* tab = static_cast<CCTabEventImageButton*>(sender);
        // Recorded even when selects is false, so the current tab and the selected look can
        // differ.
        group->m_pCurrentTab = tab;
        if (!selects) return;
        // The reset has to come first: it puts every tab in its inactive look and would undo
        // ShowSelected.
        group->ResetAll();
        tab->ShowSelected();
    }
    CCTabEventGroup* group = nullptr;
    bool selects = true;
    std::vector<CCObject*> fired;
};

class TabEventTest : public ControlsTest {
protected:
    TabEventTest() {
        onLabel = pics.add("tab_on.png", 60, 20);
        offLabel = pics.add("tab_off.png", 60, 20);
        screen = CCMainLayer::create();
        group = new CCTabEventGroup();
        group->init();
        screen->addChild(group);
        // Gives up the reference from new. The screen holds the group from here on, so the plain
        // pointer stays valid as long as the screen keeps it.
        group->release();
        // Has to be set before a tab fires, because onTab uses the group without testing it.
        owner.group = group;
        for (int i = 0; i < 3; ++i) {
            CCTabEventImageButton* tab = CCTabEventImageButton::create(
                button.c_str(), &owner, menu_selector(TabOwner::onTab), onLabel.c_str(), offLabel.c_str());
            tab->setPosition(ccp(200 + 150 * i, 300));
            screen->addChild(tab);
            group->AddTab(tab);
            tabs.push_back(tab);
        }
        h->runNode(screen);
    }
    std::string onLabel, offLabel;
    CCMainLayer* screen;
    CCTabEventGroup* group;
    std::vector<CCTabEventImageButton*> tabs;
    TabOwner owner;
};

TEST_F(TabEventTest, SelectTabActivatesTheTabAndTheOwnerSelects) {
    EXPECT_EQ(group->GetCount(), 3);
    group->SelectTab(2);
    // One call, from the chosen tab: here SelectTab goes through the selector, and the flags
    // checked below are set by the owner.
    ASSERT_EQ(owner.fired, std::vector<CCObject*>{tabs[1]});
    EXPECT_EQ(group->m_pCurrentTab, tabs[1]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs[i]->IsTabSelected(), i == 1);
        EXPECT_EQ(tabs[i]->isSelected(), i != 1);  // the others dark, the chosen one bright
    }
    // The selected tab again: nothing.
    group->SelectTab(2);
    EXPECT_EQ(owner.fired.size(), 1u);
}

TEST_F(TabEventTest, IdsOfZeroOrLessOrAboveTheCountSelectNothing) {
    for (int id : {0, -1, -5, 4, 100}) {
        SCOPED_TRACE(id);
        group->SelectTab(id);
    }
    EXPECT_TRUE(owner.fired.empty());
    // Nothing was ever chosen, so the pointer still has its starting value.
    EXPECT_EQ(group->m_pCurrentTab, nullptr);
}

TEST_F(TabEventTest, ATapOnlyReportsItAndLeavesTheOthersAlone) {
    owner.selects = false;
    // Puts the tabs in their dark look first, so that the bright look of the tapped one stands
    // out.
    group->ResetAll();
    h->tap(350, 300);
    ASSERT_EQ(owner.fired, std::vector<CCObject*>{tabs[1]});
    EXPECT_FALSE(tabs[1]->isSelected());  // its bright look
    EXPECT_FALSE(tabs[1]->IsTabSelected());  // the flag is the owner's business
    EXPECT_TRUE(tabs[0]->isSelected());
    EXPECT_TRUE(tabs[2]->isSelected());
    // Unlike the tabs of the first group, these make no click sound.
    EXPECT_EQ(ClickSounds(), 0);
}

TEST_F(TabEventTest, ATapOnTheSelectedTabOrEndingOutsideDoesNothing) {
    group->SelectTab(1);
    h->tap(200, 300);
    const int finger = h->touchBegan(350, 300);
    h->touchEnded(finger, 350, 200);
    // The one entry is from SelectTab. The tap hit the tab already selected, and the second touch
    // ended at y = 200, below the tab's lower edge at 270.
    EXPECT_EQ(owner.fired.size(), 1u);
}

TEST_F(TabEventTest, TheChildTouchFlagIsNotAskedButVisibilityIs) {
    // The same flag makes the tabs of the first group refuse a tap; these still fire.
    screen->m_bChildTouchEnabled = false;
    h->tap(500, 300);
    EXPECT_EQ(owner.fired, std::vector<CCObject*>{tabs[2]});

    TouchProbe* below = TouchProbe::add(0);
    // Hiding the screen does stop them: the touch passes on to the probe and the count of fired
    // tabs stays at 1.
    screen->setVisible(false);
    h->tap(350, 300);
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(owner.fired.size(), 1u);
}

} // namespace
