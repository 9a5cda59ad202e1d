/*
 * Touches the top bar's voice button through the test harness and checks what follows in the chat
 * calls, the record panel, the toasts and the purchase requests. The number given to SignIn is the
 * count of voice items: with none left a press leads to a buy offer, otherwise recording starts
 * and a panel appears. Time moves only through harness.step, so the recorded seconds follow from
 * the steps a test makes. Press hands its finger to Release, which ends that same touch.
 */
#include <string>
#include <tuple>
#include <vector>

#include "tests/table/TopBarFixture.h"
#include "ui/buttons/CCImageButtonEx.h"

USING_NS_CC;
using namespace topbartest;

namespace {

class TopBarVoiceTest : public TopBarTest {
protected:
    void SetUp() override {
        TopBarTest::SetUp();
        // Purchase requests are recorded in buys instead of opening anything, so a test can check
        // both that one came and that none did.
        topbar::SetItemBuyOpener([this](CCNode* parent, int32_t item, int currency) {
            buys.emplace_back(parent, item, currency);
        });
    }
    // Node space starts at the button's lower left corner, so half the content size is the centre
    // whatever the anchor point.
    CCPoint VoiceButtonCentre() {
        CCNode* button = bar->GetVoiceButton();
        const CCSize size = button->getContentSize();
        return button->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
    }
    int Press() {
        const CCPoint p = VoiceButtonCentre();
        return harness.touchBegan(p.x, p.y);
    }
    // An outside release lands 400 units left of and 400 below the centre.
    void Release(int finger, bool inside = true) {
        const CCPoint p = VoiceButtonCentre();
        harness.touchEnded(finger, inside ? p.x : p.x - 400, inside ? p.y : p.y - 400);
    }
    // Null when no child carries the tag, which is how the tests see that the panel is gone.
    CCNode* Panel() { return effects->getChildByTag(CZorVanTop::kRecordPanelTag); }

    std::vector<std::tuple<CCNode*, int32_t, int>> buys;
};

TEST_F(TopBarVoiceTest, WithoutVoiceItemsOffersToBuyOne) {
    SignIn(0);
    AddBar();
    Release(Press());
    EXPECT_TRUE(chat->calls.empty());
    EXPECT_FALSE(bar->IsRecording());
    EXPECT_EQ(nullptr, Panel());
    EXPECT_EQ(std::vector<std::string>{"你没有语音道具了。"}, Toasts());
    ASSERT_EQ(1u, buys.size());
    EXPECT_EQ(game, std::get<0>(buys[0]));  // the table layer
    EXPECT_EQ(48, std::get<1>(buys[0]));
    EXPECT_EQ(1, std::get<2>(buys[0]));     // priced in ingots
}

TEST_F(TopBarVoiceTest, WithVoiceItemsRecordsWhileHeld) {
    SignIn(3);
    AddBar();
    const int finger = Press();
    EXPECT_TRUE(bar->IsRecording());
    EXPECT_EQ(std::vector<std::string>{"start"}, chat->calls);
    EXPECT_TRUE(buys.empty());
    CCNode* panel = Panel();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(2, panel->getZOrder());
    // Seven level bars, the seconds above them and the items left below.
    std::vector<CCSprite*> bars;
    std::vector<std::string> labels;
    // A CCLabelTTF is itself a CCSprite, so the label cast has to come first. In the other order
    // both labels would count as bars, nine instead of seven.
    for (CCObject* o : panel->getChildren()->data()) {
        if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(o)) labels.push_back(label->getString());
        else if (CCSprite* sprite = dynamic_cast<CCSprite*>(o)) bars.push_back(sprite);
    }
    EXPECT_EQ(7u, bars.size());
    EXPECT_EQ((std::vector<std::string>{"0秒", "3个"}), labels);
    ASSERT_NE(nullptr, bar->GetSecondsLabel());

    harness.step(1.0f, 4);  // the first tick starts the clock, three seconds follow
    EXPECT_STREQ("3秒", bar->GetSecondsLabel()->getString());
    Release(finger);
    EXPECT_FALSE(bar->IsRecording());
    EXPECT_EQ((std::vector<std::string>{"start", "stop"}), chat->calls);
    EXPECT_EQ(nullptr, Panel());
    EXPECT_EQ(nullptr, bar->GetSecondsLabel());
    EXPECT_TRUE(Toasts().empty());
    // The record clock is gone with the recording.
    harness.step(1.0f, 3);
    EXPECT_EQ(0.0f, bar->GetRecordedSeconds());
}

TEST_F(TopBarVoiceTest, ReleasedOutsideStopsToo) {
    SignIn(1);
    AddBar();
    const int finger = Press();
    // The clock start and two counted seconds, so the recording is past the one second minimum
    // when the finger lifts.
    harness.step(1.0f, 3);
    Release(finger, false);
    EXPECT_EQ((std::vector<std::string>{"start", "stop"}), chat->calls);
    EXPECT_EQ(nullptr, Panel());
}

TEST_F(TopBarVoiceTest, StopsByItselfAtTenSeconds) {
    SignIn(2);
    AddBar();
    const int finger = Press();
    harness.step(1.0f, 10);  // clock start and nine seconds
    EXPECT_TRUE(bar->IsRecording());
    EXPECT_STREQ("9秒", bar->GetSecondsLabel()->getString());
    // The eleventh step brings the count to ten and ends the recording while the finger is still
    // down.
    harness.step(1.0f);
    EXPECT_FALSE(bar->IsRecording());
    EXPECT_EQ((std::vector<std::string>{"start", "stop"}), chat->calls);
    EXPECT_EQ(nullptr, Panel());
    // The release that follows finds no recording.
    Release(finger);
    EXPECT_EQ((std::vector<std::string>{"start", "stop"}), chat->calls);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(TopBarVoiceTest, UnderOneSecondShowsTheToastAndStillStops) {
    SignIn(2);
    AddBar();
    const int finger = Press();
    harness.step(0.5f, 2);  // clock start, then half a second: no tick yet
    Release(finger);
    EXPECT_EQ((std::vector<std::string>{"start", "stop"}), chat->calls);
    EXPECT_EQ(std::vector<std::string>{"录音时间最短为1秒！"}, Toasts());
    EXPECT_EQ(nullptr, Panel());
}

TEST_F(TopBarVoiceTest, PressingDuringARecordingEndsItFirst) {
    SignIn(2);
    AddBar();
    // The handler is called directly, so no release comes between the two presses.
    bar->OnVoiceRecord(nullptr);
    harness.step(1.0f, 3);
    bar->OnVoiceRecord(nullptr);
    EXPECT_EQ((std::vector<std::string>{"start", "stop", "start"}), chat->calls);
    EXPECT_TRUE(bar->IsRecording());
    // The two seconds counted for the first recording must not carry over into the second.
    EXPECT_EQ(0.0f, bar->GetRecordedSeconds());
    // One panel: the old one went with its recording.
    int panels = 0;
    for (CCObject* o : effects->getChildren()->data())
        panels += static_cast<CCNode*>(o)->getTag() == CZorVanTop::kRecordPanelTag ? 1 : 0;
    EXPECT_EQ(1, panels);
}

TEST_F(TopBarVoiceTest, NothingWithoutPanelOrUser) {
    AddBar(false);
    SignIn(2);
    Release(Press());  // no chat panel
    EXPECT_FALSE(bar->IsRecording());
    EXPECT_TRUE(buys.empty());
    global->ClearUser();
    // The chat panel is now present, which leaves the missing user as the only reason for nothing
    // to happen.
    bar->SetChatFrame(chat, effects);
    Release(Press());  // no user
    EXPECT_TRUE(chat->calls.empty());
    EXPECT_TRUE(buys.empty());
    EXPECT_TRUE(Toasts().empty());
}

} // namespace
