/*
 * Checks a single card sprite: how its byte selects a frame of the sheet, how it is raised, masked
 * and hit-tested, and how it leaves its parent. The high four bits of the byte are the rank and
 * the low four the suit; the same byte serves as the sort key. Cards find their frames in the
 * engine's shared cache, so the sheet must be loaded before a card is created, and the fixture
 * empties the cache after each test.
 */
#include <gtest/gtest.h>

#include "engine/cocos2d.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "table/cards/CPokerCard.h"
#include "table/cards/CardFace.h"

USING_NS_CC;

namespace {

class PokerCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("poker.plist");
    }
    // The frame cache is a singleton that outlives the fixture, so frames left in it would carry
    // over into the next test.
    void TearDown() override { CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames(); }

    testsupport::EngineHarness harness;
    testsupport::EngineFiles files;
};

TEST_F(PokerCardTest, CreatesFromTheSheetFrameOfItsByte) {
    struct Case { uint8_t card; const char* frame; };
    // The frame number is suit * 100 + face number, and the rank nibble is not the face number:
    // 0xB1 has rank 11, the ace, giving 1 * 100 + 1 = 101, and 0x72 has rank 7, the ten, giving 2
    // * 100 + 10 = 210.
    const Case cases[] = {{0x00, "PokerCard_0.png"}, {0xB1 /* ace, suit 1 */, "PokerCard_101.png"},
                          {0x72 /* ten, suit 2 */, "PokerCard_210.png"}};
    for (const Case& c : cases) {
        // The frame name alone, whether or not the sheet has it.
        EXPECT_EQ(std::string(c.frame), GetCardFrameName(c.card)) << int(c.card);
    }
    CPokerCard* back = CPokerCard::create(0x00);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ("PokerCard_0.png", back->GetFrameName());
    EXPECT_EQ(0, back->GetSortKey());
    EXPECT_EQ(0, back->IsRaised());
    EXPECT_FALSE(back->IsMaskShown());
}

TEST_F(PokerCardTest, EveryCardOfTheDeckShowsItsOwnFrame) {
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (int rank = 1; rank <= 13; ++rank) {
        for (int suit = 0; suit < 4; ++suit) {
            // Covers 13 * 4 = 52 bytes, from 0x10 to 0xD3. With the rank in the high bits, sorting
            // by this value orders by rank first and by suit within a rank.
            const uint8_t byte = static_cast<uint8_t>(rank << 4 | suit);
            CPokerCard* card = CPokerCard::create(byte);
            ASSERT_NE(nullptr, card) << int(byte);
            EXPECT_EQ(byte, card->GetCard());
            EXPECT_EQ(byte, card->GetSortKey()) << int(byte);
            EXPECT_TRUE(card->isFrameDisplayed(frames->spriteFrameByName(GetCardFrameName(byte).c_str())))
                << int(byte);
        }
    }
}

TEST_F(PokerCardTest, MissingFrameOrNoCardGivesNull) {
    EXPECT_EQ(nullptr, CPokerCard::create(0x15));  // a suit the sheet lacks
    // Rank 14 lies beyond the 13 of the deck. Callers have to expect null from create() for such
    // bytes.
    EXPECT_EQ(nullptr, CPokerCard::create(0xE0));  // no card at all
}

TEST_F(PokerCardTest, RaisingMovesOnceByAFifthOf150AtItsScale) {
    CPokerCard* card = CPokerCard::create(0xB1);
    ASSERT_NE(nullptr, card);
    card->setScaleY(0.5f);
    card->setPosition(ccp(100, 40));
    EXPECT_TRUE(card->SetRaised(1));
    EXPECT_FALSE(card->SetRaised(1));
    // A fifth of 150 is 30, and at a vertical scale of 0.5 that makes 15. The repeated call
    // returned false and did not move the card, otherwise it would stand at 70.
    EXPECT_FLOAT_EQ(40 + 15, card->getPositionY());
    EXPECT_TRUE(card->SetRaised(0));
    EXPECT_FLOAT_EQ(40, card->getPositionY());
}

TEST_F(PokerCardTest, MaskCoversTheCardAndHitTestIncludesEdges) {
    CCNode* hand = CCNode::create();
    CPokerCard* card = CPokerCard::create(0xB1);
    ASSERT_NE(nullptr, card);
    hand->addChild(card);
    card->setPosition(ccp(200, 100));
    harness.runNode(hand);

    // The mask: a black veil of opacity 100 over exactly the card, placed by its own corner.
    ASSERT_EQ(1u, card->getChildrenCount());
    CCLayerColor* mask = dynamic_cast<CCLayerColor*>(card->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, mask);
    EXPECT_FALSE(mask->isVisible());
    EXPECT_EQ(100, mask->getOpacity());
    EXPECT_EQ(0, mask->getColor().r);
    EXPECT_EQ(0, mask->getColor().g);
    EXPECT_EQ(0, mask->getColor().b);
    EXPECT_TRUE(mask->getContentSize().equals(card->getContentSize()));
    // A cocos2d layer ignores its anchor point by default. With that turned off and both anchor
    // and position at zero, the mask's lower left corner falls on the card's.
    EXPECT_FALSE(mask->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(mask->getAnchorPoint().equals(CCPointZero));
    EXPECT_TRUE(mask->getPosition().equals(CCPointZero));

    card->ShowMask();
    EXPECT_TRUE(mask->isVisible());
    EXPECT_TRUE(card->IsMaskShown());
    card->HideMask();
    EXPECT_FALSE(card->IsMaskShown());

    const CCSize size = card->getContentSize();
    // A sprite is anchored at its centre, so its lower left corner is half its size away from its
    // position.
    const CCPoint corner = ccp(200 - size.width / 2, 100 - size.height / 2);
    EXPECT_TRUE(card->ContainsPoint(corner));
    EXPECT_TRUE(card->ContainsPoint(ccp(corner.x + size.width, corner.y + size.height)));
    EXPECT_FALSE(card->ContainsPoint(ccp(corner.x - 1, corner.y)));
}

TEST_F(PokerCardTest, RemoveSelfDetachesWithoutCleanupAndDropsTheHandsReference) {
    CCNode* hand = CCNode::create();
    harness.runNode(hand);
    CPokerCard* card = CPokerCard::create(0xB1);
    ASSERT_NE(nullptr, card);
    card->retain();  // the hand's own reference
    hand->addChild(card);
    // A running action makes the missing cleanup visible: removal with cleanup would stop it.
    card->runAction(CCMoveBy::create(1.0f, ccp(10, 0)));
    card->retain();  // the test's, to look at it after
    const unsigned int before = card->retainCount();
    card->RemoveSelf();
    EXPECT_EQ(nullptr, card->getParent());
    // RemoveSelf releases the hand's reference itself, so the hand must have retained the card
    // beforehand and must not release it again.
    EXPECT_EQ(before - 2, card->retainCount());  // the parent's and the hand's references
    EXPECT_GT(CCDirector::sharedDirector()->getActionManager()->numberOfRunningActionsInTarget(card), 0u);
    // The action manager still holds the detached card as a target; stopping its actions lets go
    // of it before the test gives up its own reference.
    card->stopAllActions();
    card->release();
}

} // namespace
