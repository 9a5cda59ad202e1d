/*
 * Checks how a lack of ingots or gold turns into an offer and then a payment. Two functions turn a
 * shortfall or a price into units of 100 ingots, QuickRecharge picks goods for those units, and
 * two dialogs, the charge tip and the quick offer, lead there from their buttons. The agent from
 * the fixture records payments instead of making them, so the tests read its list, which has to be
 * cleared between cases. Callbacks set on the charge tip take the place of its default actions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commerce/charge/CChargeQuickView.h"
#include "commerce/charge/CChargeTipView.h"
#include "commerce/charge/ChargeNeed.h"
#include "commerce/charge/QuickRecharge.h"
#include "core/PacketReader.h"
#include "core/util/TextUtil.h"
#include "tests/commerce/ChargeFixture.h"
#include "ui/buttons/CButton.h"

USING_NS_CC;
using namespace commercetest;

namespace {

TEST(ChargeNeedTest, FromShortfallRoundsUpToAtLeastOne) {
    const struct {
        int32_t ingots;
        // One unit covers 100 ingots and a started unit counts in full: 100 gives 1, 101 gives 2.
        // Zero and negative shortfalls still give 1, so an offer never asks for nothing.
        int32_t need;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {99, 1}, {100, 1}, {101, 2}, {150, 2}, {1000, 10}};
    for (const auto& c : cases) EXPECT_EQ(c.need, NeedFromShortfall(c.ingots)) << c.ingots;
}

TEST(ChargeNeedTest, FromPriceTruncates) {
    // Price 500 against balances leaving 0, 1, 99, 100, 101 and 150 ingots missing.
    const struct {
        int32_t ingots;
        // Here whole units alone count, and there is no minimum of 1: a balance of 401 lacks 99
        // and gives 0, 400 lacks 100 and gives 1. Keep this apart from NeedFromShortfall, which
        // gives 1 for the same 99.
        int32_t need;
    } cases[] = {{500, 0}, {499, 0}, {401, 0}, {400, 1}, {399, 1}, {350, 1}, {480, 0}, {0, 5}};
    for (const auto& c : cases) EXPECT_EQ(c.need, NeedFromPrice(500, c.ingots)) << c.ingots;
}

class QuickRechargeTest : public ::testing::Test {
protected:
    PayAgent agent;
};

TEST_F(QuickRechargeTest, PicksTheFirstGoodsThatCoversTheNeed) {
    const struct {
        std::vector<int> prices;
        bool multiBuy;
        int32_t need;
        int goodsId, count, price;
    } cases[] = {
        {{6, 30, 98}, false, 50, 103, 1, 98},
        {{6, 30, 98}, false, 30, 102, 1, 30},
        {{6, 30, 98}, true, 0, 101, 1, 6},     // a need of 0 takes the first goods
        {{6, 30, 98}, true, 200, 103, 2, 98},  // multi-buy: the count is truncated
        {{6, 30, 98}, false, 200, 103, 1, 98},
        {{10}, true, 25, 101, 2, 10},          // pays 20 for a need of 25
        {{0, -3, 10}, true, 5, 103, 1, 10},    // goods without a price are skipped
        {{10, 0}, true, 25, 101, 2, 10},       // the last payable goods, not the zero-priced last one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.need);
        // The agent adds to its list with each payment, so without this the count below would grow
        // from case to case.
        agent.payments.clear();
        agent.SetGoods(c.prices, c.multiBuy);
        QuickRecharge(&agent, c.need);
        ASSERT_EQ(1u, agent.payments.size());
        EXPECT_EQ(c.goodsId, agent.payments[0].goodsId);
        EXPECT_EQ(c.count, agent.payments[0].count);
        EXPECT_EQ(c.price, agent.payments[0].unitPrice);
    }
}

TEST_F(QuickRechargeTest, PaysNothingWithoutPayableGoods) {
    // An empty list, a zero price and a negative price all leave nothing to sell, and multi-buy
    // would divide by such a price if it were not skipped.
    for (const std::vector<int>& prices : {std::vector<int>{}, {0}, {0, -1}}) {
        agent.SetGoods(prices, true);
        QuickRecharge(&agent, 3);
        EXPECT_TRUE(agent.payments.empty());
    }
    QuickRecharge(nullptr, 3);  // no agent: nothing to call
}

// The callbacks' target: notes each call.
class Recorder : public CCObject {
public:
    void OnButton(CChargeTipView* view, int32_t value) {
        views.push_back(view);
        values.push_back(value);
    }
    std::vector<CChargeTipView*> views;
    std::vector<int32_t> values;
};

class ChargeTipViewTest : public ChargeTest {
protected:
    // The defaults for goldShort and ingotShort mean that no particular shortfall is named, so
    // most tests pass just the mode, the flag and the amount.
    CChargeTipView* open(int mode, uint8_t lowStakes, int32_t amount, int32_t goldShort = 0, uint8_t ingotShort = 0) {
        CChargeTipView* view = CChargeTipView::create(mode, lowStakes, amount, goldShort, ingotShort);
        EXPECT_NE(nullptr, view);
        if (view) page->addChild(view);
        h->step(0);
        return view;
    }
    bool isOpen() const { return testsupport::EngineHarness::findByType<CChargeTipView>(page) != nullptr; }
    static std::string label(CButton* button) {
        std::vector<std::string> t = texts(button);
        // A button's caption is its first text. A button without one gives an empty string.
        return t.empty() ? "" : t[0];
    }
    Recorder recorder;
};

TEST_F(ChargeTipViewTest, EachModeShowsItsButtonsAndTexts) {
    const struct {
        int mode;
        uint8_t lowStakes, ingotShort;
        int32_t amount, goldShort;
        bool exchange;
        const char* second;  // GBK
        const char* text;    // GBK
        const char* rate;    // GBK
    } cases[] = {
        {1, 0, 0, 50, 0, true, "\xc8\xa1\xcf\xfb",
         "\xc4\xfa\xbf\xc9\xbd\xab" "50\xd4\xaa\xb1\xa6\xb6\xd2\xbb\xbb\xce\xaa" "5000\xbd\xf0\xb1\xd2\xba\xf3\xa3\xac"
         "\xbd\xf8\xc8\xeb\xb7\xbf\xbc\xe4",
         "50\xd4\xaa\xb1\xa6 = 5000\xbd\xf0\xb1\xd2"},
        {0, 1, 0, 10, 200000, false, "\xb5\xcd\xb1\xb6\xb3\xa1",
         "\xc4\xfa\xbb\xb9\xd0\xe8" "20\xcd\xf2\xbd\xf0\xb1\xd2\xbe\xcd\xc4\xdc\xbd\xf8\xc8\xeb\xb8\xc3\xb3\xa1\xa3\xac"
         "\xc4\xfa\xbf\xc9\xcd\xa8\xb9\xfd\xb3\xe4\xd6\xb5\xb2\xb9\xd7\xe3",
         "100\xd4\xaa\xb1\xa6 = 1\xd4\xaa"},
        {0, 0, 1, 10, 0, false, "\xc8\xa1\xcf\xfb",
         "\xc4\xfa\xd4\xaa\xb1\xa6\xb2\xbb\xd7\xe3\xa3\xac\xbd\xf6\xd0\xe8\xb3\xe4\xd6\xb5" "5\xd4\xaa\xbc\xb4\xbf\xc9"
         "\xbc\xcc\xd0\xf8\xd3\xce\xcf\xb7",
         "100\xd4\xaa\xb1\xa6 = 1\xd4\xaa"},
        {7, 0, 0, 10, 0, false, "\xc8\xa1\xcf\xfb",  // any other mode is the recharge
         "\xc4\xfa\xbd\xf0\xb1\xd2\xb2\xbb\xd7\xe3\xa3\xac\xbd\xf6\xd0\xe8\xb3\xe4\xd6\xb5" "5\xd4\xaa\xbc\xb4\xbf\xc9"
         "\xbc\xcc\xd0\xf8\xd3\xce\xcf\xb7",
         "100\xd4\xaa\xb1\xa6 = 1\xd4\xaa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.lowStakes);
        CChargeTipView* view = open(c.mode, c.lowStakes, c.amount, c.goldShort, c.ingotShort);
        ASSERT_NE(nullptr, view);
        // Exactly one of the two main buttons exists: exchange for mode 1, recharge for the other
        // modes. The getter of the missing one returns null.
        EXPECT_EQ(c.exchange, view->GetExchangeButton() != nullptr);
        EXPECT_EQ(!c.exchange, view->GetRechargeButton() != nullptr);
        CButton* main = c.exchange ? view->GetExchangeButton() : view->GetRechargeButton();
        ASSERT_NE(nullptr, main);
        EXPECT_EQ(GbkToUtf8(c.exchange ? "\xb6\xd2\xbb\xbb" : "\xb3\xe4\xd6\xb5"), label(main));
        // The second button is there in every mode; the lowStakes flag changes its caption.
        EXPECT_EQ(GbkToUtf8(c.second), label(view->GetSecondButton()));
        EXPECT_EQ(GbkToUtf8(c.text), view->GetTextLabel()->getString());
        EXPECT_EQ(GbkToUtf8(c.rate), view->GetSecondLine()->getString());
        // Takes the view down by hand, as no button is tapped here, so that views do not pile up
        // on the page.
        view->removeFromParentAndCleanup(true);
    }
}

TEST_F(ChargeTipViewTest, CallbacksReplaceTheDefaultsWithTheirValues) {
    const struct {
        int mode;
        uint8_t lowStakes;
        int32_t amount;
        int button;      // the one tapped
        bool called;     // callback `button` ran
        int32_t value;
    } cases[] = {
        {1, 0, 50, CChargeTipView::kExchange, true, 50},
        {0, 0, 0, CChargeTipView::kRecharge, true, 1},   // at least 1
        {0, 0, -7, CChargeTipView::kRecharge, true, 1},
        {0, 0, 250, CChargeTipView::kRecharge, true, 250},
        {0, 1, 30, CChargeTipView::kLowStakes, true, 30},
        {0, 0, 30, CChargeTipView::kLowStakes, false, 0},  // flag clear: the button only closes
    };
    // One payable item is on offer, so a default recharge would leave a payment. Without goods the
    // empty list checked below would prove nothing.
    agent.SetGoods({6}, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button * 100 + c.amount);
        recorder.views.clear();
        recorder.values.clear();
        agent.payments.clear();
        CChargeTipView* view = open(c.mode, c.lowStakes, c.amount);
        ASSERT_NE(nullptr, view);
        // Every button gets the recorder, so a tap that set off a second callback would show in
        // the count.
        for (int i = 0; i < CChargeTipView::kButtonCount; ++i) {
            view->SetButtonCallback(i, &recorder, chargetip_selector(Recorder::OnButton));
        }
        CButton* tapped = c.button == CChargeTipView::kLowStakes ? view->GetSecondButton()
                          : c.button == CChargeTipView::kExchange ? view->GetExchangeButton()
                                                                 : view->GetRechargeButton();
        tapOn(tapped);
        EXPECT_FALSE(isOpen());
        EXPECT_TRUE(agent.payments.empty());  // a callback replaces the quick recharge
        ASSERT_EQ(c.called ? 1u : 0u, recorder.values.size());
        if (c.called) {
            EXPECT_EQ(c.value, recorder.values[0]);
            // The view is closed by now, so its address is compared and never followed.
            EXPECT_EQ(view, recorder.views[0]);
        }
    }
}

TEST_F(ChargeTipViewTest, IncompleteCallbacksAreIgnored) {
    agent.SetGoods({6, 30}, false);
    CChargeTipView* view = open(0, 0, 150);
    // Each of these calls lacks something: a target, a function, or a button index that the view
    // knows. None of them may replace the default action or crash the tap.
    view->SetButtonCallback(CChargeTipView::kRecharge, nullptr, chargetip_selector(Recorder::OnButton));
    view->SetButtonCallback(CChargeTipView::kRecharge, &recorder, nullptr);
    view->SetButtonCallback(5, &recorder, chargetip_selector(Recorder::OnButton));
    tapOn(view->GetRechargeButton());
    EXPECT_TRUE(recorder.values.empty());
    // The default: a quick recharge of ceil(150 / 100) = 2 units buys the goods of 6.
    ASSERT_EQ(1u, agent.payments.size());
    EXPECT_EQ(101, agent.payments[0].goodsId);
    EXPECT_EQ(1, agent.payments[0].count);
    EXPECT_EQ(6, agent.payments[0].unitPrice);
}

TEST_F(ChargeTipViewTest, RechargeWithoutGoodsOnlyCloses) {
    // With no goods, the need of 5 units finds nothing to pay for, yet the dialog must not stay
    // open.
    agent.SetGoods({}, true);
    CChargeTipView* view = open(0, 0, 500);
    tapOn(view->GetRechargeButton());
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(agent.payments.empty());
}

TEST_F(ChargeTipViewTest, ExchangeSendsOnlyWhenTheUserHoldsTheIngots) {
    SignIn({});
    Connect();
    UserProfile profile;
    profile.userId = kUserId;
    profile.wealth.yuanbao = 40;
    // Replaces the profile from SignIn with one that holds 40 ingots, the balance both taps are
    // measured against.
    CGlobalData::GetInstance()->SetUserProfile(profile);

    tapOn(open(1, 0, 50)->GetExchangeButton());  // 50 asked, 40 held
    EXPECT_FALSE(isOpen());
    tapOn(open(1, 0, 40)->GetExchangeButton());
    // The tap for 50 came first on the same connection, so if it had sent anything, its message
    // would be ahead of this one. A single message carrying 40 shows it was refused, and that
    // asking for exactly the balance is allowed.
    ASSERT_TRUE(WaitForSent(53, 1));
    const auto sent = Sent(53);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(6, sent[0].first);
    ASSERT_EQ(4u, sent[0].second.size());
    PacketReader r(sent[0].second.data(), sent[0].second.size());
    int32_t ingots = 0;
    EXPECT_TRUE(r.ReadI32(ingots));
    EXPECT_EQ(40, ingots);
}

TEST_F(ChargeTipViewTest, TouchesOutsideThePanelAreSwallowedAndKeepItOpen) {
    CChargeTipView* view = open(0, 0, 10);
    // The point lies in the corner of the screen, away from the centred panel.
    h->tap(5, 5);
    h->step(0);
    EXPECT_TRUE(isOpen());
    // The touch is null, so the answer can depend only on whether the view is visible. A hidden
    // view must let touches through to what lies under it.
    EXPECT_TRUE(view->ccTouchBegan(nullptr, nullptr));
    view->setVisible(false);
    EXPECT_FALSE(view->ccTouchBegan(nullptr, nullptr));
}

TEST_F(ChargeTipViewTest, SetTextReplacesThePrompt) {
    CChargeTipView* view = open(0, 0, 10);
    view->SetText("other");
    EXPECT_EQ(std::string("other"), view->GetTextLabel()->getString());
    // Null leaves the text as it was and does not clear it.
    view->SetText(nullptr);
    EXPECT_EQ(std::string("other"), view->GetTextLabel()->getString());
}

TEST_F(ChargeTipViewTest, Snapshot) {
    // The low-stakes prompt with 200000 gold missing, so the picture shows the second caption and
    // the longer text.
    open(0, 1, 10, 200000);
    EXPECT_TRUE(h->snapshot("charge_tip.png"));
}

class ChargeQuickViewTest : public ChargeTest {
protected:
    CChargeQuickView* open(int32_t amount) {
        CChargeQuickView* view = CChargeQuickView::create(amount);
        EXPECT_NE(nullptr, view);
        if (view) page->addChild(view);
        h->step(0);
        return view;
    }
    bool isOpen() const { return testsupport::EngineHarness::findByType<CChargeQuickView>(page) != nullptr; }
};

TEST_F(ChargeQuickViewTest, OkPaysTheGoodsForTheAmountAndCloses) {
    agent.SetGoods({6, 30, 98}, true);
    // 1000 ingots are 10 units. The price 6 is too low and 30 is the first that reaches 10, so
    // goods 102 are bought once, even with multi-buy on.
    tapOn(open(1000)->GetOkButton());  // 10 units
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(1u, agent.payments.size());
    EXPECT_EQ(102, agent.payments[0].goodsId);
    EXPECT_EQ(1, agent.payments[0].count);
    EXPECT_EQ(30, agent.payments[0].unitPrice);
}

TEST_F(ChargeQuickViewTest, CloseOnlyCloses) {
    // Goods are on offer, so the empty payment list at the end shows that closing really buys
    // nothing.
    agent.SetGoods({6}, true);
    CChargeQuickView* view = open(1000);
    h->tap(5, 5);  // outside the panel: swallowed, stays
    h->step(0);
    EXPECT_TRUE(isOpen());
    tapOn(view->GetCloseButton());
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(agent.payments.empty());
}

// The head panel's gold-add button puts the offer straight on the running scene.
TEST_F(ChargeQuickViewTest, BackKeyClosesItOnTheScene) {
    agent.SetGoods({6}, true);
    CChargeQuickView* view = CChargeQuickView::create(1000);
    ASSERT_NE(nullptr, view);
    // The view goes on the scene and not on page, so the searches below start from the page's
    // parent. Starting from page they would miss it.
    cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(view);
    h->step(0);
    ASSERT_TRUE(testsupport::EngineHarness::findByType<CChargeQuickView>(page->getParent()) != nullptr);
    h->advance(0.3f);
    // Calls the key handler directly. The view has to remove itself here without the page's help,
    // and must not pay.
    view->keyBackClicked();
    h->step(0);
    EXPECT_TRUE(testsupport::EngineHarness::findByType<CChargeQuickView>(page->getParent()) == nullptr);
    EXPECT_TRUE(agent.payments.empty());
}

TEST_F(ChargeQuickViewTest, Snapshot) {
    open(1000);
    EXPECT_TRUE(h->snapshot("charge_quick.png"));
}

} // namespace
