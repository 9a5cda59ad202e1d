/*
 * Builds the hall under different channel switches and checks where its top bar, title and money
 * column stand. The agent and the user defaults are set before Open, because the hall chooses its
 * buttons while it is being built. User data may come later: the labels start empty and are filled
 * by a refresh on a following frame. Positions are in a 1024 by 768 space with y growing upwards,
 * so distances from the top are written as 768 minus a number.
 */
#include <string>

#include "tests/hall/HallViewFixture.h"
#include "ui/avatar/CHeadPhoto.h"
#include "ui/buttons/CButton.h"
#include "ui/buttons/CTipButton.h"
#include "ui/labels/CCCheckWidthLabelTTF.h"

using namespace halltest;
USING_NS_CC;

namespace {

// The button's rectangle on the screen.
CCRect ScreenRect(CCNode* node) {
    // The transform takes in the anchor, the scale and all the parents, so edges can be compared
    // between nodes whose own positions mean different things.
    return CCRectApplyAffineTransform(CCRect(0, 0, node->getContentSize().width, node->getContentSize().height),
                                      node->nodeToWorldTransform());
}

} // namespace

TEST_F(HallViewTest, TopBarWithTheNoticeAndTheChannelsButtonsFromTheRight) {
    agent.SetTieBa(true);
    agent.AddTopButton("lobby_top_account.png", "lobby_top_account_tip.png", 101);
    agent.AddTopButton("no_such_button.png", "lobby_top_forum_tip.png", 103);  // skipped: no picture
    agent.AddTopButton("lobby_top_forum.png", "lobby_top_forum_tip.png", 104);  // null entry: skipped
    // The index counts the added buttons from 0, so 2 is the one with parameter 104.
    agent.nullEntries[2] = true;
    agent.AddTopButton("lobby_top_forum.png", "lobby_top_forum_tip.png", 105);
    Open();

    CButton* notice = hall->GetNoticeButton();
    ASSERT_NE(notice, nullptr);
    EXPECT_FLOAT_EQ(ScreenRect(notice).getMidX(), 100);
    EXPECT_FLOAT_EQ(ScreenRect(notice).getMaxY(), 768 - 7.5f);
    EXPECT_FLOAT_EQ(hall->GetHotButton()->getPosition().x, 240);
    EXPECT_FLOAT_EQ(hall->GetHotButton()->getPosition().y, 768 - 45.5f);
    EXPECT_FALSE(hall->GetReturnButton()->isVisible());
    EXPECT_FLOAT_EQ(ScreenRect(hall->GetReturnButton()).getMinX(), 4);

    // Help, settings, forum, then the two channel buttons that can be made, 20 points apart.
    const std::vector<CButton*>& tips = hall->GetTipButtons();
    ASSERT_EQ(tips.size(), 5u);
    // Follows the right edge that the next button must have. It starts at 1004, and a button 60
    // wide would put the next edge at 1004 - 80 = 924.
    float right = 1024 - 20;
    for (CButton* b : tips) {
        EXPECT_NE(dynamic_cast<CTipButton*>(b), nullptr);
        EXPECT_FLOAT_EQ(ScreenRect(b).getMaxX(), right);
        EXPECT_FLOAT_EQ(ScreenRect(b).getMaxY(), 768 - 12.5f);
        EXPECT_EQ(b->getZOrder(), CCGameHallView::kTipButtonZ);
        right -= 20 + b->getContentSize().width;
    }
    // The skipped entries leave no gap: 105 stands directly to the left of 101.
    EXPECT_EQ(tips[3]->getTag(), 101);
    EXPECT_EQ(tips[4]->getTag(), 105);
    ASSERT_NE(static_cast<CTipButton*>(tips[0])->GetTip(), nullptr);
    EXPECT_EQ(static_cast<CTipButton*>(tips[0])->GetTip()->getPosition(), ccp(-3, -27));

    // Tapping the channel's buttons and the forum hands their parameters to the agent.
    const CCRect account = ScreenRect(tips[3]);
    h.tap(account.getMidX(), account.getMidY());
    const CCRect forum = ScreenRect(tips[2]);
    h.tap(forum.getMidX(), forum.getMidY());
    // 102 is the forum button's own parameter. It comes from the hall, not from the entries added
    // above.
    EXPECT_EQ(agent.topButtons, (std::vector<int>{101, 102}));
    // The channel handler refuses a sender that is not a tip button.
    hall->OnAgentTopButton(hall->GetHotButton());
    EXPECT_EQ(agent.topButtons.size(), 2u);
}

TEST_F(HallViewTest, WithoutTheNoticeTheHotButtonMovesLeftAndTheNoticeDoesNotOpen) {
    CCUserDefault::sharedUserDefault()->setBoolForKey("showNotice", false);
    Open();
    EXPECT_EQ(hall->GetNoticeButton(), nullptr);
    // This is the place where the notice button's middle would otherwise be; with the notice
    // present the hot button stands at 240.
    EXPECT_FLOAT_EQ(hall->GetHotButton()->getPosition().x, 100);
    // Without the forum switch: help and settings only.
    EXPECT_EQ(hall->GetTipButtons().size(), 2u);
    // Called directly, since there is no button to tap: the operation itself must also respect the
    // switch.
    hall->ShowNotice();
    EXPECT_TRUE(pages[HallPage::kNotice].requests.empty());
    EXPECT_TRUE(GroupsEnabled());
}

TEST_F(HallViewTest, TheTitleFollowsTheChannelsSwitch) {
    agent.SetTitle(false);
    Open();
    for (CCSprite* s : testsupport::EngineHarness::findAllByType<CCSprite>(hall->GetMainGroup())) {
        // The title strip is the only sprite hanging from the top edge.
        EXPECT_FALSE(s->getAnchorPoint().equals(ccp(0.5f, 1))) << "a title part is shown";
    }
}

TEST_F(HallViewTest, MoneyColumnShowsTheUserAndCutsALongName) {
    Open();
    EXPECT_EQ(std::string(hall->GetGoldLabel()->getString()), "");
    // Three characters of three bytes each and 20 ASCII letters and hyphens, 29 bytes in all, so
    // the name mixes character sizes and is too wide for the column.
    const std::string longName = "\xe5\xb0\x8f\xe7\xba\xa2\xe5\xb8\xbd" "Lumiere-of-the-North";
    SignIn(longName, 987654, -3);
    // A step of no length is enough, because the refresh is due on the next frame once a user
    // exists.
    h.step(0.0f);  // the one-shot refresh
    EXPECT_EQ(std::string(hall->GetGoldLabel()->getString()), "987654");
    EXPECT_EQ(std::string(hall->GetIngotLabel()->getString()), "-3");
    CCCheckWidthLabelTTF* name = hall->GetNameLabel();
    const std::string shown = name->getString();
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), longName.size());
    // What is shown must be an exact beginning of the name, so nothing such as dots may be added
    // at the cut.
    EXPECT_EQ(longName.compare(0, shown.size(), shown), 0);
    EXPECT_LE(name->getContentSize().width, CCGameHallView::kNameWidth);
    EXPECT_FLOAT_EQ(name->GetMaxWidth(), CCGameHallView::kNameWidth);
    // Label positions of the column.
    EXPECT_EQ(name->getPosition(), ccp(196, 107.5f));
    EXPECT_EQ(hall->GetGoldLabel()->getPosition(), ccp(196, 65));
    EXPECT_EQ(hall->GetIngotLabel()->getPosition(), ccp(196, 25));
    // Anchored at the left middle, the name starts at x 196 however long it is.
    EXPECT_EQ(name->getAnchorPoint(), ccp(0, 0.5f));

    // The head photo takes the user's head and VIP kind.
    ASSERT_NE(hall->GetHeadPhoto(), nullptr);
    EXPECT_EQ(hall->GetHeadPhoto()->getPosition(), ccp(71, 5));
    // Two scales multiplied, 0.672 in all.
    EXPECT_FLOAT_EQ(hall->GetHeadPhoto()->getScale(), 1.12f * 0.6f);
}

TEST_F(HallViewTest, SnapshotOfTheHallWithASampleUser) {
    agent.AddTopButton("lobby_top_account.png", "lobby_top_account_tip.png", 101);
    // Signing in before Open means that the first frame already has a user to show. The further
    // 0.1 s lets the short timers run before the picture is taken.
    SignIn("Lumi", 128000, 350, 5, 2);
    Open();
    h.step(0.0f);
    h.advance(0.1f);
    EXPECT_TRUE(h.snapshot("hall_view.png"));
}
