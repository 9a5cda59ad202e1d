/*
 * Sets accepted and offered missions on the user, rebuilds the hall's mission strip and checks its
 * marks, its layer and what its two buttons do. Most tests call UpdateMissionStrip by hand after
 * changing the user, because the strip does not follow the data by itself. An offered mission is
 * requested from the server, an accepted one opens its card, an empty offer does nothing, and a
 * missing connection starts a login. Messages leave asynchronously, so the tests wait for one
 * before they read what was sent.
 */
#include <cstdlib>
#include <vector>

#include "tests/hall/HallBarFixture.h"
#include "ui/overlay/CCLoadingShadowLayer.h"

using namespace halltest;
USING_NS_CC;

namespace {

// One row of mission data with the strip it must give. A kind counts as accepted when a known
// mission of it is among the first two, whatever its status: statuses 2 and 7 give no mark, yet
// both flags are true.
struct StripCase {
    const char* name;
    std::vector<MissionState> missions;
    std::vector<uint16_t> offered;
    const char* mainMark;  // null: none
    const char* subMark;
    bool mainAccepted, subAccepted;
    // Compared only when that kind is not accepted, so the 0 in an accepted row is just a filler.
    // Otherwise 0 means that nothing of the kind is on offer.
    int32_t offeredMain, offeredSub;
};

// In the rows, status 1 leads to the done mark and status 0 to the going mark.
MissionState M(uint16_t id, uint16_t status) {
    MissionState m;
    m.missionId = id;
    m.status = status;
    return m;
}

} // namespace

TEST_F(HallBarTest, TheStripMarksDoneGoingAndNewMissions) {
    const StripCase cases[] = {
        {"main done, sub offered", {M(101, 1)}, {201}, "mission_done.png", "mission_new.png", true, false, 0, 201},
        {"both going", {M(201, 0), M(102, 0)}, {}, "mission_going.png", "mission_going.png", true, true, 0, 0},
        {"nothing at all", {}, {}, nullptr, nullptr, false, false, 0, 0},
        {"one main on offer", {}, {101, 202}, "mission_new.png", "mission_new.png", false, false, 101, 202},
        {"a mission the table lacks", {M(999, 0)}, {}, nullptr, nullptr, false, false, 0, 0},
        {"a status neither done nor going", {M(101, 2), M(201, 7)}, {}, nullptr, nullptr, true, true, 0, 0},
        {"only the first two count", {M(101, 0), M(102, 1), M(201, 0)}, {202}, "mission_going.png", "mission_new.png",
         true, false, 0, 202},
        {"offers of an unknown mission", {}, {999}, nullptr, nullptr, false, false, 0, 0},
    };
    SignIn();
    Open();
    // One hall serves all the rows, so an update must also clear what the row before left.
    // "nothing at all" follows "both going" and passes only if both old marks are gone.
    for (const StripCase& c : cases) {
        User()->SetMissions(c.missions);
        User()->SetOfferedMissions(c.offered);
        hall->UpdateMissionStrip();
        // The background stands even when the user has no missions and no offers; only the marks
        // come and go.
        ASSERT_NE(StripBack(), nullptr) << c.name;
        EXPECT_EQ(hall->GetMissionStripLayer()->getParent(), hall->GetMissionGroup()) << c.name;
        CCNode* main = Mark(CCGameHallView::kMainMarkTag);
        CCNode* sub = Mark(CCGameHallView::kSubMarkTag);
        if (c.mainMark) {
            ASSERT_NE(main, nullptr) << c.name;
            EXPECT_TRUE(Shows(main, c.mainMark)) << c.name;
            EXPECT_EQ(main->getPosition(), ccp(84.5f, 57.5f)) << c.name;
            EXPECT_EQ(main->numberOfRunningActions(), 1u) << c.name;  // the pulse
        } else {
            EXPECT_EQ(main, nullptr) << c.name;
        }
        if (c.subMark) {
            ASSERT_NE(sub, nullptr) << c.name;
            EXPECT_TRUE(Shows(sub, c.subMark)) << c.name;
            EXPECT_EQ(sub->getPosition(), ccp(164.5f, 57.5f)) << c.name;
        } else {
            EXPECT_EQ(sub, nullptr) << c.name;
        }
        EXPECT_EQ(hall->IsMainAccepted(), c.mainAccepted) << c.name;
        EXPECT_EQ(hall->IsSubAccepted(), c.subAccepted) << c.name;
        if (!c.mainAccepted) {
            EXPECT_EQ(hall->GetOfferedMainMission(), c.offeredMain) << c.name;
        }
        if (!c.subAccepted) {
            EXPECT_EQ(hall->GetOfferedSubMission(), c.offeredSub) << c.name;
        }
    }
    // One strip layer at a time.
    int strips = 0;
    // Each comparison adds 0 or 1. Together with the child count below, this shows that repeated
    // updates replace the layer instead of piling up old ones.
    for (CCObject* o : hall->GetMissionGroup()->getChildren()->data()) strips += o == hall->GetMissionStripLayer();
    EXPECT_EQ(strips, 1);
    EXPECT_EQ(hall->GetMissionGroup()->getChildrenCount(), 1u);
}

TEST_F(HallBarTest, TheStripWaitsForAUserAndSitsUnderTheTitle) {
    Open();
    CCNode* first = hall->GetMissionStripLayer();
    hall->UpdateMissionStrip();
    // The same pointer means that the update returned without rebuilding the layer.
    EXPECT_EQ(hall->GetMissionStripLayer(), first);  // no user: nothing
    EXPECT_EQ(StripBack(), nullptr);
    SignIn();
    h.advance(0.1f);  // the 0.05 s timer
    ASSERT_NE(StripBack(), nullptr);
    CCSprite* back = static_cast<CCSprite*>(StripBack());
    EXPECT_EQ(back->getPosition(), ccp(512 - 509.5f, 768 - 134.5f));
    EXPECT_EQ(back->getAnchorPoint(), ccp(0, 0.5f));
    EXPECT_EQ(back->getOpacity(), 128);
}

TEST_F(HallBarTest, TheOfferedPickTakesTheProgramsRandomSource) {
    SignIn();
    Open();
    User()->SetMissions({});
    User()->SetOfferedMissions({101, 201, 102});
    // Two main missions are on offer, 101 and 102, and 201 is of the other kind, so the pick is
    // between two. An even first number gives 101, an odd one 102.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::srand(seed);
        const int expected = std::rand() % 2 == 0 ? 101 : 102;
        // Seeding again lets the update draw the number that expected was worked out from. A draw
        // taken before the main pick would shift the sequence and break the match.
        std::srand(seed);
        hall->UpdateMissionStrip();
        EXPECT_EQ(hall->GetOfferedMainMission(), expected) << seed;
    }
}

TEST_F(HallBarTest, TheSubButtonAcceptsTheOfferBehindTheBusyOverlay) {
    SignInConnected();
    // The hall on a root layer of the hall scene, as the login layer holds it.
    CCNode* root = CCNode::create();
    hall = CCGameHallView::create();
    root->addChild(hall);
    CCScene* scene = h.runNode(root);
    CGlobalData::GetInstance()->SetHallLayer(scene);
    h.advance(0.1f);
    // Mission 101 fills the main side, so 201 is the only mission left to request.
    User()->SetMissions({M(101, 1)});
    User()->SetOfferedMissions({201});
    hall->UpdateMissionStrip();

    // The sub button's tap.
    CCNode* back = StripBack();
    ASSERT_NE(back, nullptr);
    // The point is given inside the background, while the tap takes screen coordinates, so it is
    // converted first.
    const CCPoint sub = back->convertToWorldSpace(ccp(132.5f, 35.5f));
    h.tap(sub.x, sub.y);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !Sent(50).empty(); }));
    const auto sent = Sent(50);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 2);
    // The mission id is the last two bytes, low byte first: 201, 0 reads as 201.
    EXPECT_EQ(sent[0].second, (std::vector<uint8_t>{1, 0, 201, 0}));
    EXPECT_TRUE(hall->IsMissionPending());
    EXPECT_EQ(hall->GetWaitingMissionId(), 201);
    CCLoadingShadowLayer* busy = dynamic_cast<CCLoadingShadowLayer*>(scene->getChildByTag(CCGameHallView::kBusyTag));
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->getZOrder(), 11);
    EXPECT_STREQ(busy->GetLabel()->getString(), "\xe8\xaf\xb7\xe7\xa8\x8d\xe7\xad\x89...");
    EXPECT_TRUE(GroupsDisabled());
    EXPECT_TRUE(WaitForEvents(22, 1));
    // A second request while the overlay stands adds no second overlay.
    hall->ShowSubMissions();
    int overlays = 0;
    // Counted by tag, since getChildByTag would return the first match and hide a second overlay.
    for (CCObject* o : scene->getChildren()->data()) overlays += static_cast<CCNode*>(o)->getTag() == CCGameHallView::kBusyTag;
    EXPECT_EQ(overlays, 1);
}

TEST_F(HallBarTest, AnAcceptedMissionOpensItsCard) {
    std::vector<int> cards;
    GetHallScreenSeams().makeMissionCard = [&](int id) -> CCNode* {
        cards.push_back(id);
        CCNode* card = CCMainLayer::create();
        // The tag lets the test find the card among the hall's children: mission 102 becomes 9102.
        card->setTag(9000 + id);
        return card;
    };
    SignInConnected();
    Open();
    // Mission 202 is already done, which still counts as accepted, so its card opens as well.
    User()->SetMissions({M(102, 0), M(202, 1)});
    hall->UpdateMissionStrip();
    hall->ShowMissions(0);
    EXPECT_EQ(cards, (std::vector<int>{102}));
    EXPECT_NE(hall->getChildByTag(9102), nullptr);
    EXPECT_TRUE(GroupsDisabled());
    // The hall is told of a closed child by its unique id, and that call enables the groups again.
    hall->OnChildClosed(static_cast<int>(hall->getChildByTag(9102)->m_uID));
    EXPECT_TRUE(GroupsEnabled());
    hall->ShowMissions(1);
    EXPECT_EQ(cards, (std::vector<int>{102, 202}));
    hall->ShowMissions(2);  // no such kind
    EXPECT_EQ(cards.size(), 2u);
    EXPECT_FALSE(hall->IsMissionPending());
}

TEST_F(HallBarTest, WithNothingOnOfferBothButtonsDoNothing) {
    SignInConnected();
    Open();
    User()->SetMissions({});
    User()->SetOfferedMissions({});
    hall->UpdateMissionStrip();
    hall->ShowMainMissions();
    hall->ShowSubMissions();
    EXPECT_TRUE(GroupsEnabled());
    EXPECT_FALSE(hall->IsMissionPending());
    // The hot button's 2/17 goes after whatever the mission buttons sent.
    hall->OnHotButton();
    // Silence cannot be waited for, so a later message serves as the marker: once it has arrived,
    // an earlier mission request would be there too.
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_TRUE(Sent(50).empty());
}

TEST_F(HallBarTest, DisconnectedTheMissionButtonsStartALogin) {
    SignIn();
    LoginTarget login;
    Open();
    hall->SetLoginCallback(&login, callfunc_selector(LoginTarget::OnStartLogin));
    // A mission is on offer here, so the missing connection is what stops the request.
    User()->SetOfferedMissions({101});
    hall->UpdateMissionStrip();
    hall->ShowMainMissions();
    EXPECT_EQ(login.calls, 1);
    EXPECT_FALSE(hall->IsMissionPending());
    EXPECT_TRUE(GroupsEnabled());
}
