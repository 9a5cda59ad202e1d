/*
 * Opens and closes the hall's pages and checks the conditions for each: which need a connection
 * and a user, which disable the hall, and which tell the server. The page factories record each
 * request, so a test can see that a page was asked for without its real contents. The hall
 * remembers many of its open pages, and that memory keeps a second copy from opening until a close
 * clears it. Closing therefore matters as much as opening: a page left remembered would block the
 * next request. The last tests cover the back key and its quit question.
 */
#include <functional>
#include <string>

#include "data/DataFile.h"
#include "data/stats/StatsCodes.h"
#include "tests/hall/HallViewFixture.h"
#include "ui/buttons/CButton.h"
#include "ui/dialogs/CCQuit_view.h"
#include "ui/keypad/CCKeyPadVectorNode.h"

using namespace halltest;
USING_NS_CC;

namespace {

// One hall operation with the page it must open. Keeping it as a member pointer lets a single loop
// run a whole table, and both tables below use this type, whether the operation is guarded or not.
struct GuardedOp {
    const char* name;
    void (CCGameHallView::*op)();
    HallPage page;
    int32_t code;  // 2/13 page code, 0: none
    int stats;     // statistics event, 0: none
    bool needsUser;
};

// The operations that ask for the connection first.
const GuardedOp kGuarded[] = {
    {"recharge", &CCGameHallView::ShowRecharge, HallPage::kRecharge, CCGameHallView::kPageRecharge, STATS_RECHARGE_OPENED, true},
    {"shop", &CCGameHallView::ShowShop, HallPage::kShop, 0, STATS_SHOP_OPENED, true},
    {"synthesis", &CCGameHallView::ShowSynthesis, HallPage::kSynthesis, 0, STATS_SHOP_OPENED, true},
    {"roulette", &CCGameHallView::ShowRoulette, HallPage::kRoulette, 0, 0, true},
    {"personal", &CCGameHallView::ShowPersonalInfo, HallPage::kPersonalInfo, 0, 0, true},
    {"head", &CCGameHallView::OnHeadClicked, HallPage::kPersonalInfo, 0, 0, true},
};

// The operations that open their page without asking.
const GuardedOp kOpen[] = {
    {"activities", &CCGameHallView::ShowActivities, HallPage::kActivities, CCGameHallView::kPageActivities, 0, false},
    {"rank", &CCGameHallView::ShowRank, HallPage::kRank, CCGameHallView::kPageRank, STATS_RANKING_OPENED, false},
    {"help", &CCGameHallView::ShowHelp, HallPage::kHelp, CCGameHallView::kPageHelp, 0, false},
    {"settings", &CCGameHallView::ShowSettings, HallPage::kSettings, 0, 0, false},
    {"notice", &CCGameHallView::ShowNotice, HallPage::kNotice, 0, 0, false},
};

} // namespace

// Adds a login target to the hall fixture. The hall is given its address, so it is a member and
// lives through the whole test body.
class HallGuardTest : public HallViewTest {
protected:
    void OpenWithLogin() {
        Open();
        // Can only follow Open, because the callback is set on the hall that Open creates.
        hall->SetLoginCallback(&login, callfunc_selector(LoginTarget::OnStartLogin));
    }
    LoginTarget login;
};

TEST_F(HallGuardTest, WithoutAConnectionOrAUserGuardedOperationsStartALoginAndOpenNothing) {
    OpenWithLogin();
    int expectedLogins = 0;
    for (const GuardedOp& op : kGuarded) {
        (hall->*op.op)();
        // The expected number grows with each call, so an operation that started no login, or two,
        // fails under its own name.
        EXPECT_EQ(login.calls, ++expectedLogins) << op.name;
        EXPECT_TRUE(pages[op.page].requests.empty()) << op.name;
    }
    // Connected without a user: the same.
    Connect();
    for (const GuardedOp& op : kGuarded) {
        (hall->*op.op)();
        EXPECT_EQ(login.calls, ++expectedLogins) << op.name;
        EXPECT_TRUE(pages[op.page].requests.empty()) << op.name;
    }
    hall->OnHotButton();
    EXPECT_EQ(login.calls, ++expectedLogins);
    // A user without a connection: the same.
    CGlobalData::GetInstance()->CloseSocket(0);
    SignIn();
    hall->ShowShop();
    EXPECT_EQ(login.calls, ++expectedLogins);
    EXPECT_TRUE(GroupsEnabled());
    // The hot button was pressed as well, so this also shows that its message is held back without
    // a user.
    EXPECT_TRUE(Sent(2).empty());
}

TEST_F(HallGuardTest, EachOperationOpensItsPageDisablesTheHallAndSendsItsPageCode) {
    OpenWithLogin();
    SignInConnected();
    std::vector<std::vector<uint8_t>> codes;
    auto run = [&](const GuardedOp& op) {
        // Counted from the present number, because two operations share the personal page and the
        // second finds a request already recorded.
        const size_t before = pages[op.page].requests.size();
        (hall->*op.op)();
        ASSERT_EQ(pages[op.page].requests.size(), before + 1) << op.name;
        EXPECT_TRUE(GroupsDisabled()) << op.name;
        // The top bar and the guide stay touchable while a page is open; only the other groups are
        // disabled.
        EXPECT_TRUE(hall->GetTopBarGroup()->m_bChildTouchEnabled) << op.name;
        EXPECT_TRUE(hall->GetGuideGroup()->m_bChildTouchEnabled) << op.name;
        if (op.code) codes.push_back(Code(op.code));
        // Different pages are forgotten by different calls, so all three are made after each
        // operation. A personal page still remembered here would stop the head operation from
        // opening its own.
        hall->CloseSubViews();
        // No child has the id -1, yet the call still enables the hall.
        hall->OnChildClosed(-1);  // pages that CloseSubViews does not know
        hall->OnRouletteClosed();
        EXPECT_TRUE(GroupsEnabled()) << op.name;
    };
    for (const GuardedOp& op : kGuarded) run(op);
    for (const GuardedOp& op : kOpen) run(op);
    EXPECT_EQ(login.calls, 0);
    // The order follows the table: the first request comes from ShowPersonalInfo, the second from
    // a tap on the head, and the mode tells them apart.
    EXPECT_EQ(pages[HallPage::kPersonalInfo].requests[0].mode, 1);
    EXPECT_EQ(pages[HallPage::kPersonalInfo].requests[1].mode, 0);
    EXPECT_EQ(pages[HallPage::kRoulette].requests[0].mode, 100);
    // No downloaded notice here: the bundle's copy is the fallback.
    EXPECT_EQ(pages[HallPage::kNotice].requests[0].path, DataFilePath("notice.xml"));

    // Sent last as an end marker: once it has arrived, the page codes sent before it have arrived
    // too.
    hall->OnHotButton();
    // Recharge, activities, rank and help have a code, so with the hot button five messages are
    // awaited.
    ASSERT_TRUE(WaitForSent(codes.size() + 1));
    const auto sent = Sent(2);
    for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(sent[i].first, 13);
        EXPECT_EQ(sent[i].second, codes[i]) << i;
    }
    EXPECT_EQ(sent.back().first, 17);
    EXPECT_TRUE(sent.back().second.empty());
    EXPECT_TRUE(WaitForEvents(STATS_RECHARGE_OPENED, 1));
    // Twice, because the shop and the synthesis page report the same event.
    EXPECT_TRUE(WaitForEvents(STATS_SHOP_OPENED, 2));
    EXPECT_TRUE(WaitForEvents(STATS_RANKING_OPENED, 1));
}

TEST_F(HallGuardTest, WithoutTheChannelsGoodsRechargeOpensTheChannelsOwnAndStillSendsItsCode) {
    // Set before Open. The channel then sells in its own way, so no recharge page is made and the
    // hall has no reason to be disabled.
    agent.SetGoodsSupported(false);
    OpenWithLogin();
    SignInConnected();
    hall->ShowRecharge();
    EXPECT_EQ(agent.channelCharges, 1);
    EXPECT_TRUE(pages[HallPage::kRecharge].requests.empty());
    EXPECT_TRUE(GroupsEnabled());
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(Sent(2)[0], std::make_pair(13, Code(7)));
}

TEST_F(HallGuardTest, APageThatIsNotRegisteredOpensNothingAndIsLogged) {
    OpenWithLogin();
    SignInConnected();
    // Removed after the hall was built, which works because the factory is looked up when a page
    // is to open.
    SetHallPageFactory(HallPage::kShop, nullptr);
    SetHallPageFactory(HallPage::kHelp, nullptr);
    hall->ShowShop();
    hall->ShowHelp();
    EXPECT_EQ(hall->GetShopPage(), nullptr);
    EXPECT_TRUE(GroupsEnabled());
    EXPECT_TRUE(h.logged("Cocos2d: hall: no shop page registered, nothing opens"));
    EXPECT_TRUE(h.logged("Cocos2d: hall: no help page registered, nothing opens"));
    // No page, no notice to the server: only the hot button's message arrives.
    hall->OnHotButton();
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(Sent(2).size(), 1u);
    EXPECT_EQ(Sent(2)[0].first, 17);
}

TEST_F(HallGuardTest, TwoQuickTapsOnTheHeadOpenOnePersonalPage) {
    OpenWithLogin();
    SignInConnected();
    hall->OnHeadClicked();
    hall->OnHeadClicked();
    // Both ways to the personal page share one remembered page, so the third call adds nothing
    // either.
    hall->ShowPersonalInfo();
    EXPECT_EQ(pages[HallPage::kPersonalInfo].requests.size(), 1u);
    ASSERT_NE(hall->GetPersonalPage(), nullptr);
    // A recharge page is also one at a time.
    hall->ShowRecharge();
    hall->ShowRecharge();
    EXPECT_EQ(pages[HallPage::kRecharge].requests.size(), 1u);
    EXPECT_EQ(hall->GetChargePage()->getZOrder(), CCGameHallView::kRechargeZ);
    // Forgetting the page is what allows the next request; without this call ShowRecharge would
    // again make nothing.
    hall->OnChargeViewClosed();
    EXPECT_EQ(hall->GetChargePage(), nullptr);
    hall->ShowRecharge();
    EXPECT_EQ(pages[HallPage::kRecharge].requests.size(), 2u);
}

TEST_F(HallGuardTest, AClosingPageIsForgottenByItsIdAndTheHallComesBackWhicheverClosed) {
    OpenWithLogin();
    SignInConnected();
    hall->ShowShop();
    CCNode* shop = hall->GetShopPage();
    ASSERT_NE(shop, nullptr);
    hall->OnHeadClicked();
    CCNode* personal = hall->GetPersonalPage();
    // The bag is never added to the hall. It only supplies an id that belongs to neither
    // remembered page.
    CCNode* bag = CCNode::create();
    hall->SetPersonalBagView(bag);
    // Hidden by hand, to show that a closing child brings the main group back.
    hall->GetMainGroup()->setVisible(false);

    // Another child closed: nothing is forgotten, the hall is enabled and shown again.
    hall->OnChildClosed(static_cast<int>(bag->m_uID));
    EXPECT_EQ(hall->GetShopPage(), shop);
    EXPECT_EQ(hall->GetPersonalPage(), personal);
    EXPECT_TRUE(GroupsEnabled());
    EXPECT_TRUE(hall->GetMainGroup()->isVisible());

    // The shop closes the way pages close: it tells its parent, then goes.
    CCMainLayer::ClosePopup(shop);
    EXPECT_EQ(hall->GetShopPage(), nullptr);
    // The shop's id matches only the shop, so the personal page stays remembered.
    EXPECT_EQ(hall->GetPersonalPage(), personal);
    CCMainLayer::ClosePopup(personal);
    EXPECT_EQ(hall->GetPersonalPage(), nullptr);
    // The bag belongs with the personal page and is forgotten together with it, although its own
    // close, reported earlier, did not clear it.
    EXPECT_EQ(hall->GetPersonalBag(), nullptr);
    // The head opens a page again.
    hall->OnHeadClicked();
    EXPECT_NE(hall->GetPersonalPage(), nullptr);
}

TEST_F(HallGuardTest, TheRouletteStaysOneAndItsCloseReEnablesTheHall) {
    OpenWithLogin();
    SignInConnected();
    hall->ShowRoulette();
    CCNode* roulette = hall->GetRoulette();
    ASSERT_NE(roulette, nullptr);
    EXPECT_EQ(roulette->getZOrder(), CCGameHallView::kRouletteZ);
    hall->OnRouletteClosed();
    EXPECT_TRUE(GroupsEnabled());
    hall->ShowRoulette();  // forgotten: a new one
    EXPECT_EQ(pages[HallPage::kRoulette].requests.size(), 2u);
    // Enabled by hand, so that the disabled groups below can only come from the next ShowRoulette.
    hall->SetHallEnabled(true);
    hall->ShowRoulette();  // one is open: none made, the hall disabled again
    EXPECT_EQ(pages[HallPage::kRoulette].requests.size(), 2u);
    EXPECT_TRUE(GroupsDisabled());
}

TEST_F(HallGuardTest, CloseSubViewsRemovesTheRememberedPages) {
    OpenWithLogin();
    SignInConnected();
    hall->ShowShop();
    hall->ShowSynthesis();
    hall->ShowRecharge();
    hall->ShowNotice();
    hall->ShowPersonalInfo();
    hall->ShowQuitDialog();
    ASSERT_NE(hall->GetQuitView(), nullptr);
    // Taken with all six pages open, so the difference after closing is exactly those six.
    const unsigned int children = hall->getChildrenCount();
    hall->CloseSubViews();
    EXPECT_EQ(hall->getChildrenCount(), children - 6);
    EXPECT_EQ(hall->GetShopPage(), nullptr);
    EXPECT_EQ(hall->GetSynthesisPage(), nullptr);
    EXPECT_EQ(hall->GetChargePage(), nullptr);
    EXPECT_EQ(hall->GetNoticeView(), nullptr);
    EXPECT_EQ(hall->GetPersonalPage(), nullptr);
    EXPECT_EQ(hall->GetQuitView(), nullptr);
    EXPECT_TRUE(GroupsEnabled());
    EXPECT_EQ(parts[HallPart::kRoomList], 0);  // not a member-table room
}

TEST_F(HallGuardTest, SettingsDailySignAndTheMemberButton) {
    // The member button needs this switch and a user of the right kind; the fifth argument below
    // is 1 for such a user.
    agent.SetBuyVip(true);
    OpenWithLogin();
    SignIn("Lumi", 1, 1, 2, 1);
    h.step(0.0f);
    CButton* member = hall->GetMemberButton();
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->getPosition(), ccp(110, 35));
    EXPECT_EQ(member->numberOfRunningActions(), 1u);  // the pulse
    // The hall drops the button in the next call, which could free it. The extra reference keeps
    // it valid for the parent check and is given back by the release.
    member->retain();  // to see it leave the hall
    hall->OnMemberButton();
    EXPECT_EQ(agent.vipBuys, 1);
    EXPECT_EQ(hall->GetMemberButton(), nullptr);
    EXPECT_EQ(member->getParent(), nullptr);
    member->release();

    hall->ShowDailySign();
    EXPECT_EQ(pages[HallPage::kDailySign].requests.size(), 1u);
    EXPECT_TRUE(GroupsEnabled());  // the sign-in page does not disable the hall
}

TEST_F(HallGuardTest, NoMemberButtonForHigherMembersOrWithoutTheSwitch) {
    agent.SetBuyVip(true);
    OpenWithLogin();
    // The fifth argument is 2 here and 1 in the test above; that alone takes the button away, as
    // the switch is on.
    SignIn("Lumi", 1, 1, 2, 2);
    h.step(0.0f);
    EXPECT_EQ(hall->GetMemberButton(), nullptr);
}

TEST_F(HallGuardTest, TheBackKeyAsksToQuitOnlyWhenTheHallIsOnTop) {
    OpenWithLogin();
    h.backKey();
    CCQuit_view* quit = dynamic_cast<CCQuit_view*>(hall->GetQuitView());
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(GroupsEnabled());  // the quit question does not disable the hall
    // The quit dialog is on top now: the hall does not open a second one.
    h.advance(0.3f);
    // The limit between presses reads this clock, not the frame time. Without the move the second
    // press would be ignored as too early, and the test would not show that the dialog on top is
    // the reason.
    h.advanceClock(0.3);
    h.backKey();
    EXPECT_EQ(testsupport::EngineHarness::findAllByType<CCQuit_view>(hall).size(), 1u);
    CCMainLayer::ClosePopup(quit);
    EXPECT_EQ(hall->GetQuitView(), nullptr);

    // Two presses within 200 ms count as one.
    h.advanceClock(0.3);
    h.backKey();
    ASSERT_NE(hall->GetQuitView(), nullptr);
    CCMainLayer::ClosePopup(hall->GetQuitView());
    // The clock has not moved since the last press, so this one is dropped although the dialog is
    // gone and the hall is on top again.
    h.backKey();
    EXPECT_EQ(hall->GetQuitView(), nullptr);
}

TEST_F(HallGuardTest, TheChannelsOwnQuitDialogWhenItHasOne) {
    agent.SetSysQuit(true);
    OpenWithLogin();
    // Moves past the 200 ms limit, so the press is not taken for a repeat of an earlier one.
    h.advanceClock(0.3);
    hall->keyBackClicked();
    EXPECT_EQ(agent.sysQuits, 1);
    EXPECT_EQ(hall->GetQuitView(), nullptr);
}

TEST_F(HallGuardTest, UnderABusyOverlayTheBackKeyAsksNothing) {
    OpenWithLogin();
    // A plain node is enough, because the overlay is recognised by its tag on the hall's parent,
    // not by its type.
    hall->getParent()->addChild(CCNode::create(), 0, CCGameHallView::kBusyTag);
    h.advanceClock(0.3);
    h.backKey();
    EXPECT_EQ(hall->GetQuitView(), nullptr);
    hall->getParent()->removeChildByTag(CCGameHallView::kBusyTag, true);
    // Needed again before the second press, so that the removed overlay is what makes the
    // difference and not the time between presses.
    h.advanceClock(0.3);
    h.backKey();
    EXPECT_NE(hall->GetQuitView(), nullptr);
}
