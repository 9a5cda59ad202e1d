/*
 * Plays the guess game and the roulette inside an engine harness, with hand-built result bodies
 * passed straight to the games in place of a server. A test opens a game on the fixture's root
 * layer, makes a choice, delivers the result and then moves the harness clock to let the animation
 * run. That order matters, because a result with no choice pending is ignored. The texture and
 * frame caches, the random seed and the saved prize file are shared by the whole process, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <tinyxml.h>

#include "core/util/LayoutScale.h"
#include "data/DataFile.h"
#include "engine/cocos2d.h"
#include "minigames/CMiniGameGuess.h"
#include "minigames/CMiniGameRou.h"
#include "minigames/MiniGameMessages.h"
#include "tests/support/EngineHarness.h"
#include "ui/buttons/CButton.h"
#include "ui/windows/CTipBox.h"

USING_NS_CC;

namespace {

// The status goes at byte 0 and the amount at byte 4; the rest stays zero. Below 8 bytes nothing
// is copied, so a short body can be built without writing past its end.
std::vector<uint8_t> guessResult(uint32_t status, uint32_t amount, size_t length = 16) {
    std::vector<uint8_t> body(length, 0);
    if (length >= 8) {
        std::memcpy(body.data(), &status, 4);
        std::memcpy(body.data() + 4, &amount, 4);
    }
    return body;
}

std::vector<uint8_t> spinResult(uint32_t type, uint32_t count, uint32_t item, size_t length = 20) {
    std::vector<uint8_t> body(length, 0);
    const uint32_t fields[4] = {1000, type, count, item};
    // At most the four fields are copied, 16 bytes, and fewer when the body is shorter. The
    // default length leaves four zero bytes behind them.
    std::memcpy(body.data(), fields, std::min<size_t>(length, 16));
    return body;
}

class MiniGameTest : public ::testing::Test {
protected:
    MiniGameTest() {
        CCTextureCache::purgeSharedTextureCache();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("common_ui.plist");
        LayoutScale::Set(1.0f, 1.0f);
        // A fixed seed makes each run draw the same random numbers.
        std::srand(7);
        h = std::make_unique<testsupport::EngineHarness>();
        root = CCLayer::create();
        h->runNode(root);
    }
    ~MiniGameTest() override {
        // The harness goes first, so the scene is gone before the caches it draws from are purged.
        // The prize file is deleted as well, or the short table of one test would reach the next
        // roulette; where there is no file, the removal simply fails.
        h.reset();
        std::remove(WritableFilePath("minigameclient.xml").c_str());
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
    }

    CMiniGameGuess* openGuess(int32_t stake) {
        CMiniGameGuess* g = CMiniGameGuess::create(stake, 0);
        root->addChild(g);
        // A step of zero runs a frame without using up time, so tests that count seconds start
        // from nothing.
        h->step(0);
        return g;
    }
    void send(CMiniGameGuess* g, uint32_t amount) {
        // The guess must be sent first, since OnGuessResult drops a result nobody is waiting for.
        g->SendGuess(0);
        const auto body = guessResult(0, amount);
        g->OnGuessResult(body.data(), body.size());
    }
    CMiniGameRou* openRoulette(int32_t gold) {
        CMiniGameRou* r = CMiniGameRou::create(gold, 0);
        root->addChild(r);
        h->advance(0.2f);
        return r;
    }

    std::unique_ptr<testsupport::EngineHarness> h;
    CCLayer* root = nullptr;
};

// Amounts from 2147483648 up turn negative as signed numbers. A signed comparison would make 300
// -> 2147483648 a loss and the reverse a win.
TEST_F(MiniGameTest, GuessOutcomesCompareUnsigned) {
    const struct {
        uint32_t stake, amount;
        int result;
    } cases[] = {
        {300, 600, CMiniGameGuess::kWin},
        {300, 0, CMiniGameGuess::kLoss},
        {300, 300, CMiniGameGuess::kDraw},
        {300, 2147483648u, CMiniGameGuess::kWin},
        {2147483648u, 300, CMiniGameGuess::kLoss},
    };
    for (const auto& c : cases) {
        CMiniGameGuess* g = openGuess(static_cast<int32_t>(c.stake));
        send(g, c.amount);
        EXPECT_EQ(c.result, g->GetResult()) << c.stake << " -> " << c.amount;
        // The amount in the result becomes the stake of the next round, 0 after a loss.
        EXPECT_EQ(c.amount, g->GetStake());
        g->removeFromParentAndCleanup(true);
    }
}

TEST_F(MiniGameTest, WinCountsUpAndDoublesThePrize) {
    CMiniGameGuess* g = openGuess(300);
    EXPECT_EQ(600, g->GetPrize());
    send(g, 600);
    h->advance(1.6f, 0.01f);
    EXPECT_EQ(600, g->GetShownWinnings());
    EXPECT_EQ(1, g->GetStarLevel());
    h->advance(1.0f);
    EXPECT_EQ(CMiniGameGuess::kStateWaiting, g->GetState());
    // The prize is twice the stake: 600 for 300 at the start, and 1200 once the win has raised the
    // stake to 600.
    EXPECT_EQ(1200, g->GetPrize());
    EXPECT_EQ(600u, g->GetStake());
}

TEST_F(MiniGameTest, LossClosesAfterTheStampAndCallsBackOnce) {
    CMiniGameGuess* g = openGuess(300);
    struct Panel : CCNode {
        int calls = 0;
        void OnClosed(CCObject* game) {
            ++calls;
            // As the end-of-game panel does: the game goes with cleanup while its close runs.
            static_cast<CCNode*>(game)->removeFromParentAndCleanup(true);
        }
    };
    Panel* panel = new Panel();
    panel->init();
    panel->autorelease();
    root->addChild(panel);
    // Leaving root may drop the last reference to the game, so one is held until the panel has
    // taken it over.
    g->retain();
    g->removeFromParent();
    panel->addChild(g);
    g->release();
    g->SetCloseCallback(panel, menu_selector(Panel::OnClosed));
    send(g, 0);
    h->advance(2.5f);
    EXPECT_EQ(1, panel->calls);
    EXPECT_EQ(0u, panel->getChildrenCount());
    // The card frames leave the shared cache together with the game.
    EXPECT_EQ(nullptr, CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("guess_card_0.png"));
}

TEST_F(MiniGameTest, LateAndDuplicateResultsChangeNothing) {
    CMiniGameGuess* g = openGuess(300);
    const auto win = guessResult(0, 600);
    g->OnGuessResult(win.data(), win.size());  // no guess sent
    // A new game already reports a draw, so this shows the early result left no mark.
    EXPECT_EQ(CMiniGameGuess::kDraw, g->GetResult());
    EXPECT_EQ(300u, g->GetStake());
    send(g, 600);
    // 5000 differs from the accepted 600, so applying the result twice would show in the stake.
    const auto again = guessResult(0, 5000);
    g->OnGuessResult(again.data(), again.size());
    EXPECT_EQ(600u, g->GetStake());
    EXPECT_EQ(1, g->GetStarLevel());
    const auto shortBody = guessResult(0, 5000, 12);
    g->OnGuessResult(shortBody.data(), shortBody.size());
    EXPECT_EQ(600u, g->GetStake());
}

TEST_F(MiniGameTest, StarsStopAtFourteen) {
    CMiniGameGuess* g = openGuess(1);
    uint32_t stake = 1;
    for (int i = 0; i < 16; ++i) {
        stake *= 2;
        send(g, stake);
        // The win has to play out before the next guess. Sixteen doublings take the stake from 1
        // to 65536, two wins more than there are stars.
        h->advance(2.5f);
    }
    EXPECT_EQ(14, g->GetStarLevel());
    EXPECT_FLOAT_EQ(1.0f, g->GetFilledStar(13)->getScale());
}

TEST_F(MiniGameTest, FifteenSecondsWithoutAChoiceClose) {
    CMiniGameGuess* g = openGuess(300);
    // Closing takes the game off its parent, which may free it; the extra reference keeps it
    // readable for the last check. The two advances end at 14.5 and 15.5 seconds, either side of
    // the limit.
    g->retain();
    h->advance(14.5f);
    EXPECT_NE(nullptr, g->getParent());
    h->advance(1.0f);
    EXPECT_EQ(nullptr, g->getParent());
    g->release();
}

TEST_F(MiniGameTest, GuessSnapshotMidRound) {
    CMiniGameGuess* g = openGuess(300);
    send(g, 600);
    // The winnings are still counting at this point; the count is checked as finished at 1.6
    // seconds.
    h->advance(0.8f);
    ASSERT_TRUE(h->snapshot("minigame_guess.png"));
}

TEST_F(MiniGameTest, RouletteMatchesEveryPrizeType) {
    // A spin costs 10000 gold, so this pays for all the cases without counting on prizes.
    CMiniGameRou* r = openRoulette(1000000);
    ASSERT_TRUE(r->GetTable().IsComplete());
    const struct {
        uint32_t type, count, item;
        // Sectors are 45 degrees wide, so the angle is the sector's index times 45: the fourth
        // prize lies at 135.
        int angle;
    } cases[] = {
        {0, 2000, 0, 0}, {4, 1, 41, 45}, {0, 5000, 0, 90}, {1, 10, 0, 135},
        {3, 50, 0, 180}, {1, 100, 0, 270}, {0, 100000, 0, 315},
        {0, 12345, 0, 45},  // unmatched: the second sector
        {4, 1, 999, 45},
    };
    for (const auto& c : cases) {
        r->Spin(nullptr);
        ASSERT_TRUE(r->IsSpinning());
        const auto body = spinResult(c.type, c.count, c.item);
        r->OnSpinResult(body.data(), body.size());
        EXPECT_EQ(c.angle, r->GetTargetAngle()) << c.type << "/" << c.count;
        h->advance(6.0f);
        EXPECT_FALSE(r->IsSpinning());
        // The arrow makes whole turns before it stops, and fmod removes them. A rest just short of
        // zero, such as 355, becomes -5 and so compares as near 0. The tolerance of 10.5 is under
        // half a sector, so the arrow cannot pass while pointing at a neighbour.
        float rest = std::fmod(r->GetArrow()->getRotation(), 360.0f);
        if (rest > 350) rest -= 360;
        EXPECT_NEAR(c.angle, rest, 10.5f);
        h->advance(3.2f);
        for (CTipBox* tip : testsupport::EngineHarness::findAllByType<CTipBox>(r)) tip->removeFromParentAndCleanup(true);
    }
}

TEST_F(MiniGameTest, RouletteSpinPaysWithGoldOrNotAtAll) {
    CMiniGameRou* r = openRoulette(10000);
    r->Spin(nullptr);
    EXPECT_TRUE(r->IsSpinning());
    // The price is taken when the spin starts, before any result is known.
    EXPECT_EQ(0, r->GetGold());
    h->advance(16.0f);  // no result: the time-out gives the screen back
    EXPECT_FALSE(r->IsSpinning());
    h->advance(1.0f);
    EXPECT_TRUE(r->GetReturnButton()->isVisible());
    r->Spin(nullptr);  // 0 gold, no ticket, no prompt seam: nothing is sent, nothing turns
    EXPECT_FALSE(r->IsSpinning());
    const auto body = spinResult(0, 2000, 0);
    r->OnSpinResult(body.data(), body.size());  // no spin running: ignored
    EXPECT_FALSE(r->IsResultReceived());
}

TEST_F(MiniGameTest, TickerFollowsTheChances) {
    RouletteTable t;
    const int chances[8] = {50, 30, 10, 5, 3, 1, 1, 0};
    for (int c : chances) {
        RoulettePrize p;
        p.chance = c;
        t.prizes.push_back(p);
    }
    int first = 0;
    // The chances add up from the first prize on: 0 to 49 fall to the first, 50 to 79 to the
    // second.
    for (int r = 0; r < 100; ++r) first += t.PickByChance(r) == 0;
    EXPECT_EQ(50, first);
    t.prizes[0].chance = 10;
    // With 10 in place of 50 the chances sum to 60, so 95 lies beyond them all and goes to the
    // last prize, even though its own chance is 0.
    EXPECT_EQ(7, t.PickByChance(95));
}

TEST_F(MiniGameTest, FewerThanEightPrizesKeepTheSpinOff) {
    // The file must be there before the roulette is created, since that is when the table is
    // loaded.
    FILE* f = std::fopen(WritableFilePath("minigameclient.xml").c_str(), "w");
    ASSERT_NE(nullptr, f);
    std::fputs("<r><MiniGameRoulette><prizes><prize id=\"1\" type=\"0\" count=\"5\" prizeName=\"a\"/>"
               "<prize id=\"2\" type=\"0\" count=\"6\" prizeName=\"b\"/></prizes></MiniGameRoulette></r>", f);
    std::fclose(f);
    CMiniGameRou* r = openRoulette(50000);
    EXPECT_EQ(2u, r->GetTable().prizes.size());
    EXPECT_NE(nullptr, r->GetSectorIcon(1));
    EXPECT_EQ(nullptr, r->GetSectorIcon(2));
    // There is gold enough for five spins, so it is the missing prizes that stop this one, and
    // nothing is charged.
    r->Spin(nullptr);
    EXPECT_FALSE(r->IsSpinning());
    EXPECT_EQ(50000, r->GetGold());
}

TEST_F(MiniGameTest, RouletteSnapshotMidSpin) {
    CMiniGameRou* r = openRoulette(20000);
    h->advance(2.0f);
    r->Spin(nullptr);
    const auto body = spinResult(0, 5000, 0);
    r->OnSpinResult(body.data(), body.size());
    // Late in the spin: the matching test finds the arrow at rest after six seconds.
    h->advance(5.2f);
    ASSERT_TRUE(h->snapshot("minigame_roulette.png"));
}

} // namespace
