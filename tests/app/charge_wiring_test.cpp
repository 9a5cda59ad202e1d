/*
 * Checks that WireLayers fills the seams through which the table, the hall, the end view and the
 * top bar get their money dialogs, and that UnwireLayers empties them again. Each test opens
 * dialogs through the seams, tells them by their type, then unwires and asks once more. The seams
 * are reached through global accessors, so what one test wires it must also unwire.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/LayerWiring.h"
#include "commerce/charge/CChargeQuickView.h"
#include "commerce/charge/CChargeTipView.h"
#include "commerce/shop/CCShop_item_buy_frame.h"
#include "data/item/IItemManager.h"
#include "data/ManagerRegistry.h"
#include "hall/lobby/HallPages.h"
#include "hall/lobby/HallScreenSeams.h"
#include "table/game/TableSeams.h"
#include "table/result/EndViewHooks.h"
#include "table/seat/QuickChargeHook.h"
#include "table/top/TopBarServices.h"
#include "tests/support/EngineHarness.h"
#include "tests/app/AppFixture.h"

namespace {

// The dialogs need the whole generated bundle, not only the common sheet.
class ChargeWiringTest : public AppTest {
protected:
    ChargeWiringTest() {
        namespace fs = std::filesystem;
        // The iterator doesn't descend, so just the bundle's top-level files are copied. A file
        // already in the fixture's directory wins: copy_file without options reports an error when
        // the target exists.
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
    // Fatal on failure, because the next line calls the hook.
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
    // This function stays callable without its factory and answers null.
    EXPECT_EQ(nullptr, CreateQuickChargeView(1000));
    EXPECT_FALSE(HasHallPageFactory(HallPage::kRecharge));
}

// The top bar's push-to-talk without a voice item opens the item's buy dialog on the table.
TEST_F(ChargeWiringTest, TheTopBarsItemOfferOpensTheBuyDialogUntilUnwired) {
    IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    ASSERT_NE(nullptr, items);
    // GTEST_SKIP returns from the test, so it stands before WireLayers and the retain: nothing is
    // left wired or held.
    if (!items->GetItem(48)) GTEST_SKIP() << "the bundle's item table is not loaded here";
    WireLayers(&agent);
    cocos2d::CCNode* table = cocos2d::CCNode::create();
    // create() returns an autoreleased node; this reference keeps it for both halves and is paired
    // with the release at the end.
    table->retain();
    topbar::OpenItemBuyFrame(table, 48, 1);
    EXPECT_NE(nullptr, testsupport::EngineHarness::findByType<CCShop_item_buy_frame>(table));
    // Clears the first dialog, so that the search after unwiring can find only one opened by the
    // second call.
    table->removeAllChildrenWithCleanup(true);

    UnwireLayers();
    topbar::OpenItemBuyFrame(table, 48, 1);
    EXPECT_EQ(nullptr, testsupport::EngineHarness::findByType<CCShop_item_buy_frame>(table));
    table->release();
}

} // namespace
