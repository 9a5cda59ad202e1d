#include <gtest/gtest.h>

#include <filesystem>

#include "app/LayerWiring.h"
#include "commerce/charge/CChargeQuickView.h"
#include "commerce/charge/CChargeTipView.h"
#include "hall/lobby/HallPages.h"
#include "hall/lobby/HallScreenSeams.h"
#include "table/game/TableSeams.h"
#include "table/result/EndViewHooks.h"
#include "table/seat/QuickChargeHook.h"
#include "tests/app/AppFixture.h"

namespace {

// The dialogs need the whole generated bundle, not only the common sheet.
class ChargeWiringTest : public AppTest {
protected:
    ChargeWiringTest() {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& e : fs::directory_iterator(testsupport::EngineFiles::bundle())) {
            const fs::path to = fs::path(bundleDir.path()) / e.path().filename();
            if (e.is_regular_file() && !fs::exists(to)) fs::copy_file(e.path(), to);
        }
    }
};

// The program's start-up hands the table and the hall the money prompts, and takes them back.
TEST_F(ChargeWiringTest, TheSeamsMakeTheMoneyPromptsUntilUnwired) {
    WireLayers(&agent);
    ChargeTipActions actions;
    cocos2d::CCNode* tableTip = GetTableSeams().makeChargeTip(1, 0, 50, 0, actions);
    EXPECT_NE(nullptr, dynamic_cast<CChargeTipView*>(tableTip));
    cocos2d::CCNode* hallTip = GetHallScreenSeams().makeChargeTip(0, 5, 100, nullptr);
    EXPECT_NE(nullptr, dynamic_cast<CChargeTipView*>(hallTip));
    EXPECT_NE(nullptr, dynamic_cast<CChargeQuickView*>(CreateQuickChargeView(1000)));
    ASSERT_TRUE(static_cast<bool>(GetEndViewHooks().createChargeQuickView));
    EXPECT_NE(nullptr, dynamic_cast<CChargeQuickView*>(GetEndViewHooks().createChargeQuickView(1000)));
    EXPECT_TRUE(HasHallPageFactory(HallPage::kRecharge));
    EXPECT_TRUE(static_cast<bool>(GetTableSeams().quickRecharge));

    UnwireLayers();
    EXPECT_FALSE(static_cast<bool>(GetTableSeams().makeChargeTip));
    EXPECT_FALSE(static_cast<bool>(GetTableSeams().quickRecharge));
    EXPECT_FALSE(static_cast<bool>(GetHallScreenSeams().makeChargeTip));
    EXPECT_FALSE(static_cast<bool>(GetHallScreenSeams().chargeGoodsList));
    EXPECT_FALSE(static_cast<bool>(GetEndViewHooks().createChargeQuickView));
    EXPECT_EQ(nullptr, CreateQuickChargeView(1000));
    EXPECT_FALSE(HasHallPageFactory(HallPage::kRecharge));
}

} // namespace
