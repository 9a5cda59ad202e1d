/*
 * Drives the hall's activity, help and rank pages through a test engine and checks the addresses
 * they load, their layout and how they close. SetUp prepares the site table, the identity and the
 * screens, then opens the hall; a test calls a Show method, lets Built run the engine until the
 * page exists, and reads what the page asked of its web view from webs. Expected addresses are
 * joined from a site base, a query and a sign that fits only the identity in force. A page counts
 * as closed when it is no longer found under the hall.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/identity/ClientIdentity.h"
#include "data/website/CWebsiteMgr.h"
#include "hall/screens/HallScreens.h"
#include "hall/web/CCActionView.h"
#include "hall/web/CCGameHelpView.h"
#include "hall/web/CCRank_view.h"
#include "tests/hall/HallViewFixture.h"
#include "tests/support/FakeWebView.h"
#include "ui/buttons/CButton.h"
#include "ui/keypad/CCKeyPadVectorNode.h"
#include "ui/tabs/CCTabGroup.h"
#include "ui/tabs/CCTabImageButton.h"
#include "ui/web/CCWebViewLayer.h"

using namespace cocos2d;

namespace {

// The signed text matches user id plus agent id: 123 + 1 gives "124" for the identity SetUp
// installs, and 0 + 1 gives "1" for the test without a user. Changing either id in SetUp means
// changing this constant too.
const char kSign124[] = "C8FFE9A587B126F152ED3D89A146B445";  // MD5 of "124"
const char kSign1[] = "C4CA4238A0B923820DCC509A6F75849B";    // MD5 of "1"

// The hall's web pages on the hall, over recording web views, with a site table of three sites.
class WebPagesTest : public halltest::HallViewTest {
protected:
    void SetUp() override {
        halltest::HallViewTest::SetUp();
        // The site table is a singleton, so it is dropped first and the bases below come from a
        // newly made one. The identity and the screens must be in place before Open, which brings
        // up the hall that the tests drive.
        CWebsiteMgr::DestroyInstance();
        kAction = CWebsiteMgr::GetInstance()->GetWebsite(WEBSITE_ACTION);
        kHelp = CWebsiteMgr::GetInstance()->GetWebsite(WEBSITE_HELP);
        kRank = CWebsiteMgr::GetInstance()->GetWebsite(WEBSITE_RANK);
        SetIdentity(123, 1);
        RegisterHallScreens();
        Open();
    }
    void TearDown() override {
        // The identity source and the site table are global state; both are reset so that the next
        // test doesn't inherit them.
        SetClientIdentitySource(nullptr);
        CWebsiteMgr::DestroyInstance();
        halltest::HallViewTest::TearDown();
    }
    void SetIdentity(int32_t uid, int32_t agent) {
        // The ids are captured by value because the source is called long after this method has
        // returned.
        SetClientIdentitySource([uid, agent] {
            ClientIdentity who;
            who.userId = uid;
            who.agentId = agent;
            return who;
        });
    }
    // Lets the page build (it builds a tick after it is made).
    template <class T>
    T* Built() {
        h.advance(0.1f);
        return testsupport::EngineHarness::findByType<T>(hall);
    }

    // A press the debounce takes whatever the previous test left in the key stack's clock.
    void BackKey() {
        CCKeyPadVectorNode::GetInstance()->UpdateReady();
        h.advanceClock(1.0);
        h.backKey();
    }

    testsupport::FakeWebViews webs;
    // The bases of the site table (the test's build settings give them).
    std::string kAction, kHelp, kRank;
};

// Holds only for user 123, since the uid is written out here. The sign is the same with or without
// the agentid field, so leaving the agent out doesn't change what is signed.
std::string Tail(const char* sign, bool agent) {
    return std::string("&uid=123&gameid=1003&sign=") + sign + (agent ? "&agentid=1" : "");
}

TEST_F(WebPagesTest, ActivityPageOpensItsSignedAddressAndHidesTheHall) {
    hall->ShowActivities();
    CCActionView* page = Built<CCActionView>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetAddress(), kAction + "?c=wv&a=event&uid=123&gameid=1003&sign=" + kSign124 + "&agentid=1");
    ASSERT_NE(webs.last(), nullptr);
    // Comparing the whole list also proves that the page loaded its address once and nothing else.
    EXPECT_EQ(webs.last()->loads, std::vector<std::string>{page->GetAddress()});
    EXPECT_FALSE(hall->GetMainGroup()->isVisible());
    // Full width below the title row: (0, 200, 2048, 1336) of the 2048 x 1536 frame.
    EXPECT_FLOAT_EQ(webs.last()->frame.y, 200.0f / 1536 * 768);
    // The design frame is halved to a 1024 x 768 view: the top at 200 becomes 100, and the width
    // of 2048 becomes 1024.
    EXPECT_FLOAT_EQ(webs.last()->frame.width, 1024.0f);
}

TEST_F(WebPagesTest, ActivityReturnGoesBackWhileItCanThenCloses) {
    hall->ShowActivities();
    CCActionView* page = Built<CCActionView>();
    ASSERT_NE(page, nullptr);
    testsupport::FakeWebViewRecord* web = webs.last();
    web->canGoBack = true;
    // With history left, each return is handed to the web view and the page stays open; two calls
    // show that the first one doesn't use up the choice.
    page->OnReturn(nullptr);
    page->OnReturn(nullptr);
    EXPECT_EQ(web->count("back"), 2);
    EXPECT_NE(testsupport::EngineHarness::findByType<CCActionView>(hall), nullptr);
    web->canGoBack = false;
    page->OnReturn(nullptr);
    EXPECT_EQ(testsupport::EngineHarness::findByType<CCActionView>(hall), nullptr);
    EXPECT_TRUE(hall->GetMainGroup()->isVisible());
    EXPECT_TRUE(GroupsEnabled());
}

TEST_F(WebPagesTest, ActivityBackKeyClosesAtOnce) {
    hall->ShowActivities();
    ASSERT_NE(Built<CCActionView>(), nullptr);
    // History is available here on purpose: the return button would go back in it, while the back
    // key must close the page without a single "back" call.
    webs.last()->canGoBack = true;
    BackKey();
    EXPECT_EQ(testsupport::EngineHarness::findByType<CCActionView>(hall), nullptr);
    EXPECT_EQ(webs.last()->count("back"), 0);
    EXPECT_TRUE(hall->GetMainGroup()->isVisible());
}

TEST_F(WebPagesTest, WithoutAUserTheSignIsOfTheChannelIdAlone) {
    // Replaces the identity after SetUp has already opened the hall, so the page must ask for it
    // later than that. Tail can't build this address because its uid is fixed.
    SetIdentity(0, 1);
    hall->ShowActivities();
    CCActionView* page = Built<CCActionView>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetAddress(), kAction + "?c=wv&a=event&uid=0&gameid=1003&sign=" + kSign1 + "&agentid=1");
}

TEST_F(WebPagesTest, HelpPageOpensOnGoldAndEachTabLoadsItsType) {
    hall->ShowHelp();
    CCGameHelpView* page = Built<CCGameHelpView>();
    ASSERT_NE(page, nullptr);
    for (int type = 0; type < 4; ++type) {
        // GetAddress takes the page type, not the tab id; the two orders differ, as the table
        // further down shows.
        EXPECT_EQ(page->GetAddress(type), kHelp + "?c=wv&a=help&type=" + std::to_string(type) + Tail(kSign124, true));
    }
    testsupport::FakeWebViewRecord* web = webs.last();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->loads, std::vector<std::string>{page->GetAddress(0)});
    CCTabGroup* tabs = page->GetTabGroup();
    ASSERT_EQ(tabs->GetCount(), 4);
    EXPECT_EQ(tabs->GetCurrentId(), 1);
    // Ids 1 to 4 are gold, normal, help, problem, left to right, loading types 0, 2, 1, 3.
    const int types[] = {0, 2, 1, 3};
    // Starts below zero so that the first tab passes at any position from 0 up; after that each
    // tab must lie strictly to the right of the one before.
    float previousX = -1;
    for (int id = 1; id <= 4; ++id) {
        CCTabImageButton* tab = tabs->GetTab(id);
        EXPECT_GT(tab->getPositionX(), previousX);
        previousX = tab->getPositionX();
        tab->activate();
        EXPECT_EQ(web->loads.back(), page->GetAddress(types[id - 1])) << "tab " << id;
    }
    // The problem tab ends at the right edge.
    EXPECT_FLOAT_EQ(tabs->GetTab(4)->getPositionX() + tabs->GetTab(4)->getContentSize().width / 2, 1024.0f);
    page->OnReturn(nullptr);
    EXPECT_EQ(testsupport::EngineHarness::findByType<CCGameHelpView>(hall), nullptr);
    EXPECT_TRUE(hall->GetMainGroup()->isVisible());
}

TEST_F(WebPagesTest, RankPageOpensOnGoldWithoutAgentIdAndEachTabLoadsItsType) {
    hall->ShowRank();
    CCRank_view* page = Built<CCRank_view>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetAddress(5), kRank + "?c=wv&a=top&type=5&top=1" + Tail(kSign124, false));
    EXPECT_EQ(page->GetAddress(4), kRank + "?c=wv&a=top&type=4&top=1" + Tail(kSign124, false));
    EXPECT_EQ(page->GetAddress(2), kRank + "?c=wv&a=top&type=2&top=1" + Tail(kSign124, false));
    // Type 3 has no rank page, and an unknown type gives an empty address rather than a base with
    // a half-built query.
    EXPECT_EQ(page->GetAddress(3), "");
    testsupport::FakeWebViewRecord* web = webs.last();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->loads, std::vector<std::string>{page->GetAddress(5)});
    // The top at 356 becomes 178 in the view, lower than the activity page's 100.
    EXPECT_FLOAT_EQ(web->frame.y, 356.0f / 1536 * 768);
    CCTabGroup* tabs = page->GetTabGroup();
    ASSERT_EQ(tabs->GetCount(), 3);
    EXPECT_EQ(tabs->GetCurrentId(), 2);
    // Tab ids 1 to 3 load types 4, 5 and 2. The page opens on tab 2, so the loop leaves that tab
    // and comes back to it, which must load type 5 again.
    const int types[] = {4, 5, 2};
    for (int id = 1; id <= 3; ++id) {
        tabs->GetTab(id)->activate();
        EXPECT_EQ(web->loads.back(), page->GetAddress(types[id - 1])) << "tab " << id;
    }
    // The middle tab sits at 512, half of the 1024 width, with its neighbours 227 to either side.
    EXPECT_FLOAT_EQ(tabs->GetTab(1)->getPositionX(), 285.0f);
    EXPECT_FLOAT_EQ(tabs->GetTab(2)->getPositionX(), 512.0f);
    EXPECT_FLOAT_EQ(tabs->GetTab(3)->getPositionX(), 739.0f);
    BackKey();
    EXPECT_EQ(testsupport::EngineHarness::findByType<CCRank_view>(hall), nullptr);
    EXPECT_TRUE(hall->GetMainGroup()->isVisible());
}

TEST_F(WebPagesTest, Snapshots) {
    hall->ShowActivities();
    ASSERT_NE(Built<CCActionView>(), nullptr);
    EXPECT_TRUE(h.snapshot("web_activity_page.png"));
    // Each page is closed before the next one is shown, so a picture holds one page over the hall.
    testsupport::EngineHarness::findByType<CCActionView>(hall)->OnReturn(nullptr);
    hall->ShowHelp();
    ASSERT_NE(Built<CCGameHelpView>(), nullptr);
    EXPECT_TRUE(h.snapshot("web_help_page.png"));
    testsupport::EngineHarness::findByType<CCGameHelpView>(hall)->OnReturn(nullptr);
    hall->ShowRank();
    ASSERT_NE(Built<CCRank_view>(), nullptr);
    EXPECT_TRUE(h.snapshot("web_rank_page.png"));
}

} // namespace
