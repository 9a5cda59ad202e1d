// The start-up hands the hall's main-81 seams the contest's store and pages: each state of 81/100
// makes its page, which the store knows while it is open; lists reach the store; the loudspeaker's
// answer reaches the ranking page; the item handlers refresh its counts; the teardown frees (and
// saves) the store. The seams go at UnwireLayers.
#include <filesystem>

#include "app/AppDelegate.h"
#include "app/LayerWiring.h"
#include "app/login/HallGameSeams.h"
#include "core/PacketBuffer.h"
#include "hall/lobby/HallScreenSeams.h"
#include "social/contest/CCMostBeautifulView.h"
#include "social/contest/CGoodVoiceView.h"
#include "social/contest/CSoundMatchListMgr.h"
#include "social/contest/CVoiceActionUpDateView.h"
#include "social/contest/CVoiceActionWaitView.h"
#include "table/game/TableSeams.h"
#include "tests/app/AppFixture.h"

namespace {

// Runs the real contest pages and the real store behind the seams, so the pages need the whole
// bundle and the store needs clearing between tests.
class ContestWiringTest : public AppTest {
protected:
    ContestWiringTest() {
        namespace fs = std::filesystem;
        // Adds the bundle's top-level files to the fixture's directory and leaves alone those
        // already there, which copy_file would otherwise report as an error.
        for (const fs::directory_entry& e : fs::directory_iterator(testsupport::EngineFiles::bundle())) {
            const fs::path to = fs::path(bundleDir.path()) / e.path().filename();
            if (e.is_regular_file() && !fs::exists(to)) fs::copy_file(e.path(), to);
        }
    }
    // The store is a singleton that would outlive the test. Destroying it here keeps its lists and
    // announced version from the next test, even when a failed assertion ended this one early.
    ~ContestWiringTest() override { CSoundMatchListMgr::DestroyInstance(); }
};

// A target for setJoinCallback: callfunc_selector needs a member function of a CCObject class. Pay
// is empty because only the registration is tried.
struct Fee : cocos2d::CCObject {
    void Pay() {}
};

TEST_F(ContestWiringTest, EachStateMakesItsPageWhichTheStoreKnowsWhileOpen) {
    WireLayers(&agent);
    // A reference to the global seams, not a copy, so the checks after UnwireLayers see the
    // emptied functions.
    HallGameSeams& seams = GetHallGameSeams();
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    engine.runScene(scene);
    for (int state = 0; state < 4; ++state) {
        EXPECT_FALSE(seams.isContestPageOpen(state)) << state;
        cocos2d::CCNode* page = seams.createContestPage(state);
        ASSERT_NE(nullptr, page) << state;
        switch (state) {
        case 0: EXPECT_NE(nullptr, dynamic_cast<CVoiceActionUpDateView*>(page)); break;
        case 1: EXPECT_NE(nullptr, dynamic_cast<CVoiceActionWaitView*>(page)); break;
        case 2: EXPECT_NE(nullptr, dynamic_cast<CCMostBeautifulView*>(page)); break;
        default: EXPECT_NE(nullptr, dynamic_cast<CGoodVoiceView*>(page)); break;
        }
        scene->addChild(page, 1);
        // The page counts as open once it is in the running scene and a frame has passed.
        engine.step(0.02f);
        EXPECT_TRUE(seams.isContestPageOpen(state)) << state;
        if (state == 2) {
            Fee fee;
            seams.setJoinCallback(page, &fee, callfunc_selector(Fee::Pay));
        }
        // State 3 is the ranking page, so the seam must hand back this very node while it is open.
        if (state == 3) {
            EXPECT_EQ(page, seams.openRankingPage());
        }
        scene->removeChild(page, true);
        engine.step(0);
        EXPECT_FALSE(seams.isContestPageOpen(state)) << state;
    }
    // 4 lies just past the last state and -1 just below the first: neither makes a page or counts
    // as open.
    EXPECT_EQ(nullptr, seams.createContestPage(4));
    EXPECT_FALSE(seams.isContestPageOpen(-1));
    UnwireLayers();
    EXPECT_FALSE(static_cast<bool>(seams.createContestPage));
    EXPECT_FALSE(static_cast<bool>(GetHallScreenSeams().contestItemCounts));
    EXPECT_FALSE(static_cast<bool>(GetTableSeams().contestItemCounts));
    EXPECT_FALSE(static_cast<bool>(GetHallScreenSeams().contestCanvassResult));
}

TEST_F(ContestWiringTest, ListsReachTheStoreAndTheTeardownSavesThem) {
    WireLayers(&agent);
    HallGameSeams& seams = GetHallGameSeams();
    seams.setContestListVersion(6);
    EXPECT_EQ(6, CSoundMatchListMgr::GetInstance()->GetAnnouncedVersion());
    PacketBuffer b;
    // Three leading words, then one entry that starts with user id 42, the id looked up below, and
    // ends with the name. 43 is in no entry, so its lookup fails.
    b.AppendI32(6), b.AppendI32(1), b.AppendI32(0);
    b.AppendI32(42), b.AppendI32(7), b.AppendI32(3), b.AppendString("\xd5\xc5");
    seams.contestListMsg(120, b.GetData(), static_cast<uint16_t>(b.GetSize()));
    std::string name;
    EXPECT_TRUE(seams.findContestEntry(42, name));
    EXPECT_EQ("\xd5\xc5", name);
    EXPECT_FALSE(seams.findContestEntry(43, name));
    // The path is read while the store still exists. Removing the file first makes the later check
    // prove a new save and not a leftover.
    const std::string path = CSoundMatchListMgr::GetInstance()->GetPath();
    std::filesystem::remove(path);
    AppDelegate app(&agent);
    app.DestroySingletons();
    EXPECT_FALSE(CSoundMatchListMgr::HasInstance());
    EXPECT_TRUE(std::filesystem::exists(path));
    UnwireLayers();
}

} // namespace
