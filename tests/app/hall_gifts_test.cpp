// The hall's main-2 handlers over the real connection: free gold, rewards, gift codes, recharges
// and the free-gold result.
#include <array>
#include <cstring>

#include "app/login/HallPageSeams.h"
#include "core/PacketBuffer.h"
#include "hall/lobby/CCGameHallView.h"
#include "tests/app/LoginFixture.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/overlay/CTopTip.h"
#include "ui/windows/CMessageBox.h"

using namespace logintest;
using testsupport::EngineHarness;

namespace {

using Bytes = std::vector<uint8_t>;

// Stands alone as the toast text when no entry has a part to show, as the single entry of kind 7
// below expects.
const std::string kRewardsHead = "亲爱的玩家,您获得了：";

// The count is written as given, not taken from the entries, so a case can state a count that
// disagrees with the body. The size is 2 + 8 bytes per entry: two entries make 18 bytes.
Bytes Rewards(uint16_t count, const std::vector<std::array<uint16_t, 3>>& entries) {
    PacketBuffer b;
    b.AppendU16(count);
    for (const auto& e : entries) {
        b.AppendU16(e[0]);
        b.AppendU16(e[1]);
        b.AppendU16(e[2]);
        // Fills the fourth field of an entry with a value that must not turn up in the text; none
        // of the expected toasts contains it.
        b.AppendU16(0xBEEF);
    }
    return Bytes(b.GetData(), b.GetData() + b.GetSize());
}

// Four 16-bit fields and one 32-bit field make 12 bytes, the length that the eleven- and
// thirteen-byte bodies below miss by one on either side.
Bytes FreeGold(uint16_t code, uint16_t today, uint16_t perDay, uint16_t gold, int32_t minutes) {
    PacketBuffer b;
    b.AppendU16(code);
    b.AppendU16(today);
    b.AppendU16(perDay);
    b.AppendU16(gold);
    b.AppendI32(minutes);
    return Bytes(b.GetData(), b.GetData() + b.GetSize());
}

class HallGiftsTest : public LoginTest {
protected:
    void TearDown() override {
        // The factory set by a test captures that test's local vector by reference, so it has to
        // be gone before another test can receive a 2/170.
        SetFreeGoldDialogFactory(nullptr);
        LoginTest::TearDown();
    }
    // Sends the message and, behind it, a 3/120, and runs frames until the 3/120 is taken: the
    // message before it has been handled.
    void deliver(uint16_t mainCmd, uint16_t subCmd, const Bytes& body) {
        // The previous call left the state at 9. Without this reset the wait below would be
        // satisfied at once, before the new message was handled.
        CGlobalData::GetInstance()->SetState(CGlobalData::kStateHall);
        HallServer().SendMerged({{mainCmd, subCmd, body}, {3, 120, {}}});
        // A failed ASSERT here leaves deliver alone; the calling test still runs on to its own
        // checks.
        ASSERT_TRUE(frames([&] { return state() == 9; }));
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (CTopTip* tip : EngineHarness::findAllByType<CTopTip>(layer)) out.push_back(tip->GetLabel()->getString());
        return out;
    }
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (CMessageBox* box : EngineHarness::findAllByType<CMessageBox>(layer))
            out.push_back(dynamic_cast<cocos2d::CCLabelTTF*>(box->GetBody())->getString());
        return out;
    }
    // Cases in a loop share one login, so a popup left from one case would be counted in the next.
    void clearPopups() {
        for (CTopTip* tip : EngineHarness::findAllByType<CTopTip>(layer)) tip->removeFromParentAndCleanup(true);
        for (CMessageBox* box : EngineHarness::findAllByType<CMessageBox>(layer)) box->removeFromParentAndCleanup(true);
    }
};

} // namespace

TEST_F(HallGiftsTest, FreeGoldGrantedIsABroadcastLineAndAToast) {
    loginToHall();
    deliver(2, 100, {});
    const std::string text = "恭喜您，成功领取免费金币！";
    EXPECT_EQ(toasts(), std::vector<std::string>{text});
    // The login can add a line of its own to this log, so the test looks at the last line and not
    // at the number of lines.
    const auto& lines = CLocalLogMgr::GetInstance()->speakerLogs;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().str, text);
    EXPECT_EQ(lines.back().color, "-1");
}

TEST_F(HallGiftsTest, RefusalsShowTheirBoxAndShortBodiesShowNothing) {
    loginToHall();
    struct Case {
        uint16_t sub;
        Bytes body;
        const char* text;  // null: nothing shown
    };
    // Codes 1 and 32 of 2/141 expect the same text. The bodies with a null text hold three bytes
    // and none, too few for the 32-bit code.
    const Case cases[] = {
        {101, I32(2), "亲，您今天已经领过免费金币咯！"},
        {101, I32(1), "亲，您的金币超过了2000不能再\n领取免费金币哦"},
        {101, I32(3), "抱歉，申请免费金币失败"},
        {101, {1, 0, 0}, nullptr},
        {141, I32(1), "亲，兑换失败！请核对信息再试"},
        {141, I32(2), "亲，密码错误！请确认密码再试"},
        {141, I32(4), "亲，此激活码已经使用过了"},
        {141, I32(8), "亲，抱歉，此激活码已过期了"},
        {141, I32(16), "亲，不好意思，您今天已经兑换过了"},
        {141, I32(32), "亲，兑换失败！请核对信息再试"},
        {141, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sub) + (c.text ? c.text : " short"));
        clearPopups();
        deliver(2, c.sub, c.body);
        EXPECT_EQ(boxes(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
    }
}

TEST_F(HallGiftsTest, RewardsToastJoinsThePartsAndSkipsWhatHasNone) {
    loginToHall();
    // A valid ten-byte body less its last byte. The byte lost belongs to the filler, so the three
    // fields before it are whole, and the message must still be refused for its length.
    Bytes cut = Rewards(1, {{0, 1, 0}});
    cut.pop_back();
    struct Case {
        Bytes body;
        std::vector<std::string> toasts;
    };
    // Kind 7 has no text but still counts as a place in the list: followed by kind 2 it gives the
    // head, then a comma, then the second part. A count of zero shows no toast at all, not a bare
    // head.
    const Case cases[] = {
        {Rewards(3, {{0, 100, 0}, {1, 5, 0}, {3, 20, 0}}), {kRewardsHead + "金币+100,元宝+5,经验+20"}},
        {Rewards(1, {{7, 9, 0}}), {kRewardsHead}},
        {Rewards(2, {{7, 9, 0}, {2, 1, 0}}), {kRewardsHead + ",小J+1"}},
        {Rewards(0, {}), {}},
        {Rewards(2, {{0, 1, 0}}), {}},                                    // one entry short
        {Rewards(1, {{0, 1, 0}, {0, 2, 0}}), {}},                         // one entry too many
        {cut, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.size());
        clearPopups();
        deliver(2, 140, c.body);
        EXPECT_EQ(toasts(), c.toasts);
    }
}

TEST_F(HallGiftsTest, RewardsAndGiftCodesTakeTheOverlayOffTheHallView) {
    loginToHall();
    for (uint16_t sub : {140, 141}) {
        SCOPED_TRACE(sub);
        CCGameHallView* hall = layer->GetHallView();
        // The overlay hangs on the hall view here, not on the login layer, so its removal has to
        // reach into that view.
        hall->addChild(CCLoadingShadowLayer::create(), 0, CCLoginLayer::kBusyTag);
        deliver(2, sub, {1});  // too short: the overlay goes all the same
        EXPECT_EQ(hall->getChildByTag(CCLoginLayer::kBusyTag), nullptr);
        EXPECT_TRUE(boxes().empty());
        EXPECT_TRUE(toasts().empty());
    }
}

TEST_F(HallGiftsTest, RechargeMessagesGoToTheHallViewAndAreDroppedWithoutIt) {
    loginToHall();
    deliver(2, 150, Bytes(37, 0));
    deliver(2, 160, Bytes(4, 0));
    // Closing by id makes the layer forget its hall view, which the ASSERT below confirms before
    // the same two messages are sent again.
    layer->OnChildClosed(static_cast<int>(layer->GetHallView()->m_uID));
    ASSERT_EQ(layer->GetHallView(), nullptr);
    deliver(2, 150, Bytes(37, 0));
    deliver(2, 160, {});
    // Covers all four deliveries, since nothing clears the popups in between; a box from the first
    // two would fail it as well.
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(toasts().empty());
}

TEST_F(HallGiftsTest, FreeGoldResultOpensTheDialogWithTheFieldsAndTheRechargeAction) {
    struct Made {
        FreeGoldResult result;
        cocos2d::CCObject* target = nullptr;
        cocos2d::SEL_CallFunc action = nullptr;
    };
    // Declared outside the factory so that each call adds to it: its size is the number of dialogs
    // asked for.
    std::vector<Made> made;
    SetFreeGoldDialogFactory([&](const FreeGoldResult& result, cocos2d::CCObject* target, cocos2d::SEL_CallFunc action) {
        made.push_back({result, target, action});
        cocos2d::CCNode* dialog = cocos2d::CCNode::create();
        // The tag lets the test find this node among the layer's children later, which shows that
        // the layer added what the factory returned.
        dialog->setTag(777);
        return dialog;
    });
    loginToHall();
    CCGameHallView* hall = layer->GetHallView();
    deliver(2, 170, FreeGold(0, 1, 3, 1000, 90));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].result.code, 0);
    EXPECT_EQ(made[0].result.claimsToday, 1);
    EXPECT_EQ(made[0].result.claimsPerDay, 3);
    EXPECT_EQ(made[0].result.goldGranted, 1000);
    EXPECT_EQ(made[0].result.minutesToNext, 90);
    // Target and action belong together: the action is a method of the hall view, so the target
    // has to be that view. Once the view is closed, both are expected to be null.
    EXPECT_EQ(made[0].target, hall);
    EXPECT_TRUE(made[0].action == callfunc_selector(CCGameHallView::ShowRecharge));
    EXPECT_NE(layer->getChildByTag(777), nullptr);

    // Eleven and thirteen bytes: no dialog.
    deliver(2, 170, Bytes(11, 0));
    deliver(2, 170, Bytes(13, 0));
    EXPECT_EQ(made.size(), 1u);

    // Without a hall view the dialog has no recharge action.
    layer->OnChildClosed(static_cast<int>(hall->m_uID));
    // A code other than 0 opens the dialog too. The size goes from 1 to 2 here, so neither body of
    // the wrong length was counted late.
    deliver(2, 170, FreeGold(3, 0, 3, 0, 0));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1].result.code, 3);
    EXPECT_EQ(made[1].target, nullptr);
    EXPECT_TRUE(made[1].action == nullptr);
}

TEST_F(HallGiftsTest, FreeGoldResultWithoutADialogShowsNothing) {
    loginToHall();
    // No factory is set in this test. The count is taken after the login, so the layer's own
    // children are in it and a dialog or box added directly to the layer would change it.
    const unsigned before = layer->getChildrenCount();
    deliver(2, 170, FreeGold(0, 1, 3, 1000, 90));
    EXPECT_EQ(layer->getChildrenCount(), before);
}
