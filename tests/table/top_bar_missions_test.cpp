/*
 * Checks the two mission buttons on the top bar: when they are built, which badge they carry and
 * what a tap does. The user's running and offered missions are the input, and
 * RefreshMissionButtons turns them into buttons, ids and badges. Tapping a button with a running
 * mission opens its view through a factory. With only an offer, the tap sends an accept request,
 * puts up a shade and marks that button as pending, and ResumeMissionRequest later finishes the
 * job. When the user's missions change, the refresh must come before the resume.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "core/PacketReader.h"
#include "tests/table/TopBarFixture.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/overlay/CCLoadingShadowLayer.h"

USING_NS_CC;
using namespace topbartest;

namespace {

// The bundle's mission table: 101 and 102 are main missions (type 0), 201 and 202 sub missions.
MissionState Running(uint16_t id, uint16_t status) {
    MissionState m;
    m.missionId = id;
    // In the cases below status 0 gives the going badge, 1 the done badge, and 2 none.
    m.status = status;
    return m;
}

class TopBarMissionsTest : public TopBarTest {
protected:
    void SetUp() override {
        TopBarTest::SetUp();
        // Stands in for the real mission view: it records the id and priority it was asked for and
        // returns a plain layer. The tag lets a test find that layer among the game layer's
        // children. It captures the fixture, so it must not be called once the fixture is gone.
        topbar::SetMissionViewFactory([this](int32_t id, int priority) -> CCNode* {
            views.push_back({id, priority});
            CCLayer* view = CCLayer::create();
            view->setTag(kViewTag);
            return view;
        });
    }
    void Tap(CCNode* button) {
        ASSERT_NE(nullptr, button);
        const CCSize size = button->getContentSize();
        const CCPoint p = button->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
        harness.tap(p.x, p.y);
    }
    struct View {
        // The mission the bar asked to have shown, which tells an accepted offer from a mission
        // that was already running.
        int32_t id;
        int priority;
    };
    static constexpr int kViewTag = 5150;
    std::vector<View> views;
};

TEST_F(TopBarMissionsTest, ButtonsWaitForAUser) {
    AddBar();
    // Half a second of ticks without a user builds nothing, yet the bar keeps checking: after the
    // sign-in two more ticks are enough.
    harness.step(0.05f, 10);
    EXPECT_EQ(nullptr, bar->GetMissionHolder());
    SignIn(0);
    harness.step(0.05f, 2);  // a tick may start its clock first
    CCMainLayer* holder = bar->GetMissionHolder();
    ASSERT_NE(nullptr, holder);
    EXPECT_EQ(bar, holder->getParent());
    ASSERT_NE(nullptr, bar->GetMainMissionButton());
    ASSERT_NE(nullptr, bar->GetSubMissionButton());
    EXPECT_EQ(holder, bar->GetMainMissionButton()->getParent());
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    EXPECT_EQ(ccp(win.width / 2 - 237.5f, win.height - 49.5f), bar->GetMainMissionButton()->getPosition());
    EXPECT_EQ(ccp(win.width / 2 - 139.5f, win.height - 49.5f), bar->GetSubMissionButton()->getPosition());
    // Built once: the schedule ends with the first build.
    harness.step(0.05f, 10);
    EXPECT_EQ(holder, bar->GetMissionHolder());
    // A handler's refresh replaces the holder (the new one may reuse the old one's memory).
    const unsigned int oldId = holder->m_uID;
    bar->RefreshMissionButtons();
    ASSERT_NE(nullptr, bar->GetMissionHolder());
    // The engine numbers objects from a growing counter, so the id differs even if the new holder
    // lands at the old address. The old id has to be read before the refresh, which may free the
    // old holder.
    EXPECT_NE(oldId, bar->GetMissionHolder()->m_uID);
    int holders = 0;
    // Counting the children proves that the old holder was really removed and not just forgotten
    // by the getter.
    for (CCObject* o : bar->getChildren()->data()) holders += dynamic_cast<CCMainLayer*>(o) ? 1 : 0;
    EXPECT_EQ(1, holders);
}

TEST_F(TopBarMissionsTest, BadgesFollowTheFirstTwoRecordsAndTheOffers) {
    IUser* user = SignIn(0);
    AddBar();
    struct Case {
        const char* name;
        std::vector<MissionState> missions;
        std::vector<uint16_t> offered;
        int32_t mainId, subId;
        const char* mainBadge;  // null: none
        const char* subBadge;
    };
    // Only the first two records count, and the first of a kind wins. In "third record unseen",
    // 101 takes the main side, 102 is a second main mission and is passed over, and 201 comes too
    // late, so the sub id stays 0 although it is in the list. An unknown mission such as 999 uses
    // up one of the two places but fills neither side.
    const Case cases[] = {
        {"nothing", {}, {}, 0, 0, nullptr, nullptr},
        {"done and going", {Running(101, 1), Running(201, 0)}, {}, 101, 201, "zorvan_done.png", "zorvan_going.png"},
        {"other status", {Running(202, 2)}, {}, 0, 202, nullptr, nullptr},
        {"offers", {}, {102, 201}, 0, 0, "zorvan_new.png", "zorvan_new.png"},
        {"offer of the other kind only", {}, {201}, 0, 0, nullptr, "zorvan_new.png"},
        {"running side takes no offer badge", {Running(101, 0)}, {102}, 101, 0, "zorvan_going.png", nullptr},
        {"first of a kind wins", {Running(102, 0), Running(101, 1)}, {}, 102, 0, "zorvan_going.png", nullptr},
        // Three of one kind: the third record is never looked at.
        {"third record unseen", {Running(101, 1), Running(102, 0), Running(201, 1)}, {}, 101, 0,
         "zorvan_done.png", nullptr},
        {"unknown mission", {Running(999, 1), Running(201, 1)}, {998}, 0, 201, nullptr, "zorvan_done.png"},
    };
    for (const Case& c : cases) {
        user->SetMissions(c.missions);
        user->SetOfferedMissions(c.offered);
        // The refresh works at once, without a tick, and must also clear the ids and badges left
        // by the case before.
        bar->RefreshMissionButtons();
        EXPECT_EQ(c.mainId, bar->GetMainMissionId()) << c.name;
        EXPECT_EQ(c.subId, bar->GetSubMissionId()) << c.name;
        struct Side {
            CCSprite* badge;
            const char* picture;
            CCImageButton* button;
            float dx;
        };
        // Fetched after the refresh, since it replaces the holder and what hangs on it. The last
        // number is how far the badge sits to the right of its button: 20 for main, 25 for sub.
        const Side sides[] = {{bar->GetMainBadge(), c.mainBadge, bar->GetMainMissionButton(), 20},
                              {bar->GetSubBadge(), c.subBadge, bar->GetSubMissionButton(), 25}};
        for (const Side& side : sides) {
            if (!side.picture) {
                EXPECT_EQ(nullptr, side.badge) << c.name;
                // No badge means no pulse either, so a refresh must not leave an action running on
                // a plain button.
                EXPECT_EQ(0u, side.button->numberOfRunningActions()) << c.name;
                continue;
            }
            ASSERT_NE(nullptr, side.badge) << c.name;
            EXPECT_TRUE(Shows(side.badge, side.picture)) << c.name;
            EXPECT_EQ(bar->GetMissionHolder(), side.badge->getParent()) << c.name;
            EXPECT_EQ(ccp(side.button->getPositionX() + side.dx, 763), side.badge->getPosition()) << c.name;
            // A button with a badge pulses.
            EXPECT_EQ(1u, side.button->numberOfRunningActions()) << c.name;
        }
    }
}

TEST_F(TopBarMissionsTest, AcceptsAnOfferedMissionBehindAShadeAndResumes) {
    Connect();
    IUser* user = SignIn(0);
    // The sub mission is listed first, so taking the first offer regardless of kind would send 201
    // and fail.
    user->SetOfferedMissions({201, 101});
    AddBar();
    harness.step(0.05f, 2);
    Tap(bar->GetMainMissionButton());
    const auto sent = SentToServer();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(50, sent[0].packet.mainCmd);
    EXPECT_EQ(2, sent[0].packet.subCmd);
    PacketReader body(sent[0].packet.body.data(), sent[0].packet.body.size());
    // The body is a 16-bit count followed by that many 16-bit ids: one id makes 2 + 2 = 4 bytes,
    // which the size check confirms.
    uint16_t count = 0, id = 0;
    ASSERT_TRUE(body.ReadU16(count) && body.ReadU16(id));
    EXPECT_EQ(1, count);
    EXPECT_EQ(101, id);  // the one main mission on offer
    EXPECT_EQ(4u, sent[0].packet.body.size());
    // The pending flag remembers which button started the request; the resume has no argument and
    // depends on it.
    EXPECT_TRUE(bar->IsMainPending());
    EXPECT_FALSE(bar->IsSubPending());
    CCNode* shade = game->getChildByTag(CZorVanTop::kBusyShadeTag);
    ASSERT_NE(nullptr, dynamic_cast<CCLoadingShadowLayer*>(shade));
    EXPECT_EQ(11, shade->getZOrder());
    EXPECT_STREQ("请稍等...", static_cast<CCLoadingShadowLayer*>(shade)->GetLabel()->getString());
    EXPECT_TRUE(views.empty());

    // 50/202: the user runs the mission now; the handler refreshes, then resumes.
    user->SetMissions({Running(101, 0)});
    user->SetOfferedMissions({201});
    // This moves the main id from 0 to 101 before the resume runs, so that the resume finds a
    // running mission to open.
    bar->RefreshMissionButtons();
    bar->ResumeMissionRequest();
    EXPECT_EQ(nullptr, game->getChildByTag(CZorVanTop::kBusyShadeTag));
    ASSERT_EQ(1u, views.size());
    EXPECT_EQ(101, views[0].id);
    EXPECT_EQ(-128, views[0].priority);
    ASSERT_NE(nullptr, game->getChildByTag(kViewTag));
    // The one packet is the accept request from the tap. Resuming opens the view and does not ask
    // again.
    EXPECT_TRUE(SentToServer().size() == 1u);  // nothing more sent
}

TEST_F(TopBarMissionsTest, ARunningMissionOpensItsCard) {
    IUser* user = SignIn(0);
    user->SetMissions({Running(202, 1)});
    AddBar();
    harness.step(0.05f, 2);
    Tap(bar->GetSubMissionButton());
    ASSERT_EQ(1u, views.size());
    EXPECT_EQ(202, views[0].id);
    // The flag is set even though nothing was sent, and it outlives the opening of the card. That
    // is why the resume below can open it a second time.
    EXPECT_TRUE(bar->IsSubPending());
    EXPECT_FALSE(bar->IsMainPending());
    EXPECT_EQ(nullptr, game->getChildByTag(CZorVanTop::kBusyShadeTag));
    // Resuming with the sub button pending opens the card again; no shade to remove.
    bar->ResumeMissionRequest();
    EXPECT_EQ(2u, views.size());
}

TEST_F(TopBarMissionsTest, NothingOnOfferDoesNothing) {
    Connect();
    IUser* user = SignIn(0);
    user->SetOfferedMissions({201});  // a sub mission only
    AddBar();
    harness.step(0.05f, 2);
    Tap(bar->GetMainMissionButton());
    EXPECT_TRUE(SentToServer().empty());
    // A tap that finds no offer of its kind must not leave a flag behind, or a later resume would
    // act for a request never made.
    EXPECT_FALSE(bar->IsMainPending());
    EXPECT_FALSE(bar->IsSubPending());
    EXPECT_EQ(nullptr, game->getChildByTag(CZorVanTop::kBusyShadeTag));
    // Without a user the buttons do nothing at all.
    global->ClearUser();
    // The sub handler is the telling one to call, since 201 was on offer and a signed-in user
    // would have had a request sent. It is called directly, with no sender.
    bar->OnSubMission(nullptr);
    EXPECT_TRUE(SentToServer().empty());
    EXPECT_TRUE(views.empty());
}

TEST_F(TopBarMissionsTest, PickedOfferIsOneOfTheKind) {
    IUser* user = SignIn(0);
    user->SetOfferedMissions({101, 201, 102, 999});
    AddBar();
    for (long usec : {0L, 1L, 12345L, 999999L}) {
        // The pick may change with the clock, so several microsecond values are tried and either
        // main mission is accepted. With a single sub mission on offer the answer is 201 whatever
        // the time. The unknown 999 must not turn up for either kind.
        harness.setClock(100, usec);
        const int32_t main = bar->PickOfferedMissionOfKind(0);
        EXPECT_TRUE(main == 101 || main == 102) << main;
        EXPECT_EQ(201, bar->PickOfferedMissionOfKind(1));
    }
    // 0 is the answer when no offer is of the requested kind, the same value the bar uses for a
    // side without a mission.
    EXPECT_EQ(0, bar->PickOfferedMissionOfKind(2));
}

} // namespace
