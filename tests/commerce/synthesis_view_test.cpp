/*
 * Drives the synthesis page inside a scene: the recipe rows, the dialog a row opens, the timed
 * animation after a start, the result toasts and the log list. The fixture writes a recipe file
 * and loads it into the shared manager; a case then signs a user in, connects and creates the
 * view, in that order. Frame time moves as a case steps or advances the harness, so a result can
 * be placed before the flash, after it or after the wait has run out. Results are handed straight
 * to the view, while what the view sends is read back through the connection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "commerce/bag/CCBackPackUnit.h"
#include "commerce/synthesis/CSynthesisDlg.h"
#include "commerce/synthesis/CSynthesisInScroll.h"
#include "commerce/synthesis/CSynthesisLogUnit.h"
#include "commerce/synthesis/CSynthesisScroll.h"
#include "commerce/synthesis/CSynthesisView.h"
#include "commerce/synthesis/SynthesisTexts.h"
#include "data/locallog/CLocalLogMgr.h"
#include "data/synthesis/CSynthesisManager.h"
#include "tests/commerce/BagFixture.h"
#include "ui/scroll/CCScrollViewVertical.h"
#include "ui/scroll/CScrollViewImageButton.h"
#include "ui/tabs/CCTabGroup.h"

namespace commercetest {
namespace {

int64_t FixedNow() { return kNow; }

// Recipes: 1 (open, 5 of item 42 -> item 11 or gold), 2 (window in the past), 3 (a kind of its
// own), 4 (2,500,000 gold), 5 (open, no prizes). The signed-in user holds 6 of item 42.
class SynthesisViewTest : public BagTest {
protected:
    SynthesisViewTest() {
        // The log manager is a singleton, so dropping it makes the case start on a new instance.
        CLocalLogMgr::DestroyInstance();
        // At this fixed time the window 1600000000 to 1800000000 is open and the window 1 to 2 is
        // past, whatever day the tests run.
        synthesis::SetClock(&FixedNow);
        const std::string path = files.writableFile("synthesis_test.xml");
        if (FILE* f = std::fopen(path.c_str(), "w")) {
            // The cases address recipes by position, so index 0 is id 1 and index 5 is id 6.
            // Recipe 6 asks for 300 experience (type 3) and 50 charm (type 5). Recipe 5 carries
            // the past window 1 to 2, but without prizes its window does not count.
            std::fprintf(f,
                         "<synthesises>"
                         "<synthesis id=\"1\" name=\"One\" percent=\"80\" start=\"1600000000\" end=\"1800000000\" desc=\"d1\">"
                         "<conditions><condition type=\"4\" cnt=\"5\" param1=\"42\"/></conditions>"
                         "<prizes><prize type=\"4\" cnt=\"1\" param1=\"11\"/><prize type=\"0\" cnt=\"9\"/></prizes></synthesis>"
                         "<synthesis id=\"2\" name=\"Two\" percent=\"50\" start=\"1\" end=\"2\" desc=\"d2\">"
                         "<conditions><condition type=\"4\" cnt=\"1\" param1=\"42\"/></conditions>"
                         "<prizes><prize type=\"0\" cnt=\"1\"/></prizes></synthesis>"
                         "<synthesis id=\"3\" name=\"Three\" percent=\"50\" start=\"1600000000\" end=\"1800000000\">"
                         "<conditions><condition type=\"9\" cnt=\"0\"/></conditions>"
                         "<prizes><prize type=\"0\" cnt=\"1\"/></prizes></synthesis>"
                         "<synthesis id=\"4\" name=\"Four\" percent=\"50\" start=\"1600000000\" end=\"1800000000\">"
                         "<conditions><condition type=\"0\" cnt=\"2500000\"/></conditions>"
                         "<prizes><prize type=\"0\" cnt=\"1\"/></prizes></synthesis>"
                         "<synthesis id=\"5\" name=\"Five\" percent=\"50\" start=\"1\" end=\"2\">"
                         "<conditions><condition type=\"4\" cnt=\"1\" param1=\"42\"/></conditions></synthesis>"
                         "<synthesis id=\"6\" name=\"Six\" percent=\"50\" start=\"1600000000\" end=\"1800000000\">"
                         "<conditions><condition type=\"3\" cnt=\"300\"/><condition type=\"5\" cnt=\"50\"/></conditions>"
                         "<prizes><prize type=\"0\" cnt=\"1\"/></prizes></synthesis>"
                         "</synthesises>");
            std::fclose(f);
        }
        recipes()->Load(path);
    }
    ~SynthesisViewTest() override {
        // The clock override is global and would otherwise reach the tests that run next.
        synthesis::SetClock(nullptr);
        // The empty scene takes over in the next frame, which the step runs, so the view has left
        // the stage before the log manager is destroyed.
        h->director()->replaceScene(cocos2d::CCScene::create());
        h->step(0);
        CLocalLogMgr::DestroyInstance();
    }
    static CSynthesisManager* recipes() { return static_cast<CSynthesisManager*>(GetManager(MANAGER_SYNTHESIS)); }

    // Sets the whole profile anew, then loads that user's log. The 6 of item 42 cover the 5 that
    // recipe 1 asks for; the gold is left to the caller.
    void SignInRich(int32_t gold) {
        UserProfile profile;
        profile.userId = kUserId;
        profile.nickname = "Lumi";
        profile.wealth.gold = gold;
        profile.wealth.items = {{42, 6}};
        CGlobalData::GetInstance()->SetUserProfile(profile);
        CLocalLogMgr::GetInstance()->LoadForUser(kUserId);
    }
    // The profile and the log must be in place before the view is created, as it builds its lists
    // from them. The 1200000 gold is short of the 2500000 that recipe 4 needs.
    CSynthesisView* Open() {
        SignInRich(1200000);
        Connect();
        view = CSynthesisView::create();
        page->addChild(view);
        h->advance(0.1f);
        return view;
    }
    // Calls the click handler directly, without a touch. The index is the row's tag, counted from
    // 0. Returns null when the view ignored the click and no dialog is open.
    CSynthesisDlg* OpenDialog(int index) {
        for (CSynthesisScroll* row : testsupport::EngineHarness::findAllByType<CSynthesisScroll>(view)) {
            if (row->getTag() == index) view->OnRecipeClicked(row);
        }
        h->step(0);
        return testsupport::EngineHarness::findByType<CSynthesisDlg>(view);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's later
    // checks still run.
    void Start(int index) {
        CSynthesisDlg* dlg = OpenDialog(index);
        ASSERT_NE(nullptr, dlg);
        ASSERT_TRUE(dlg->CanStart());
        dlg->OnStart(nullptr);
        h->step(0);
    }
    std::vector<std::string> ViewToasts() const {
        std::vector<std::string> out;
        for (CTopTip* t : testsupport::EngineHarness::findAllByType<CTopTip>(view)) {
            // A tip without a label still adds an empty string, so the size of the result is the
            // number of toasts on the view.
            out.push_back(t->GetLabel() ? t->GetLabel()->getString() : "");
        }
        return out;
    }

    CSynthesisView* view = nullptr;
};

const char kSuccessSpeaker[] = "恭喜您合成成功，成功获得 Speaker\n给您放背包里了";
const char kFailureText[] = "合成失败，很可惜哦，请再接再厉";

TEST_F(SynthesisViewTest, RecipesInOrderAndThePageAnnouncesItself) {
    Open();
    std::vector<CSynthesisScroll*> rows = testsupport::EngineHarness::findAllByType<CSynthesisScroll>(view->GetRecipeList());
    ASSERT_EQ(6u, rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(static_cast<int>(i), rows[i]->getTag());
        // Rows go downwards in steps of 132.5, so the third one sits at -265.
        EXPECT_FLOAT_EQ(-132.5f * i, rows[i]->getPositionY());
    }
    EXPECT_EQ(1, view->GetTabs()->GetCurrentId());
    ASSERT_TRUE(WaitForSent(2, 1));
    // The number 8 as a 32-bit value, low byte first.
    const std::vector<uint8_t> eight = {8, 0, 0, 0};
    EXPECT_EQ(13, Sent(2)[0].first);
    EXPECT_EQ(eight, Sent(2)[0].second);
}

TEST_F(SynthesisViewTest, LogNewestFirstSkippingUnknownRecipes) {
    SignInRich(0);
    CLocalLogMgr* log = CLocalLogMgr::GetInstance();
    int32_t t = 1393950600;  // 5 March 2014 at UTC+8
    // The lambda reads the local t by reference, so each step of 86400 seconds dates the next
    // entry one day later.
    log->SetClock([&] { return t; });
    log->AddSynthesisLog(1, 1);
    t += 86400;
    // No recipe has the id 77, so this entry must give no row.
    log->AddSynthesisLog(77, 1);
    t += 86400;
    log->AddSynthesisLog(2, 0);
    // Repeats the steps of Open by hand, because the entries have to be in the log before the view
    // is created.
    Connect();
    view = CSynthesisView::create();
    page->addChild(view);
    h->advance(0.1f);
    std::vector<CSynthesisLogUnit*> rows = testsupport::EngineHarness::findAllByType<CSynthesisLogUnit>(view->GetLogList());
    ASSERT_EQ(2u, rows.size());
    const std::vector<std::string> newest = texts(rows[0]);
    const std::vector<std::string> oldest = texts(rows[1]);
    ASSERT_EQ(3u, newest.size());
    EXPECT_EQ("[合成]  合成  Two", newest[0]);
    EXPECT_EQ("失败", newest[1]);
    EXPECT_EQ("2014.03.07", newest[2]);
    EXPECT_EQ("成功", oldest[1]);
    EXPECT_EQ("2014.03.05", oldest[2]);
    // The second row sits directly below the first, so the skipped entry leaves no gap.
    EXPECT_FLOAT_EQ(-94, rows[1]->getPositionY());
    // The lambda refers to t, which ends with this body, while the fixture's destructor runs
    // later.
    log->SetClock(nullptr);
}

TEST_F(SynthesisViewTest, DialogEnablesStartOnlyInsideTheWindowWithEveryConditionMet) {
    Open();
    struct Case {
        int index;
        bool canStart;
        // Null means that no text is looked for, only that the closed notice is absent.
        const char* rateOrClosed;
    } cases[] = {{0, true, "成功率：80%"}, {1, false, "暂不开放"}, {2, false, "成功率：50%"}, {3, false, "成功率：50%"},
                 {4, true, nullptr}};
    // Index 1 fails on its window and shows the closed notice in place of the rate. Index 2 has a
    // condition of type 9, which is not met even with a count of 0, and index 3 lacks gold; both
    // still show their rate.
    for (const Case& c : cases) {
        CSynthesisDlg* dlg = OpenDialog(c.index);
        ASSERT_NE(nullptr, dlg) << c.index;
        EXPECT_EQ(c.canStart, dlg->CanStart()) << c.index;
        EXPECT_EQ(c.canStart, dlg->GetStartButton()->isEnabled()) << c.index;
        const std::vector<std::string> all = texts(dlg);
        const bool closedShown = std::find(all.begin(), all.end(), std::string("暂不开放")) != all.end();
        if (c.rateOrClosed) {
            EXPECT_NE(std::find(all.begin(), all.end(), std::string(c.rateOrClosed)), all.end()) << c.index;
        } else {
            EXPECT_FALSE(closedShown) << "a recipe without prizes has no window";
        }
        // Closed in each round, so that the next search by type finds the new dialog and not this
        // one.
        dlg->OnClose(nullptr);
        h->step(0);
    }
}

TEST_F(SynthesisViewTest, BigCountsReadInTenThousandsAndTheListWaits) {
    Open();
    CSynthesisDlg* dlg = OpenDialog(3);
    ASSERT_NE(nullptr, dlg);
    EXPECT_FALSE(dlg->GetConditionList()->isVisible());
    // The condition list is hidden at first and must have appeared by 0.35 seconds.
    h->advance(0.35f);
    EXPECT_TRUE(dlg->GetConditionList()->isVisible());
    CSynthesisInScroll* row = testsupport::EngineHarness::findByType<CSynthesisInScroll>(dlg);
    ASSERT_NE(nullptr, row);
    EXPECT_FALSE(row->IsMet());
    const std::vector<std::string> t = texts(row);
    ASSERT_EQ(4u, t.size());
    EXPECT_EQ("120万", t[1]);
    EXPECT_EQ("/250万", t[2]);
    // The second label is the owned amount; it turns red because 1200000 is less than 2500000.
    const cocos2d::ccColor3B red = testsupport::EngineHarness::findAllByType<cocos2d::CCLabelTTF>(row)[1]->getColor();
    EXPECT_EQ(255, red.r);
    EXPECT_EQ(10, red.g);
}

TEST_F(SynthesisViewTest, ExperienceAndCharmConditionsReadTheUsersOwn) {
    Open();
    UserProfile profile;
    profile.userId = kUserId;
    profile.infoC = 49;   // charm
    profile.infoD = 320;  // experience
    // Replaces the profile after the view was made but before the dialog opens, so the dialog has
    // to read the current one. 320 meets the 300 asked for, 49 misses 50, and one unmet condition
    // is enough to block the start.
    CGlobalData::GetInstance()->SetUserProfile(profile);
    CSynthesisDlg* dlg = OpenDialog(5);
    ASSERT_NE(nullptr, dlg);
    const auto rows = testsupport::EngineHarness::findAllByType<CSynthesisInScroll>(dlg);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("320", texts(rows[0])[1]);
    EXPECT_TRUE(rows[0]->IsMet());
    EXPECT_EQ("49", texts(rows[1])[1]);
    EXPECT_FALSE(rows[1]->IsMet());
    EXPECT_FALSE(dlg->CanStart());
}

TEST_F(SynthesisViewTest, StartSendsTheRecipeAndAnEarlyResultShowsAtTheFlash) {
    Open();
    Start(0);
    EXPECT_TRUE(view->IsAnimating());
    ASSERT_TRUE(WaitForSent(51, 1));
    const std::vector<uint8_t> one = {1, 0, 0, 0};
    EXPECT_EQ(105, Sent(51)[0].first);
    EXPECT_EQ(one, Sent(51)[0].second);
    // The result comes before the flash, so the view has to hold it. The toast is absent at 1.3
    // seconds and present at 1.6, which puts the flash between the two.
    view->OnSynthesisResult(1, 1, 1);
    h->advance(1.3f);
    EXPECT_TRUE(ViewToasts().empty()) << "nothing before the flash";
    h->advance(0.3f);
    ASSERT_EQ(1u, ViewToasts().size());
    EXPECT_EQ(kSuccessSpeaker, ViewToasts()[0]);
    h->advance(1.7f);
    EXPECT_FALSE(view->IsAnimating());
}

TEST_F(SynthesisViewTest, AResultAfterTheFlashIsAwaitedAndShown) {
    Open();
    Start(0);
    // Past the flash with no result, the view neither reports a failure nor ends the animation
    // yet.
    h->advance(2.0f);
    EXPECT_TRUE(view->IsWaitingForResult());
    EXPECT_TRUE(ViewToasts().empty());
    view->OnSynthesisResult(1, 1, 1);
    h->step(0);
    ASSERT_EQ(1u, ViewToasts().size());
    EXPECT_EQ(kSuccessSpeaker, ViewToasts()[0]);
    h->advance(1.7f);
    EXPECT_FALSE(view->IsAnimating());
}

TEST_F(SynthesisViewTest, NoResultFailsAfterTheWaitAndALateOneStillShowsItsOwnToast) {
    Open();
    Start(0);
    // The wait is counted from the flash: 0.2 seconds before 1.6 + kResultWait there is no toast,
    // and 0.2 seconds after it the failure is up.
    h->advance(1.6f + CSynthesisView::kResultWait - 0.2f);
    EXPECT_TRUE(ViewToasts().empty());
    h->advance(0.4f);
    ASSERT_EQ(1u, ViewToasts().size());
    EXPECT_EQ(kFailureText, ViewToasts()[0]);
    h->advance(1.7f);
    EXPECT_FALSE(view->IsAnimating());
    view->OnSynthesisResult(1, 1, 1);
    h->step(0);
    const std::vector<std::string> toasts = ViewToasts();
    // Searched for rather than compared by position, since the failure toast may still be on the
    // view.
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), std::string(kSuccessSpeaker)), toasts.end());
    // Shown once: a repeat changes nothing.
    const size_t shown = toasts.size();
    view->OnSynthesisResult(1, 1, 1);
    h->step(0);
    EXPECT_EQ(shown, ViewToasts().size());
}

TEST_F(SynthesisViewTest, SuccessWithoutPrizesIsAFailureAndOtherRecipesAreNotShown) {
    Open();
    Start(0);
    view->OnSynthesisResult(2, 1, 1);  // another recipe: not stored
    view->OnSynthesisResult(1, 1, 0);  // success without a prize
    h->advance(1.6f);
    // One toast in all: the result for recipe 2 neither shows nor takes the place of the one for
    // recipe 1.
    ASSERT_EQ(1u, ViewToasts().size());
    EXPECT_EQ(kFailureText, ViewToasts()[0]);
}

TEST_F(SynthesisViewTest, RecipeClicksAreIgnoredWhileAnimating) {
    Open();
    Start(0);
    // Index 1 does open a dialog when the view is idle, even though its window is past, so null
    // here comes from the running animation. It also shows that the dialog used for the start is
    // gone.
    EXPECT_EQ(nullptr, OpenDialog(1));
}

TEST_F(SynthesisViewTest, ATapOnARecipesButtonOpensItsDialog) {
    Open();
    std::vector<CScrollViewImageButton*> buttons =
        testsupport::EngineHarness::findAllByType<CScrollViewImageButton>(view->GetRecipeList());
    ASSERT_FALSE(buttons.empty());
    const cocos2d::CCSize size = buttons.front()->getContentSize();
    // The tap takes world coordinates, so the button's centre is converted from its own space.
    // This is the one case that reaches the dialog through a touch.
    const cocos2d::CCPoint centre = buttons.front()->convertToWorldSpace(cocos2d::ccp(size.width / 2, size.height / 2));
    h->tap(centre.x, centre.y);
    h->step(0);
    EXPECT_NE(nullptr, testsupport::EngineHarness::findByType<CSynthesisDlg>(view));
}

TEST_F(SynthesisViewTest, SuccessRebuildsTheLog) {
    Open();
    EXPECT_TRUE(testsupport::EngineHarness::findAllByType<CSynthesisLogUnit>(view->GetLogList()).empty());
    // The entry is stored by the test, and the row appears only once a successful result makes the
    // view read the log again.
    CLocalLogMgr::GetInstance()->AddSynthesisLog(4, 1);
    view->OnSynthesisResult(4, 1, 1);
    EXPECT_EQ(1u, testsupport::EngineHarness::findAllByType<CSynthesisLogUnit>(view->GetLogList()).size());
    view->OnSynthesisResult(4, 0, 0);
    EXPECT_EQ(1u, testsupport::EngineHarness::findAllByType<CSynthesisLogUnit>(view->GetLogList()).size());
}

TEST_F(SynthesisViewTest, Snapshots) {
    Open();
    EXPECT_TRUE(h->snapshot("synthesis_view.png"));
    OpenDialog(0);
    // Half a second is past the 0.35 by which the condition list is visible, so the picture
    // includes it.
    h->advance(0.5f);
    EXPECT_TRUE(h->snapshot("synthesis_dialog.png"));
}

} // namespace
} // namespace commercetest
