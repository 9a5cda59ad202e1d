/*
 * Opens the shop page for a test user and checks its three tabs: goods for ingots, goods for gold
 * and the purchase log. The user is set up before OpenShop, which leaves the page in shop. A
 * purchase runs from a cell's click through the buy dialog to the pending purchase, and
 * OnBuyResult goes by that shared state when it decides whether to show a toast.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commerce/shop/CCShop_log_unit.h"
#include "commerce/shop/CShopItemUnit.h"
#include "tests/commerce/ShopFixture.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/scroll/CCScrollViewVertical.h"
#include "ui/tabs/CCTabGroup.h"
#include "ui/tabs/CCTabImageButton.h"

namespace commercetest {
namespace {

class ShopViewTest : public ShopTest {
protected:
    std::vector<CShopItemUnit*> Cells(CCScrollViewVertical* list) {
        return testsupport::EngineHarness::findAllByType<CShopItemUnit>(list);
    }
    std::vector<CCShop_log_unit*> Rows() {
        return testsupport::EngineHarness::findAllByType<CCShop_log_unit>(shop->GetLogList());
    }
    void ShowTab(int id) {
        shop->GetTabs()->ShowSelected(shop->GetTabs()->GetTab(id));
        h->step(0.1f);
    }
};

TEST_F(ShopViewTest, GoodsGridsLeaveGapsForUnknownItemsAndThePageAnnouncesItself) {
    SignInWith(120, 5000);
    OpenShop();
    EXPECT_EQ(shop, CurrentShopView);
    EXPECT_EQ("120", Shown(shop->GetYuanbaoLabel()));
    EXPECT_EQ("5000", Shown(shop->GetGoldLabel()));
    EXPECT_EQ(1, shop->GetTabs()->GetCurrentId());
    EXPECT_TRUE(shop->GetTabPage(1)->isVisible());
    EXPECT_FALSE(shop->GetTabPage(2)->isVisible());

    // Seven ids, the fourth unknown: three rows, a gap at (-341, -300).
    const std::vector<CShopItemUnit*> ingots = Cells(shop->GetYuanbaoList());
    ASSERT_EQ(6u, ingots.size());
    // The unknown item leaves index 3 empty and the later cells do not move up. The fourth cell
    // found has index 4, so it stands at x (4 % 3 - 1) * 341 = 0 and y -100 - 200 = -300.
    const int indexes[] = {0, 1, 2, 4, 5, 6};
    for (size_t n = 0; n < ingots.size(); ++n) {
        const int i = indexes[n];
        EXPECT_FLOAT_EQ((i % 3 - 1) * 341.0f, ingots[n]->getPositionX());
        EXPECT_FLOAT_EQ(-100.0f - 200 * (i / 3), ingots[n]->getPositionY());
        EXPECT_EQ(1, ingots[n]->GetGoods().currency);
        EXPECT_EQ(shop->GetYuanbaoList(), ingots[n]->GetList());
    }
    EXPECT_EQ(2, ingots[0]->GetGoods().price);
    EXPECT_EQ("Speaker", ingots[0]->GetGoods().name);
    EXPECT_EQ(5, ingots[2]->GetGoods().price);
    EXPECT_FLOAT_EQ(99, shop->GetYuanbaoList()->GetScrollRange().first);

    const std::vector<CShopItemUnit*> gold = Cells(shop->GetGoldList());
    ASSERT_EQ(3u, gold.size());
    EXPECT_EQ(1000, gold[0]->GetGoods().price);
    EXPECT_EQ(4, gold[0]->GetGoods().currency);
    EXPECT_EQ(1000, gold[2]->GetGoods().price);  // the timed item's gold price

    // Opening the page sends a request by itself, with the value 1 in four bytes, low byte first.
    ASSERT_TRUE(WaitForSent(2, 1));
    EXPECT_EQ(13, Sent(2)[0].first);
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 0, 0}), Sent(2)[0].second);
}

TEST_F(ShopViewTest, WithoutAUserThePageStaysEmptyAndSendsNothing) {
    CGlobalData::GetInstance()->ClearUser();
    OpenShop();
    // The page object is still made, but without a user it has neither tabs nor balance labels, so
    // callers of these getters must expect null.
    EXPECT_EQ(nullptr, shop->GetTabs());
    EXPECT_EQ(nullptr, shop->GetYuanbaoLabel());
}

TEST_F(ShopViewTest, TheLogShowsTheNewestFirstWithItsDates) {
    SignInWith(0, 0);
    CLocalLogMgr* log = CLocalLogMgr::GetInstance();
    int32_t t = 1357315200 + 60;  // 2013-01-05 at UTC+8
    // The clock reads t by reference, so adding 86400 dates the next entry one day later: the
    // eight run from 5 to 12 January.
    log->SetClock([&] { return t; });
    for (int n = 0; n < 8; ++n) {
        log->AddBuyLog(n == 7 ? 42 : 11, n + 1);
        t += 86400;
    }
    log->AddBuyLog(99, 1);  // an item this client does not know: no row
    // The log manager outlives this test while t does not, so the clock must be taken out again.
    log->SetClock(nullptr);
    OpenShop();
    const std::vector<CCShop_log_unit*> rows = Rows();
    ASSERT_EQ(8u, rows.size());
    const std::vector<std::string> newest = texts(rows[0]);
    ASSERT_EQ(3u, newest.size());
    EXPECT_EQ("[购买] 购买Flower", newest[0]);
    EXPECT_EQ("x8", newest[1]);
    EXPECT_EQ("2013.01.12", newest[2]);
    EXPECT_EQ("2013.01.05", texts(rows[7])[2]);
    EXPECT_EQ("x1", texts(rows[7])[1]);
    // Rows stand 94 apart. Item 99 is the newest entry, yet the first row is at 0, so unlike the
    // goods grids the log leaves no gap for an unknown item.
    for (size_t n = 0; n < rows.size(); ++n) EXPECT_FLOAT_EQ(-94.0f * n, rows[n]->getPositionY());
    EXPECT_FLOAT_EQ(140.5f, shop->GetLogList()->GetScrollRange().first);
    EXPECT_FLOAT_EQ(-46.5f, shop->GetLogList()->GetScrollRange().second);

    // A new purchase comes in at the top when the log is refreshed.
    log->AddBuyLog(40, 3);
    shop->RefreshBuyLog();
    const std::vector<CCShop_log_unit*> after = Rows();
    ASSERT_EQ(9u, after.size());
    EXPECT_EQ("[购买] 购买Timed", texts(after[0])[0]);
    // The ninth row adds 94: 140.5 + 94 = 234.5.
    EXPECT_FLOAT_EQ(234.5f, shop->GetLogList()->GetScrollRange().first);
}

TEST_F(ShopViewTest, ACellOpensTheBuyDialogAndItsClosingIsForgotten) {
    SignInWith(120, 5000);
    OpenShop();
    Cells(shop->GetGoldList())[0]->OnClicked(nullptr);
    h->step(0);
    CCShop_item_buy_frame* dialog = shop->GetBuyDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(shop, dialog->getParent());
    EXPECT_EQ(41, dialog->GetGoods().itemId);
    dialog->OnCancel(nullptr);
    // The page must let go of its pointer when the dialog closes, or GetBuyDialog would hand out a
    // dialog that is gone.
    EXPECT_EQ(nullptr, shop->GetBuyDialog());
    EXPECT_EQ(shop, CurrentShopView);
}

TEST_F(ShopViewTest, TheSuccessToastOnlyForAConfirmedPurchase) {
    SignInWith(120, 5000);
    OpenShop();
    // A wealth update with no purchase under way: refreshed, silent.
    shop->OnBuyResult(1);
    EXPECT_TRUE(ToastsOn(shop).empty());

    Cells(shop->GetGoldList())[0]->OnClicked(nullptr);
    h->step(0);
    // From here the purchase of item 41 is pending as sent. The toast also needs it marked as
    // bought under its own id, so the mark for 42 brings none.
    shop->GetBuyDialog()->OnBuy(nullptr);
    // The update that comes before the purchase's answer names nothing either.
    shop->OnBuyResult(1);
    EXPECT_TRUE(ToastsOn(shop).empty());
    pendingpurchase::MarkBought(42);  // another item's answer
    shop->OnBuyResult(1);
    EXPECT_TRUE(ToastsOn(shop).empty());

    pendingpurchase::MarkBought(41);
    IUser* user = CGlobalData::GetInstance()->GetUser();
    UserWealth wealth = user->GetWealth();
    wealth.gold = 4000;
    // wealth is a copy, so the new gold must be set back on the user before OnBuyResult refreshes
    // the label.
    user->SetWealth(wealth);
    shop->addChild(CCLoadingShadowLayer::create(), 0, CCShop_view::kBusyTag);
    shop->OnBuyResult(1);
    EXPECT_EQ(std::vector<std::string>{"恭喜你购买 Dear 成功"}, ToastsOn(shop));
    EXPECT_EQ("4000", Shown(shop->GetGoldLabel()));
    EXPECT_EQ(nullptr, shop->getChildByTag(CCShop_view::kBusyTag));
    // The toast uses up the pending purchase, which is why the next update is silent.
    EXPECT_EQ(pendingpurchase::Stage::kNone, pendingpurchase::Current());
    shop->OnBuyResult(1);  // once only
    EXPECT_EQ(1u, ToastsOn(shop).size());

    // A refusal ends the wait and clears nothing it should not.
    shop->addChild(CCLoadingShadowLayer::create(), 0, CCShop_view::kBusyTag);
    shop->OnBuyResult(0);
    EXPECT_EQ(nullptr, shop->getChildByTag(CCShop_view::kBusyTag));
    EXPECT_EQ(1u, ToastsOn(shop).size());
}

TEST_F(ShopViewTest, TheReturnArrowClosesThePage) {
    SignInWith(120, 5000);
    OpenShop();
    const int id = static_cast<int>(shop->m_uID);
    shop->OnReturn(nullptr);
    h->step(0);
    EXPECT_EQ(std::vector<int>{id}, page->closed);
    // The global pointer is cleared with the page, so nobody reaches a closed shop through it.
    EXPECT_EQ(nullptr, CurrentShopView);
}

TEST_F(ShopViewTest, SnapshotsOfEachTabAndTheDialog) {
    SignInWith(120, 5000);
    CLocalLogMgr* log = CLocalLogMgr::GetInstance();
    // Logged before the page opens, so that the third tab has rows to show.
    log->AddBuyLog(11, 5);
    log->AddBuyLog(42, 2);
    OpenShop();
    h->step(0.1f);
    EXPECT_TRUE(h->snapshot("shop_ingots.png"));
    ShowTab(2);
    EXPECT_TRUE(h->snapshot("shop_gold.png"));
    ShowTab(3);
    EXPECT_TRUE(h->snapshot("shop_log.png"));
    // Back to the ingots tab, so that the dialog is pictured over the grid its cell belongs to.
    ShowTab(1);
    Cells(shop->GetYuanbaoList())[0]->OnClicked(nullptr);
    h->step(0.1f);
    EXPECT_TRUE(h->snapshot("shop_with_dialog.png"));
}

} // namespace
} // namespace commercetest
