#include <cstdint>
#include <string>

#include "core/PacketReader.h"
#include "table/cards/CPokerCard.h"
#include "tests/table/TopBarFixture.h"

USING_NS_CC;
using namespace topbartest;

namespace {

using TopBarCardsTest = TopBarTest;

TEST_F(TopBarCardsTest, BottomCardsShowTheirKindPicture) {
    AddBar();
    struct Case {
        uint8_t kind;
        const char* picture;  // null: no kind picture
    };
    const Case cases[] = {{0, nullptr},
                          {1, "zorvan_deep_card_type_pair2.png"},
                          {2, "zorvan_deep_card_type_link.png"},
                          {3, "zorvan_deep_card_type_same_color.png"},
                          {4, "zorvan_deep_card_type_three.png"},
                          {5, "zorvan_deep_card_type_small.png"},
                          {6, nullptr},
                          {255, nullptr}};
    const uint8_t cards[4] = {0xB1, 0x72, 0x53, 0x30};
    for (const Case& c : cases) {
        bar->ShowBottomCards(cards, c.kind);
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(nullptr, bar->GetBottomCard(i)) << int(c.kind);
            EXPECT_EQ(cards[i], bar->GetBottomCard(i)->GetCard());
            EXPECT_EQ(bar, bar->GetBottomCard(i)->getParent());
        }
        if (!c.picture) {
            EXPECT_EQ(nullptr, bar->GetBottomKindImage()) << int(c.kind);
            continue;
        }
        ASSERT_NE(nullptr, bar->GetBottomKindImage()) << int(c.kind);
        EXPECT_TRUE(Shows(bar->GetBottomKindImage(), c.picture)) << int(c.kind);
        // It lands at full scale from one and a half.
        EXPECT_FLOAT_EQ(1.5f, bar->GetBottomKindImage()->getScale());
        harness.step(0.35f, 2);  // an action's first frame only starts it
        EXPECT_FLOAT_EQ(1.0f, bar->GetBottomKindImage()->getScale());
    }
    // Each call replaces what the last showed: four cards and at most one picture on the bar.
    int cardsOnBar = 0;
    for (CCObject* o : bar->getChildren()->data()) cardsOnBar += dynamic_cast<CPokerCard*>(o) ? 1 : 0;
    EXPECT_EQ(4, cardsOnBar);
}

TEST_F(TopBarCardsTest, ACardTheSheetLacksLeavesItsPlaceEmpty) {
    AddBar();
    const uint8_t cards[4] = {0x00, 0xFF, 0xB1, 0xE7};
    bar->ShowBottomCards(cards, 2);
    EXPECT_NE(nullptr, bar->GetBottomCard(0));
    EXPECT_EQ(nullptr, bar->GetBottomCard(1));
    EXPECT_NE(nullptr, bar->GetBottomCard(2));
    EXPECT_EQ(nullptr, bar->GetBottomCard(3));
    EXPECT_NE(nullptr, bar->GetBottomKindImage());
    // Card backs again, as after a change of table.
    const uint8_t backs[4] = {0, 0, 0, 0};
    bar->ShowBottomCards(backs, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(0, bar->GetBottomCard(i)->GetCard());
    EXPECT_EQ(nullptr, bar->GetBottomKindImage());
}

using TopBarNetTest = TopBarTest;

// The heartbeat the server leaves unanswered ages with the clock: its age is the reported delay.
TEST_F(TopBarNetTest, ShowsTheStepOfTheConnectionsDelay) {
    Connect();
    const auto beats = server->Heartbeats();
    ASSERT_FALSE(beats.empty());
    uint32_t sentAt = 0;
    ASSERT_TRUE(PacketReader(beats.back().packet.body.data(), beats.back().packet.body.size()).ReadU32(sentAt));
    AddBar();
    harness.step(0);  // the indicator's first tick only starts its clock
    struct Case {
        uint32_t delayMs;
        int step;
    };
    // Rising: the clock never goes back under the heartbeat's stamp.
    const Case cases[] = {{0, 0}, {99, 0}, {100, 1}, {499, 1}, {500, 2}, {4000, 2}};
    for (const Case& c : cases) {
        clock.Set(sentAt + c.delayMs);
        ASSERT_EQ(c.delayMs, CClientSocket::GetInstance()->GetAverageDelay());
        harness.step(1.0f);
        for (int step = 0; step < 3; ++step) {
            EXPECT_EQ(step == c.step, bar->GetNetImage(step)->isVisible()) << c.delayMs << " ms, step " << step;
        }
    }
}

TEST_F(TopBarNetTest, SnapshotOfTheBarInARound) {
    IUser* user = SignIn(12);
    MissionState running;
    running.missionId = 101;  // a main mission under way
    user->SetMissions({running});
    user->SetOfferedMissions({201});  // a sub mission on offer
    AddBar();
    const uint8_t cards[4] = {0xB1, 0x72, 0x53, 0x30};
    bar->ShowBottomCards(cards, 3);
    bar->SetBaseScore(500);
    bar->SetMultiple(24);
    harness.step(1.0f, 2);  // the kind picture lands, the indicator reads, the mission buttons appear
    ASSERT_NE(nullptr, bar->GetMissionHolder());
    EXPECT_TRUE(Shows(bar->GetMainBadge(), "zorvan_going.png"));
    EXPECT_TRUE(Shows(bar->GetSubBadge(), "zorvan_new.png"));
    EXPECT_TRUE(harness.snapshot("top_bar.png"));
}

} // namespace
