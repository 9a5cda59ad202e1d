/*
 * Checks the scrolling button strip at the bottom of the hall. Stored switches decide which
 * buttons the hall gives the bar, and the window scales decide how many 125-wide slots are
 * visible. An arrow moves the strip between its two ends, and a tapped button hands its id to the
 * hall, which asks for the matching page or, when disconnected, starts a login. Some tests build
 * the bar alone from a list of entries; the others open the whole hall and read the page requests
 * that the fixture records.
 */
#include <vector>

#include "hall/lobby/CCGameBottomButtonView.h"
#include "tests/hall/HallBarFixture.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/buttons/CScrollViewButton.h"
#include "ui/scroll/CScrollViewHorizontalPer.h"

using namespace halltest;
USING_NS_CC;

namespace {

std::vector<int> Ids(CCGameBottomButtonView* bar) {
    std::vector<int> ids;
    for (CScrollViewButton* b : bar->GetButtons()) ids.push_back(b->getTag());
    return ids;
}

// How far the strip has moved from its rest place: 0 at the start and negative once it has moved
// left, so -250 means two slots of 125.
float StripOffset(CCGameBottomButtonView* bar) {
    CScrollViewHorizontalPer* view = bar->GetScrollView();
    return view->GetContainer()->getPositionX() - view->GetContainerOrigin().x;
}

} // namespace

TEST_F(HallBarTest, TheFourSwitchesChooseTheButtonsInTheirOrder) {
    const char* keys[] = {"showActivity", "showBag", "showSynthesis", "showMiniGame"};
    for (int mask = 0; mask < 16; ++mask) {
        // Bit k of the mask sets switch k, so the 16 masks cover every combination. Mask 5 (binary
        // 0101) turns on showActivity and showSynthesis and must give the ids 0, 1, 2, 3, 4. The
        // ids 1, 2 and 4 have no switch, and 4 stays last.
        for (int k = 0; k < 4; ++k) CCUserDefault::sharedUserDefault()->setBoolForKey(keys[k], (mask >> k) & 1);
        std::vector<int> expected;
        if (mask & 1) expected.push_back(0);
        expected.push_back(1);
        expected.push_back(2);
        if (mask & 2) expected.push_back(7);
        if (mask & 4) expected.push_back(3);
        if (mask & 8) expected.push_back(5);
        expected.push_back(4);
        CCGameHallView* view = CCGameHallView::create();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetBottomBar(), nullptr);
        EXPECT_EQ(Ids(view->GetBottomBar()), expected) << "mask " << mask;
        EXPECT_EQ(view->GetBottomBar()->getParent(), view->GetMainGroup());
        // A second build while the bar exists changes nothing.
        CCGameBottomButtonView* bar = view->GetBottomBar();
        view->CreateBottomBar();
        EXPECT_EQ(view->GetBottomBar(), bar);
        h.step(0.0f);
    }
}

TEST_F(HallBarTest, TheVisibleSlotsFollowTheWindowsScales) {
    struct Case {
        float sy, sx;
        int slots;
    };
    // The vertical scale comes first, as in SetScales. A larger vertical scale leaves fewer slots
    // (1.5 gives 3), a larger horizontal one more (1.25 gives 6), and a very narrow window still
    // keeps one.
    const Case cases[] = {{1.0f, 1.0f, 5}, {1.5f, 1.0f, 3}, {1.0f, 1.25f, 6}, {1.0f, 0.1f, 1}};
    const BottomButtonEntry entries[7] = {{0, "gamehall_bottom_btn0.png", false}, {1, "gamehall_bottom_btn1.png", false},
                                          {2, "gamehall_bottom_btn2.png", false}, {7, "gamehall_bottom_btn7.png", false},
                                          {3, "gamehall_bottom_btn3.png", false}, {5, "gamehall_bottom_btn5.png", false},
                                          {4, "gamehall_bottom_btn4.png", false}};
    for (const Case& c : cases) {
        CGlobalData::GetInstance()->SetScales(c.sy, c.sx);
        CCGameBottomButtonView* bar = CCGameBottomButtonView::create(entries, 7, "GameHall_hotlogo.png");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetVisibleSlots(), c.slots) << c.sy << " " << c.sx;
        // The far end is the distance that brings the last button into the window: with 5 of 7
        // slots visible it is -(7 - 5) * 125 = -250, with one slot -750.
        EXPECT_FLOAT_EQ(bar->GetFarEnd(), -(7 - c.slots) * 125.0f);
        const int v = bar->GetVisibleSlots();
        for (int i = 0; i < 7; ++i) {
            // Places are measured from the middle of the window. With 5 slots the first button
            // lies at 62.5 * (1 - 5) = -250 and the fifth at +250, so the five fill a width of 625
            // evenly and the other two start out beyond the right edge.
            EXPECT_FLOAT_EQ(bar->GetButtons()[i]->getPositionX(), 62.5f * (1 - v) + 125.0f * i);
            EXPECT_FLOAT_EQ(bar->GetButtons()[i]->getPositionY(), -72.0f);
            EXPECT_EQ(bar->GetButtons()[i]->m_nPressEffect, CButton::kPressGrow);
        }
        EXPECT_EQ(bar->GetScrollView()->getPosition(), ccp(0.68f * 1024, 152.5f * c.sy));
        EXPECT_FLOAT_EQ(bar->GetScrollView()->GetClipArea()->getContentSize().width, 125.0f * v);
        // Both arrows share one place, which works because only one of them is visible at a time.
        EXPECT_EQ(bar->GetLeftArrow()->getPosition(), ccp(354.5f * c.sx, 67.5f * c.sy));
        EXPECT_EQ(bar->GetRightArrow()->getPosition(), ccp(354.5f * c.sx, 67.5f * c.sy));
    }
}

TEST_F(HallBarTest, TheArrowsToggleTheStripBetweenItsEnds) {
    SignInConnected();
    Open();
    CCGameBottomButtonView* bar = hall->GetBottomBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetButtons().size(), 7u);
    EXPECT_TRUE(bar->IsAtStart());
    EXPECT_TRUE(bar->GetLeftArrow()->isVisible());
    EXPECT_FALSE(bar->GetRightArrow()->isVisible());
    EXPECT_GT(bar->GetLeftArrow()->numberOfRunningActions(), 0u);  // the left arrow pulses

    CCPoint at = Centre(bar->GetLeftArrow());
    h.tap(at.x, at.y);
    // One second lets the strip finish its move before the offset is read.
    h.advance(1.0f);
    EXPECT_FALSE(bar->IsAtStart());
    EXPECT_FALSE(bar->GetLeftArrow()->isVisible());
    EXPECT_EQ(bar->GetLeftArrow()->numberOfRunningActions(), 0u);
    EXPECT_TRUE(bar->GetRightArrow()->isVisible());
    EXPECT_GT(bar->GetRightArrow()->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(StripOffset(bar), -2 * 125.0f);

    at = Centre(bar->GetRightArrow());
    h.tap(at.x, at.y);
    h.advance(1.0f);
    EXPECT_TRUE(bar->IsAtStart());
    EXPECT_TRUE(bar->GetLeftArrow()->isVisible());
    EXPECT_FALSE(bar->GetRightArrow()->isVisible());
    EXPECT_FLOAT_EQ(StripOffset(bar), 0.0f);
}

TEST_F(HallBarTest, WithThreeButtonsTheStripStaysAndTheArrowsOnlySwap) {
    for (const char* key : {"showActivity", "showBag", "showSynthesis", "showMiniGame"})
        CCUserDefault::sharedUserDefault()->setBoolForKey(key, false);
    Open();
    CCGameBottomButtonView* bar = hall->GetBottomBar();
    EXPECT_EQ(Ids(bar), (std::vector<int>{1, 2, 4}));
    // Three buttons fit into the five slots. The plain formula would give -(3 - 5) * 125 = +250,
    // so the far end has to be held at 0, or the arrow would push the strip to the right.
    EXPECT_FLOAT_EQ(bar->GetFarEnd(), 0.0f);
    for (int turn = 0; turn < 2; ++turn) {
        // The arrow still flips the state though nothing moves: the first turn leaves the start
        // and shows the right arrow, the second goes back.
        bar->OnArrow(nullptr);
        h.advance(1.0f);
        EXPECT_EQ(bar->IsAtStart(), turn == 1);
        EXPECT_EQ(bar->GetRightArrow()->isVisible(), turn == 0);
        EXPECT_FLOAT_EQ(StripOffset(bar), 0.0f);
    }
}

TEST_F(HallBarTest, EachIdOpensItsPage) {
    SignInConnected();
    Open();
    struct Case {
        int id;
        HallPage page;
    };
    // Id 6 is accepted here although the bar has no button for it in any combination of the
    // switches.
    const Case cases[] = {{0, HallPage::kActivities}, {1, HallPage::kRecharge},  {2, HallPage::kShop},
                          {3, HallPage::kSynthesis},  {4, HallPage::kRank},      {5, HallPage::kRoulette},
                          {6, HallPage::kHelp},       {7, HallPage::kPersonalInfo}};
    for (const Case& c : cases) {
        pages.clear();
        hall->OnBottomButton(hall->GetBottomBar(), c.id);
        EXPECT_EQ(pages[c.page].requests.size(), 1u) << "id " << c.id;
        // Exactly one entry in the map means that no other page was asked for by the same id.
        EXPECT_EQ(pages.size(), 1u) << "id " << c.id;
        // Close whatever opened, so the next page may open too.
        hall->CloseSubViews();
        hall->OnRouletteClosed();
        hall->OnChargeViewClosed();
    }
    pages.clear();
    hall->OnBottomButton(hall->GetBottomBar(), 8);
    hall->OnBottomButton(hall->GetBottomBar(), -1);
    EXPECT_TRUE(pages.empty());
}

TEST_F(HallBarTest, ATapOnAButtonOpensItsPageButNotOutsideTheWindow) {
    SignInConnected();
    Open();
    CCGameBottomButtonView* bar = hall->GetBottomBar();
    const CCPoint shop = Centre(bar->GetButtons()[2]);
    h.tap(shop.x, shop.y);
    EXPECT_EQ(pages[HallPage::kShop].requests.size(), 1u);
    hall->CloseSubViews();
    // At the far end the first button (activities) lies left of the window, still on the screen.
    bar->OnArrow(nullptr);
    h.advance(1.0f);
    const CCPoint activities = Centre(bar->GetButtons()[0]);
    ASSERT_GT(activities.x, 0.0f);
    // The window's left edge is 0.68 * 1024 - 2.5 * 125 = 383.82. The two asserts make sure that
    // the tap point is on the screen but outside the window; otherwise the missing request would
    // prove nothing about clipping.
    ASSERT_LT(activities.x, 0.68f * 1024 - 2.5f * 125);
    h.tap(activities.x, activities.y);
    EXPECT_TRUE(pages[HallPage::kActivities].requests.empty());
    const CCPoint rank = Centre(bar->GetButtons()[6]);
    h.tap(rank.x, rank.y);
    EXPECT_EQ(pages[HallPage::kRank].requests.size(), 1u);
}

TEST_F(HallBarTest, ADisconnectedTapStartsALoginAndOpensNothing) {
    // A user is signed in but there is no connection, which is the state that must lead to a
    // login.
    SignIn();
    LoginTarget login;
    Open();
    hall->SetLoginCallback(&login, callfunc_selector(LoginTarget::OnStartLogin));
    const CCPoint shop = Centre(hall->GetBottomBar()->GetButtons()[2]);
    h.tap(shop.x, shop.y);
    EXPECT_EQ(login.calls, 1);
    EXPECT_TRUE(pages[HallPage::kShop].requests.empty());
}

TEST_F(HallBarTest, OnlyAHotEntryBlinksTheHotImage) {
    const BottomButtonEntry entries[2] = {{1, "gamehall_bottom_btn1.png", true}, {2, "gamehall_bottom_btn2.png", false}};
    CCGameBottomButtonView* bar = CCGameBottomButtonView::create(entries, 2, "GameHall_hotlogo.png");
    ASSERT_NE(bar, nullptr);
    CScrollViewButton* hot = bar->GetButtons()[0];
    CCSprite* badge = nullptr;
    for (CCObject* o : hot->getChildren()->data()) {
        // The cast to CCSprite follows only after Shows has matched the image, since a button has
        // other children too.
        if (Shows(static_cast<CCNode*>(o), "GameHall_hotlogo.png")) badge = static_cast<CCSprite*>(o);
    }
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPosition(), ccp(91.5f, 119.5f));
    EXPECT_EQ(badge->numberOfRunningActions(), 1u);
    for (CCObject* o : bar->GetButtons()[1]->getChildren()->data()) {
        EXPECT_FALSE(Shows(static_cast<CCNode*>(o), "GameHall_hotlogo.png"));
    }
    // The hall's own entries are never hot.
    Open();
    for (CScrollViewButton* b : hall->GetBottomBar()->GetButtons()) {
        for (CCObject* o : b->getChildren()->data()) EXPECT_FALSE(Shows(static_cast<CCNode*>(o), "GameHall_hotlogo.png"));
    }
}
