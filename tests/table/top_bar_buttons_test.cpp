/*
 * Taps the buttons of the table's top bar and checks the labels, nodes and packets that result. A
 * test adds the bar to the game layer through the fixture, taps the centre of a button with the
 * harness, then looks at the bar, the game layer or what reached the server. What a button does
 * can depend on something handed over beforehand: a return callback, a settings factory or a chat
 * panel. The tests therefore cover the state before and after that handover.
 */
#include <string>
#include <vector>

#include "tests/table/TopBarFixture.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/buttons/CCImageButtonEx.h"
#include "ui/TouchPriority.h"
#include "table/cards/CPokerCard.h"

USING_NS_CC;
using namespace topbartest;

namespace {

// The game layer's side of the return button.
class ReturnTarget : public CCObject {
public:
    // Keeps every sender in order, so a test can check both how often the action ran and which
    // object it was given.
    void OnReturn(CCObject* sender) { senders.push_back(sender); }
    std::vector<CCObject*> senders;
};

// The centre of a button in GL points.
CCPoint Centre(CCNode* node) {
    // Node space starts at the lower left corner whatever the anchor point, so half the size is
    // the centre. The return button's own position is the screen corner, which would be a poor
    // point to tap.
    const CCSize size = node->getContentSize();
    return node->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
}

class TopBarButtonsTest : public TopBarTest {
protected:
    void Tap(CCNode* button) {
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_NE(nullptr, button);
        const CCPoint p = Centre(button);
        harness.tap(p.x, p.y);
    }
};

TEST_F(TopBarButtonsTest, BuildsEveryElementInItsPlace) {
    AddBar();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    ASSERT_NE(nullptr, bar->GetReturnButton());
    EXPECT_EQ(ccp(0, win.height), bar->GetReturnButton()->getPosition());
    ASSERT_NE(nullptr, bar->GetVoiceButton());
    EXPECT_EQ(ccp(win.width, win.height), bar->GetVoiceButton()->getPosition());
    EXPECT_EQ(TouchPriority::kScreen, bar->GetVoiceButton()->m_nTouchPriority);
    EXPECT_STREQ("0", bar->GetBaseScoreLabel()->getString());
    EXPECT_STREQ("0", bar->GetMultipleLabel()->getString());
    // Only the middle network step shows until the first reading.
    EXPECT_FALSE(bar->GetNetImage(0)->isVisible());
    EXPECT_TRUE(bar->GetNetImage(1)->isVisible());
    EXPECT_FALSE(bar->GetNetImage(2)->isVisible());
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(nullptr, bar->GetBottomCard(i)) << i;
        EXPECT_EQ(0, bar->GetBottomCard(i)->GetCard());
    }
    EXPECT_EQ(nullptr, bar->GetBottomKindImage());
    // Without a user the voice count shows nothing.
    EXPECT_EQ(0, bar->GetShownVoiceCount());
    EXPECT_STREQ("", bar->GetVoiceCountLabel()->getString());
}

TEST_F(TopBarButtonsTest, ShowsTheVoiceItemsOfTheUserAtInit) {
    // Signing in has to come before AddBar, because the bar reads the count while it is being
    // built. Without a user the label stays empty.
    SignIn(3);
    AddBar();
    EXPECT_EQ(3, bar->GetShownVoiceCount());
    EXPECT_STREQ("3", bar->GetVoiceCountLabel()->getString());
    // No voice item: the count is 0, shown all the same.
    bar->SetVoiceItemCount(0);
    EXPECT_STREQ("0", bar->GetVoiceCountLabel()->getString());
}

TEST_F(TopBarButtonsTest, TheSameVoiceCountLeavesTheLabelAlone) {
    AddBar();
    bar->SetVoiceItemCount(5);
    EXPECT_STREQ("5", bar->GetVoiceCountLabel()->getString());
    // The marker is written behind the bar's back. If it survives a second call with 5, the bar
    // compared counts and skipped the write; 6 then overwrites it.
    bar->GetVoiceCountLabel()->setString("mark");
    bar->SetVoiceItemCount(5);
    EXPECT_STREQ("mark", bar->GetVoiceCountLabel()->getString());
    bar->SetVoiceItemCount(6);
    EXPECT_STREQ("6", bar->GetVoiceCountLabel()->getString());
}

TEST_F(TopBarButtonsTest, BaseScoreAndMultipleShowTheirNumbers) {
    AddBar();
    bar->SetBaseScore(500);
    bar->SetMultiple(24);
    EXPECT_STREQ("500", bar->GetBaseScoreLabel()->getString());
    EXPECT_STREQ("24", bar->GetMultipleLabel()->getString());
    bar->SetBaseScore(0);
    // Negative numbers are shown as they are, with no clamping to zero.
    bar->SetMultiple(-3);
    EXPECT_STREQ("0", bar->GetBaseScoreLabel()->getString());
    EXPECT_STREQ("-3", bar->GetMultipleLabel()->getString());
}

TEST_F(TopBarButtonsTest, ReturnRunsTheGameLayersAction) {
    // Connected so that the empty packet list at the end means the leave message was held back,
    // not that there was no server to receive it.
    Connect();
    AddBar();
    ReturnTarget target;
    bar->SetReturnCallback(&target, menu_selector(ReturnTarget::OnReturn));
    Tap(bar->GetReturnButton());
    ASSERT_EQ(1u, target.senders.size());
    // The callback receives the bar as sender, not the button that was tapped.
    EXPECT_EQ(bar, target.senders[0]);
    // The action replaces the leave message.
    EXPECT_TRUE(SentToServer().empty());
}

TEST_F(TopBarButtonsTest, ReturnWithoutActionLeavesTheTable) {
    Connect();
    AddBar();
    Tap(bar->GetReturnButton());
    const auto sent = SentToServer();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(3, sent[0].packet.mainCmd);
    EXPECT_EQ(12, sent[0].packet.subCmd);
    EXPECT_TRUE(sent[0].packet.body.empty());
}

TEST_F(TopBarButtonsTest, SettingsOpensTheDialogOnTheGameLayer) {
    AddBar();
    Tap(bar->GetSettingsButton());  // no dialog registered: nothing
    const unsigned before = game->getChildrenCount();
    CCNode* dialog = nullptr;
    // The lambda refers to a local variable, so it must not run after this test. The null factory
    // set further down replaces it in time.
    topbar::SetSettingsFactory([&dialog]() { return dialog = CCLayer::create(); });
    Tap(bar->GetSettingsButton());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(game, dialog->getParent());
    EXPECT_EQ(before + 1, game->getChildrenCount());
    // A factory that fails adds nothing.
    topbar::SetSettingsFactory([]() -> CCNode* { return nullptr; });
    Tap(bar->GetSettingsButton());
    // The dialog opened earlier is still there, hence before + 1; the null result was not added as
    // a child.
    EXPECT_EQ(before + 1, game->getChildrenCount());
}

TEST_F(TopBarButtonsTest, QuickChatShowsThePanelAndItsTouches) {
    // The false argument leaves the chat panel out, so the first tap meets a bar without one and
    // must leave the panel hidden.
    AddBar(false);
    Tap(bar->GetQuickChatButton());  // no panel handed over yet
    EXPECT_FALSE(chat->isVisible());
    bar->SetChatFrame(chat, effects);
    Tap(bar->GetQuickChatButton());
    EXPECT_TRUE(chat->isVisible());
    EXPECT_TRUE(chat->isTouchEnabled());
}

} // namespace
