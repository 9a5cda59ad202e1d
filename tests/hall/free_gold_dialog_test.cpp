/*
 * Checks the dialog that tells a player how a free gold claim went. One parameterized test builds
 * it from a FreeGoldResult and compares texts, places and buttons with a table row. A second
 * fixture puts the dialog into a running scene, fires its buttons or taps beside it, and expects
 * the parent layer to be empty afterwards. Both fixtures set the layout scale to 1 first, so the
 * expected coordinates are unscaled.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/util/LayoutScale.h"
#include "engine/cocos2d.h"
#include "hall/freegold/CFreeGoldResultDlg.h"
#include "hall/freegold/FreeGoldTexts.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "ui/buttons/CButton.h"
#include "ui/layers/CCMainLayer.h"

using namespace cocos2d;

namespace {

FreeGoldResult Result(uint16_t code, uint16_t today, uint16_t limit, uint16_t gold, int32_t minutes) {
    FreeGoldResult r;
    r.code = code;
    r.claimsToday = today;
    r.claimsPerDay = limit;
    r.goldGranted = gold;
    r.minutesToNext = minutes;
    return r;
}

// The cast to CButton is unchecked, so pass only a button that exists. A label of another class
// reads as an empty text and fails the comparison instead of crashing.
std::string LabelText(CCNode* button) {
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(static_cast<CButton*>(button)->GetLabel());
    return label ? label->getString() : "";
}

struct Case {
    FreeGoldResult result;
    const char* first;
    const char* second;
    const char* minutes;  // null: not shown
    bool charge;
    float okX;
};

class FreeGoldDialogTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { LayoutScale::Set(1, 1); }
    testsupport::EngineHarness h;
    testsupport::EngineFiles files;
};

TEST_P(FreeGoldDialogTest, TextsMinutesAndButtonsFollowTheResult) {
    const Case& c = GetParam();
    CFreeGoldResultDlg* dlg = CFreeGoldResultDlg::create(c.result);
    ASSERT_NE(dlg, nullptr);
    const std::vector<CCLabelTTF*>& labels = dlg->GetLabels();
    // Four labels are the two lines, the number and its unit; without a time there are only the
    // two lines. This is an ASSERT because the indexes below would otherwise run past the vector.
    ASSERT_EQ(labels.size(), c.minutes ? 4u : 2u);
    EXPECT_EQ(std::string(labels[0]->getString()), c.first);
    EXPECT_EQ(std::string(labels[1]->getString()), c.second);
    EXPECT_FLOAT_EQ(labels[0]->getPositionX(), 47.5f);
    EXPECT_FLOAT_EQ(labels[0]->getPositionY(), 384 - 135.5f);
    EXPECT_FLOAT_EQ(labels[1]->getPositionY(), 384 - 165.5f);
    if (c.minutes) {
        EXPECT_EQ(std::string(labels[2]->getString()), c.minutes);
        const ccColor3B green = labels[2]->getColor();
        EXPECT_EQ(green.r, 10);
        EXPECT_EQ(green.g, 255);
        EXPECT_EQ(green.b, 10);
        // The number starts where the second line ends and the unit where the number ends, so both
        // places come from measured text widths.
        EXPECT_FLOAT_EQ(labels[2]->getPositionX(), 47.5f + labels[1]->getContentSize().width);
        EXPECT_EQ(std::string(labels[3]->getString()), "分钟。");
        EXPECT_FLOAT_EQ(labels[3]->getPositionX(), labels[2]->getPositionX() + labels[2]->getContentSize().width);
    }
    EXPECT_EQ(LabelText(dlg->GetOkButton()), "知道了");
    EXPECT_FLOAT_EQ(dlg->GetOkButton()->getPositionX(), c.okX);
    EXPECT_FLOAT_EQ(dlg->GetOkButton()->getPositionY(), 112.5f);
    EXPECT_FLOAT_EQ(dlg->GetOkButton()->getScale(), 0.75f);
    if (c.charge) {
        ASSERT_NE(dlg->GetChargeButton(), nullptr);
        EXPECT_EQ(LabelText(dlg->GetChargeButton()), "充值");
        EXPECT_FLOAT_EQ(dlg->GetChargeButton()->getPositionX(), 360.5f);
    } else {
        EXPECT_EQ(dlg->GetChargeButton(), nullptr);
    }
}

// With code 0 the time shows only while claims are left: 2 of 3 shows it, 3 of 3 and 5 of 3 do
// not. 65535 is the largest gold a uint16_t holds, and -1 minutes is printed as it stands. Code 7
// gets the general failure text. Alone, the OK button sits at 258, the middle between 155.5 and
// 360.5, where the two buttons stand when recharge is offered.
INSTANTIATE_TEST_SUITE_P(
    Codes, FreeGoldDialogTest,
    ::testing::Values(
        Case{Result(0, 2, 3, 500, 120), "亲，你成功领取了500免费金币，", "距离下次免费金币领取还有", "120", false, 258},
        Case{Result(0, 3, 3, 500, 120), "亲，你成功领取了500免费金币，", "您今天的免费金币已经领取完毕了。", nullptr, false, 258},
        Case{Result(0, 5, 3, 65535, 0), "亲，你成功领取了65535免费金币，", "您今天的免费金币已经领取完毕了。", nullptr, false, 258},
        Case{Result(1, 1, 3, 0, 45), "亲，已经领取过了。距离下次免费", "金币领取还有", "45", true, 155.5f},
        Case{Result(1, 1, 3, 0, -1), "亲，已经领取过了。距离下次免费", "金币领取还有", "-1", true, 155.5f},
        Case{Result(2, 3, 3, 0, 0), "亲，您今天的免费金币已经领取完", "毕了。", nullptr, true, 155.5f},
        Case{Result(3, 0, 3, 0, 0), "亲，您的金币已经超过了领取上限", "了。", nullptr, true, 155.5f},
        Case{Result(7, 0, 0, 0, 0), "领取免费金币失败！", "请稍后重试或联系客服！", nullptr, true, 155.5f}));

class Recharge : public CCObject {
public:
    void Open() { ++opened; }
    int opened = 0;
};

class FreeGoldCloseTest : public ::testing::Test {
protected:
    void SetUp() override { LayoutScale::Set(1, 1); }
    // The parent layer holds the dialog, so do not use the returned pointer once the dialog has
    // closed. Each call replaces parent, and the tests count the children of the latest one.
    CFreeGoldResultDlg* Show(const FreeGoldResult& result) {
        CFreeGoldResultDlg* dlg = CFreeGoldResultDlg::create(result);
        parent = CCMainLayer::create();
        parent->addChild(dlg);
        h.runNode(parent);
        return dlg;
    }
    testsupport::EngineHarness h;
    testsupport::EngineFiles files;
    CCMainLayer* parent = nullptr;
};

TEST_F(FreeGoldCloseTest, RechargeRunsTheCallbackThenCloses) {
    Recharge target;
    CFreeGoldResultDlg* dlg = Show(Result(2, 3, 3, 0, 0));
    dlg->SetChargeCallback(&target, callfunc_selector(Recharge::Open));
    dlg->GetChargeButton()->FireEvent(CButton::kEventClick);
    EXPECT_EQ(target.opened, 1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(FreeGoldCloseTest, RechargeWithoutCallbackOnlyCloses) {
    CFreeGoldResultDlg* dlg = Show(Result(7, 0, 0, 0, 0));
    dlg->GetChargeButton()->FireEvent(CButton::kEventClick);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// Each pass needs a new dialog, as the one before has closed. The point (5, 5) lies near a corner
// of the screen, beside the dialog.
TEST_F(FreeGoldCloseTest, OkCloseAndAnOutsideTouchClose) {
    for (int way = 0; way < 3; ++way) {
        CFreeGoldResultDlg* dlg = Show(Result(0, 1, 3, 800, 30));
        if (way == 0) dlg->GetOkButton()->FireEvent(CButton::kEventClick);
        if (way == 1) dlg->GetCloseButton()->FireEvent(CButton::kEventClick);
        if (way == 2) h.tap(5, 5);
        EXPECT_EQ(parent->getChildrenCount(), 0u) << "way " << way;
    }
}

TEST_F(FreeGoldCloseTest, Snapshots) {
    Show(Result(0, 2, 3, 500, 120));
    h.advance(0.2f);
    EXPECT_TRUE(h.snapshot("free_gold_granted.png"));
    Show(Result(1, 1, 3, 0, 45));
    h.advance(0.2f);
    EXPECT_TRUE(h.snapshot("free_gold_already.png"));
}

} // namespace
