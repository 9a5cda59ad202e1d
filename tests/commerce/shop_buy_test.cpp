/*
 * Checks the dialog that buys goods, after a first test of the shop's price and layout functions
 * on their own. SignInWith sets the ingots, the gold and an optional membership kind; OpenDialog
 * then shows goods whose currency is 1 for ingots or 4 for gold. The test steps the count and
 * calls OnBuy or OnCancel. The outcome is read from shared state: page->closed,
 * LastPurchasedGoods, the pending purchase stage and the messages recorded under 51.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commerce/shop/ShopLayout.h"
#include "tests/commerce/ShopFixture.h"
#include "ui/buttons/CButton.h"
#include "ui/widgets/CCStepperControl.h"

namespace commercetest {
namespace {

struct TipCall {
    cocos2d::CCNode* parent;
    int mode;
    int32_t ingots;
    int32_t gold;
    std::string text;
};

class ShopBuyTest : public ShopTest {
protected:
    // Puts a recorder in place of the charge prompt, so it must be called before OnBuy. A null
    // text is stored as "(none)", because a std::string cannot be built from a null pointer.
    void RecordChargeTips() {
        CGlobalData::SetChargeTipOpener([this](cocos2d::CCNode* parent, uint8_t mode, int32_t ingots, int32_t gold,
                                               const char* text) {
            tips.push_back({parent, mode, ingots, gold, text ? text : "(none)"});
        });
    }
    // Lays out each value as four bytes, low byte first, as the request carries it: 41 becomes 41,
    // 0, 0, 0. The cast to unsigned keeps the sign out of the shifts.
    static std::vector<uint8_t> Words(std::initializer_list<int32_t> words) {
        std::vector<uint8_t> out;
        for (int32_t w : words) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * i)));
        }
        return out;
    }
    std::vector<TipCall> tips;
};

TEST(ShopLayoutTest, TotalsRangesPlacesAndDates) {
    EXPECT_EQ(2400, shop::DiscountedTotal(3, 1000, 80));
    EXPECT_EQ(0, shop::DiscountedTotal(1, 1, 80));  // toward zero
    EXPECT_EQ(65535LL * 100000, shop::DiscountedTotal(65535, 100000, 100));  // beyond 32 bits
    // Seven and nine goods both take three rows of three, hence the same top; twelve take a fourth
    // row.
    EXPECT_FLOAT_EQ(99, shop::GoodsScrollTop(7));
    EXPECT_FLOAT_EQ(99, shop::GoodsScrollTop(9));
    EXPECT_FLOAT_EQ(249.5f, shop::GoodsScrollTop(12));
    // One more log row raises the top by 94: 46.5 + 94 = 140.5.
    EXPECT_FLOAT_EQ(46.5f, shop::LogScrollTop(7));
    EXPECT_FLOAT_EQ(140.5f, shop::LogScrollTop(8));
    // The formula of the next line would give 35 * 4 - 131.25 = 8.75 for four lines, but 17.5 is
    // expected, so it does not hold for short texts.
    EXPECT_FLOAT_EQ(17.5f, shop::DescriptionScrollTop(4));
    EXPECT_FLOAT_EQ(35 * 5 - 131.25f, shop::DescriptionScrollTop(5));
    const float xs[] = {-341, 0, 341};
    for (int i = 0; i < 7; ++i) {
        // Three cells to a row: i = 5 gives column 5 % 3 = 2 and row 5 / 3 = 1, so the cell stands
        // at (341, -300).
        EXPECT_FLOAT_EQ(xs[i % 3], shop::CellPosition(i).x);
        EXPECT_FLOAT_EQ(-100 - 200 * (i / 3), shop::CellPosition(i).y);
    }
    // 1357315200 is 16:00 UTC on 4 January 2013, which is midnight of the 5th at UTC+8. The last
    // two values fall exactly on such a midnight and belong to the day that begins.
    struct Case {
        int32_t seconds;
        const char* date;
    } cases[] = {
        {1357315200 + 60, "2013.01.05"},   // just after midnight at UTC+8
        {1357315200 - 60, "2013.01.04"},   // just before
        {1385308800 + 3600, "2013.11.25"},
        {1383580800, "2013.11.05"},
        {1359043200, "2013.01.25"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.date, shop::LogDate(c.seconds)) << c.seconds;
}

// 2500 gold pays for 2 at 1000. The stepper's own maximum is kMaxCount, so it is the check against
// the balance that puts the count back, and both labels must follow instead of keeping the refused
// 3.
TEST_F(ShopBuyTest, TheStepperStepsBackToTheLargestAffordableCount) {
    SignInWith(0, 2500);
    CCShop_item_buy_frame* dialog = OpenDialog(Goods(41, "Dear", 1000, 4));
    ASSERT_NE(nullptr, dialog);
    CCStepperControl* stepper = dialog->GetStepper();
    EXPECT_EQ(1, stepper->GetValue());
    EXPECT_EQ(CCShop_item_buy_frame::kMaxCount, stepper->GetMaximum());
    EXPECT_EQ("2500", Shown(dialog->GetBalanceLabel()));
    stepper->Increment();
    EXPECT_EQ(2, stepper->GetValue());
    EXPECT_EQ("2000", Shown(dialog->GetNeedLabel()));
    stepper->Increment();  // 3000 > 2500: back to 2
    EXPECT_EQ(2, stepper->GetValue());
    EXPECT_EQ("2", Shown(dialog->GetCountLabel()));
    EXPECT_EQ("2000", Shown(dialog->GetNeedLabel()));
}

// Not even one is affordable, yet the count stays at 1 instead of 0, and the button stays enabled
// so that OnBuy can lead to the charge prompt.
TEST_F(ShopBuyTest, AnUnaffordableSingleItemStaysShown) {
    SignInWith(0, 500);
    CCShop_item_buy_frame* dialog = OpenDialog(Goods(41, "Dear", 1000, 4));
    ASSERT_NE(nullptr, dialog);
    dialog->GetStepper()->Increment();
    EXPECT_EQ(1, dialog->GetStepper()->GetValue());
    EXPECT_EQ("1000", Shown(dialog->GetNeedLabel()));
    EXPECT_TRUE(dialog->GetBuyButton()->IsEnabled());
}

// 100 ingots would pay for 20 at 5 each, so it is the item and not the money that holds the
// maximum at 1.
TEST_F(ShopBuyTest, ATimedItemIsBoughtOneAtATime) {
    SignInWith(100, 0);
    CCShop_item_buy_frame* dialog = OpenDialog(Goods(40, "Timed", 5, 1));
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(1, dialog->GetStepper()->GetMaximum());
    dialog->GetPlusButton()->activate();
    dialog->GetStepper()->Increment();
    EXPECT_EQ(1, dialog->GetStepper()->GetValue());
}

TEST_F(ShopBuyTest, TheNeedLabelTakesTheMembersDiscountButTheCheckTheFullTotal) {
    struct Case {
        uint8_t vip;
        int32_t gold;
        const char* needAtThree;
        int countAfter;
    } cases[] = {
        {4, 5000, "2400", 3},  // listed: 80 percent
        {7, 5000, "3000", 3},  // a kind the table does not list pays the full price
        {0, 5000, "3000", 3},  // no membership
        {4, 2500, "2400", 2},  // 2400 discounted, but 3000 is checked: back to 2
    };
    // For kind 4 at count 3 the label shows 3 * 1000 * 80 / 100 = 2400, while 3000 is held against
    // the gold. With 2500 gold the count drops to 2 and the label to 2 * 1000 * 80 / 100 = 1600.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.vip));
        SignInWith(0, c.gold, c.vip);
        CCShop_item_buy_frame* dialog = OpenDialog(Goods(41, "Dear", 1000, 4));
        ASSERT_NE(nullptr, dialog);
        dialog->GetStepper()->Increment();
        cocos2d::CCLabelTTF* need = dialog->GetNeedLabel();
        if (c.countAfter == 3) {
            dialog->GetStepper()->Increment();
            EXPECT_EQ(c.needAtThree, Shown(need));
        } else {
            dialog->GetStepper()->Increment();
            EXPECT_EQ(c.vip == 4 ? "1600" : "2000", Shown(need));
        }
        EXPECT_EQ(c.countAfter, dialog->GetStepper()->GetValue());
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(ShopBuyTest, EnoughMoneySendsTheRequestAndCloses) {
    SignInWith(0, 5000);
    Connect();
    CCShop_item_buy_frame* dialog = OpenDialog(Goods(41, "Dear", 1000, 4));
    ASSERT_NE(nullptr, dialog);
    dialog->GetStepper()->Increment();
    // Taken first, because OnBuy has already removed the dialog from the page when it returns.
    const int id = static_cast<int>(dialog->m_uID);
    dialog->OnBuy(nullptr);
    EXPECT_EQ(std::vector<int>{id}, page->closed);
    EXPECT_EQ(nullptr, testsupport::EngineHarness::findByType<CCShop_item_buy_frame>(page));
    EXPECT_EQ(41, LastPurchasedGoods.itemId);
    EXPECT_EQ(pendingpurchase::Stage::kSent, pendingpurchase::Current());
    ASSERT_TRUE(WaitForSent(51, 1));
    EXPECT_EQ(1, Sent(51)[0].first);
    // The request is currency, item id and count: gold, item 41, two pieces.
    EXPECT_EQ(Words({4, 41, 2}), Sent(51)[0].second);
}

TEST_F(ShopBuyTest, AMemberIsRefusedTheGoldMembershipAndTheDialogStays) {
    SignInWith(100, 0, 4);
    Connect();
    CCShop_item_buy_frame* dialog = OpenDialog(Goods(38, "GoldVip", 30, 1));
    ASSERT_NE(nullptr, dialog);
    dialog->OnBuy(nullptr);
    EXPECT_EQ(std::vector<std::string>{"您已经是会员，不能购买金币会员"}, ToastsOn(dialog));
    EXPECT_EQ(page, dialog->getParent());
    // The goods are noted even though the purchase is refused, so LastPurchasedGoods alone does
    // not mean that a request went out; the pending stage tells that.
    EXPECT_EQ(38, LastPurchasedGoods.itemId);
    EXPECT_EQ(pendingpurchase::Stage::kNone, pendingpurchase::Current());
    dialog->removeFromParentAndCleanup(true);

    // A non-member's purchase of it goes out, and is the only one.
    SignInWith(100, 0, 0);
    dialog = OpenDialog(Goods(38, "GoldVip", 30, 1));
    ASSERT_NE(nullptr, dialog);
    dialog->OnBuy(nullptr);
    ASSERT_TRUE(WaitForSent(51, 1));
    // One message in total, so the refused attempt above sent nothing.
    ASSERT_EQ(1u, Sent(51).size());
    EXPECT_EQ(Words({1, 38, 1}), Sent(51)[0].second);
}

TEST_F(ShopBuyTest, ShortMoneyOpensThePromptInsteadOfSending) {
    RecordChargeTips();
    // Gold short by 150 with 5 ingots: 2 ingots can be exchanged.
    SignInWith(5, 850);
    CCShop_item_buy_frame* dialog = OpenDialog(Goods(41, "Dear", 1000, 4));
    ASSERT_NE(nullptr, dialog);
    dialog->OnBuy(nullptr);
    // Ingots short by 30.
    SignInWith(0, 0);
    dialog = OpenDialog(Goods(38, "GoldVip", 30, 1));
    ASSERT_NE(nullptr, dialog);
    dialog->OnBuy(nullptr);
    ASSERT_EQ(2u, tips.size());
    // Mode 1 goes with missing gold and 0 with missing ingots. The text names the shortage: 1000 -
    // 850 = 150 gold, then 30 - 0 = 30 ingots.
    EXPECT_EQ(page, tips[0].parent);
    EXPECT_EQ(1, tips[0].mode);
    EXPECT_EQ(2, tips[0].ingots);
    EXPECT_EQ(150, tips[0].gold);
    EXPECT_EQ("亲，您的金币不够哦，您还需要 150 金币！", tips[0].text);
    EXPECT_EQ(0, tips[1].mode);
    EXPECT_EQ(30, tips[1].ingots);
    EXPECT_EQ("亲，您的元宝不够哦，您还需要 30 元宝！", tips[1].text);
    // A purchase that cannot be paid closes the dialog too, and leaves nothing pending.
    EXPECT_EQ(nullptr, testsupport::EngineHarness::findByType<CCShop_item_buy_frame>(page));
    EXPECT_EQ(2u, page->closed.size());
    EXPECT_EQ(pendingpurchase::Stage::kNone, pendingpurchase::Current());
}

TEST_F(ShopBuyTest, CancelClosesAndTellsTheParent) {
    SignInWith(0, 5000);
    CCShop_item_buy_frame* dialog = OpenDialog(Goods(41, "Dear", 1000, 4));
    ASSERT_NE(nullptr, dialog);
    const int id = static_cast<int>(dialog->m_uID);
    dialog->OnCancel(nullptr);
    EXPECT_EQ(std::vector<int>{id}, page->closed);
    // Cancelling notes no goods, unlike a refused purchase.
    EXPECT_EQ(0, LastPurchasedGoods.itemId);
}

// The table's player card and push-to-talk put the dialog on the table's own layer.
TEST_F(ShopBuyTest, TheBackKeyClosesItOnAParentOfAnyKind) {
    SignInWith(0, 5000);
    cocos2d::CCLayer* table = cocos2d::CCLayer::create();
    page->addChild(table);
    CCShop_item_buy_frame* dialog = CCShop_item_buy_frame::ShowForItem(table, 41, 4);
    ASSERT_NE(nullptr, dialog);
    h->advance(0.3f);
    dialog->keyBackClicked();
    h->step(0);
    EXPECT_EQ(nullptr, testsupport::EngineHarness::findByType<CCShop_item_buy_frame>(table));
    EXPECT_EQ(0, LastPurchasedGoods.itemId);
}

TEST_F(ShopBuyTest, UnknownGoodsMakeNoDialog) {
    SignInWith(0, 5000);
    EXPECT_EQ(nullptr, CCShop_item_buy_frame::create(Goods(99, "Nothing", 10, 1)));
    struct Case {
        bool parent;
        int32_t item;
        int currency;
        bool made;
    } cases[] = {
        {false, 41, 4, false}, {true, 99, 1, false}, {true, 41, 2, false},
        {true, 41, 1, false},  // no ingot price
        {true, 41, 4, true},   {true, 40, 1, true},
    };
    // ShowForItem needs a parent, a known item and a price for it in the chosen currency; if one
    // is lacking it gives null.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CCShop_item_buy_frame* dialog =
            CCShop_item_buy_frame::ShowForItem(c.parent ? page : nullptr, c.item, c.currency);
        EXPECT_EQ(c.made, dialog != nullptr);
        if (!dialog) continue;
        EXPECT_EQ(page, dialog->getParent());
        EXPECT_EQ(c.currency, dialog->GetGoods().currency);
        // The caller passes no price: it is looked up for the item, 1000 gold for 41 and 5 ingots
        // for 40.
        EXPECT_EQ(c.currency == 4 ? 1000 : 5, dialog->GetGoods().price);
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(ShopBuyTest, Snapshot) {
    SignInWith(120, 5000, 4);
    CCShop_item_buy_frame* dialog = OpenDialog(Goods(41, "Dear", 1000, 4));
    ASSERT_NE(nullptr, dialog);
    // Two pieces for a member of kind 4, so the picture shows the discounted need of 1600.
    dialog->GetStepper()->Increment();
    h->step(0.1f);
    EXPECT_TRUE(h->snapshot("shop_buy_dialog.png"));
}

} // namespace
} // namespace commercetest
