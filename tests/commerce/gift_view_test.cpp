/*
 * Exercises the gift popup, which draws up to three rewards as cells with a frame, an icon, an
 * amount and a name. open builds the popup from a list of entries, and expectCell compares one
 * drawn cell with the expected name and amount. Entries that cannot be drawn are left out without
 * stopping the rest, and the confirm button is there even when no cell is. Closing removes the
 * popup and tells the page its m_uID, which the page collects in closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commerce/rewards/CCGetGiftView.h"
#include "tests/commerce/CommerceFixture.h"
#include "ui/TouchPriority.h"
#include "ui/buttons/CButton.h"

USING_NS_CC;
using namespace commercetest;

namespace {

// Cell places, 205 apart in one row. They belong to the cells drawn, not to the entries given, so
// a skipped entry leaves no gap.
const CCPoint kCells[] = {ccp(120, 220), ccp(325, 220), ccp(530, 220)};

RewardEntry Reward(uint16_t kind, uint16_t amount, uint16_t itemId = 0) {
    RewardEntry entry;
    entry.kind = kind;
    entry.amount = amount;
    entry.itemId = itemId;
    return entry;
}

class GiftViewTest : public CommerceTest {
protected:
    CCGetGiftView* open(const std::vector<RewardEntry>& rewards) {
        CCGetGiftView* view = CCGetGiftView::create(rewards, TouchPriority::kScreen);
        EXPECT_NE(nullptr, view);
        if (view) page->addChild(view);
        h->step(0);
        return view;
    }
    // The cell's sprites: the frame first, then the icon when there is one.
    static std::vector<CCSprite*> sprites(CCNode* cell) {
        std::vector<CCSprite*> out;
        for (CCObject* o : cell->getChildren()->data()) {
            if (CCSprite* s = dynamic_cast<CCSprite*>(o)) {
                // In cocos2d-x a CCLabelTTF is itself a CCSprite, so the first cast lets labels
                // through and they have to be sorted out here. The callers rely on index 0 being
                // the frame and index 1 the icon.
                if (!dynamic_cast<CCLabelTTF*>(s)) out.push_back(s);
            }
        }
        return out;
    }
    // The texture cache returns the same object for the same file, so comparing pointers is
    // enough.
    static bool showsFile(CCSprite* sprite, const char* file) {
        return sprite->getTexture() == CCTextureCache::sharedTextureCache()->addImage(file);
    }
    // Several frames can share one texture, so a texture comparison as in showsFile could not tell
    // them apart.
    static bool showsFrame(CCSprite* sprite, const char* frame) {
        return sprite->isFrameDisplayed(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame));
    }
    // Cell i shows the frame at its place, an icon there, and (amount, name) as its labels.
    void expectCell(CCGetGiftView* view, size_t i, const std::string& name, int amount) {
        SCOPED_TRACE(i);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_LT(i, view->GetCells().size());
        CCNode* cell = view->GetCells()[i];
        const std::vector<CCSprite*> s = sprites(cell);
        ASSERT_EQ(2u, s.size());
        EXPECT_TRUE(showsFile(s[0], "mission_item_frame.png"));
        EXPECT_EQ(kCells[i].x, s[0]->getPositionX());
        EXPECT_EQ(kCells[i].y, s[0]->getPositionY());
        EXPECT_EQ(kCells[i].x, s[1]->getPositionX());
        // The amount label was added before the name label, and the amount has a blank on both
        // sides of the x.
        EXPECT_EQ((std::vector<std::string>{" x " + std::to_string(amount), name}), texts(cell));
    }
};

TEST_F(GiftViewTest, OneTwoAndThreeCellsInMessageOrder) {
    const std::vector<RewardEntry> all = {Reward(REWARD_GOLD, 500), Reward(REWARD_EXP, 20),
                                          Reward(REWARD_ITEM, 2, 42)};
    for (size_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // Takes the first n entries, so n = 2 shows gold and experience and leaves out the flower.
        CCGetGiftView* view = open(std::vector<RewardEntry>(all.begin(), all.begin() + n));
        ASSERT_NE(nullptr, view);
        ASSERT_EQ(n, view->GetCells().size());
        expectCell(view, 0, kGoldName, 500);
        if (n > 1) expectCell(view, 1, kExpName, 20);
        if (n > 2) expectCell(view, 2, kFlowerName, 2);
        ASSERT_NE(nullptr, view->GetConfirmButton());
        CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(static_cast<CButton*>(view->GetConfirmButton())->GetLabel());
        ASSERT_NE(nullptr, label);
        EXPECT_STREQ("\xe7\xa1\xae\xe5\xae\x9a", label->getString());
        // Removes the popup so that the next round starts with an empty page.
        page->removeChild(view, true);
    }
}

TEST_F(GiftViewTest, IconsAndScalesByKind) {
    CCGetGiftView* view = open({Reward(REWARD_GOLD, 1), Reward(REWARD_YUANBAO, 1), Reward(REWARD_JCOIN, 1)});
    ASSERT_EQ(3u, view->GetCells().size());
    // Index 1 is the icon, after the frame. Icons come in different sizes, so the scale depends on
    // the kind: 0.7 for gold, 0.65 for yuanbao, 1 for experience and 0.5 for items.
    CCSprite* gold = sprites(view->GetCells()[0])[1];
    EXPECT_TRUE(showsFrame(gold, "public_asset_gold_icon.png"));
    EXPECT_FLOAT_EQ(0.7f, gold->getScale());
    CCSprite* stone = sprites(view->GetCells()[1])[1];
    EXPECT_TRUE(showsFrame(stone, "public_asset_stone_icon.png"));
    EXPECT_FLOAT_EQ(0.65f, stone->getScale());
    EXPECT_TRUE(showsFrame(sprites(view->GetCells()[2])[1], "public_asset_j_icon.png"));
    page->removeChild(view, true);

    view = open({Reward(REWARD_EXP, 1), Reward(REWARD_ITEM, 1, 42), Reward(REWARD_ITEM, 1, 43)});
    ASSERT_EQ(3u, view->GetCells().size());
    CCSprite* exp = sprites(view->GetCells()[0])[1];
    EXPECT_TRUE(showsFrame(exp, "public_asset_exp.png"));
    EXPECT_FLOAT_EQ(1.0f, exp->getScale());
    CCSprite* flower = sprites(view->GetCells()[1])[1];
    EXPECT_TRUE(showsFile(flower, "item_42.png"));
    EXPECT_FLOAT_EQ(0.5f, flower->getScale());
    // An item without its own picture shows the stand-in.
    EXPECT_TRUE(showsFile(sprites(view->GetCells()[2])[1], "item_default.png"));
}

TEST_F(GiftViewTest, CharmIsDrawnWithItsPrizeIconNotAsAnItem) {
    // Its id names the flower in the item table; a charm gift must not show the flower.
    CCGetGiftView* view = open({Reward(REWARD_CHARM, 7, 42)});
    ASSERT_EQ(1u, view->GetCells().size());
    expectCell(view, 0, kCharmName, 7);
    CCSprite* icon = sprites(view->GetCells()[0])[1];
    EXPECT_TRUE(showsFile(icon, "prize_icon_charm.png"));
    EXPECT_FLOAT_EQ(0.5f, icon->getScale());

    // The same with an id that no item has.
    page->removeChild(view, true);
    // The id plays no part for a charm. A REWARD_ITEM entry with the same id 999 would be skipped,
    // because an item needs its table entry for name and picture.
    view = open({Reward(REWARD_CHARM, 3, 999)});
    ASSERT_EQ(1u, view->GetCells().size());
    expectCell(view, 0, kCharmName, 3);
}

TEST_F(GiftViewTest, AnEntryThatCannotBeDrawnIsSkippedAlone) {
    // Two entries fail for different reasons: 999 is an item the table does not have, and kind 6
    // is unknown with an id, 998, that is unknown as well. Experience, fourth in the list,
    // therefore becomes cell 1.
    CCGetGiftView* view = open({Reward(REWARD_GOLD, 500), Reward(REWARD_ITEM, 1, 999), Reward(6, 4, 998),
                                Reward(REWARD_EXP, 20)});
    ASSERT_NE(nullptr, view);
    ASSERT_EQ(2u, view->GetCells().size());
    expectCell(view, 0, kGoldName, 500);
    expectCell(view, 1, kExpName, 20);
    ASSERT_NE(nullptr, view->GetConfirmButton());
    EXPECT_EQ(view->GetFrameNode(), view->GetConfirmButton()->getParent());

    // Nothing drawable at all still gives a popup the player can close.
    page->removeChild(view, true);
    view = open({Reward(REWARD_ITEM, 1, 999)});
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(view->GetCells().empty());
    ASSERT_NE(nullptr, view->GetConfirmButton());
}

TEST_F(GiftViewTest, UnknownKindWithAKnownItemIdIsDrawnAsThatItem) {
    // For a kind it does not know the popup falls back on the item table. Id 42 is found there, so
    // the entry is drawn; with 998 in the test above it is not.
    CCGetGiftView* view = open({Reward(6, 4, 42)});
    ASSERT_EQ(1u, view->GetCells().size());
    expectCell(view, 0, kFlowerName, 4);
}

TEST_F(GiftViewTest, MoreThanThreeShowTheFirstThree) {
    // Five drawable entries, of which the last two are dropped without any sign; cell 2 is the
    // third entry, with amount 3.
    CCGetGiftView* view = open({Reward(REWARD_GOLD, 1), Reward(REWARD_YUANBAO, 2), Reward(REWARD_JCOIN, 3),
                                Reward(REWARD_EXP, 4), Reward(REWARD_CHARM, 5)});
    ASSERT_EQ(3u, view->GetCells().size());
    expectCell(view, 2, "\xe5\xb0\x8f\x4a", 3);
}

TEST_F(GiftViewTest, BothButtonsCloseAndTellThePage) {
    CCGetGiftView* view = open({Reward(REWARD_GOLD, 500)});
    // The id is read before the tap, because the popup is removed by it and view must not be used
    // afterwards.
    int id = static_cast<int>(view->m_uID);
    tapOn(view->GetConfirmButton());
    EXPECT_EQ(std::vector<int>{id}, page->closed);
    EXPECT_EQ(nullptr, testsupport::EngineHarness::findByType<CCGetGiftView>(page));

    view = open({Reward(REWARD_GOLD, 500)});
    id = static_cast<int>(view->m_uID);
    tapOn(view->GetCloseButton());
    // closed keeps growing: the first popup's id is still in front and the second one's follows
    // it.
    EXPECT_EQ((std::vector<int>{page->closed[0], id}), page->closed);
    EXPECT_EQ(nullptr, testsupport::EngineHarness::findByType<CCGetGiftView>(page));
}

TEST_F(GiftViewTest, ATapOutsideThePanelCloses) {
    CCGetGiftView* view = open({Reward(REWARD_GOLD, 500)});
    // Inside the panel, away from the buttons: stays.
    const CCPoint inside = centreOf(view->GetFrameNode());
    // 120 above the middle is still on the panel but clear of the buttons, so this tap must change
    // nothing.
    h->tap(inside.x, inside.y + 120);
    h->step(0);
    ASSERT_EQ(view, testsupport::EngineHarness::findByType<CCGetGiftView>(page));
    h->tap(5, 5);
    h->step(0);
    EXPECT_EQ(nullptr, testsupport::EngineHarness::findByType<CCGetGiftView>(page));
    // A tap outside reports to the page just as the buttons do, and only once.
    EXPECT_EQ(1u, page->closed.size());
}

TEST_F(GiftViewTest, PanelIsScaledByTheScreenHeightAndLabelsBack) {
    // Set before open, because the popup takes its scale when it is built.
    LayoutScale::Set(0.75f, 1.0f);
    CCGetGiftView* view = open({Reward(REWARD_GOLD, 500)});
    EXPECT_FLOAT_EQ(0.75f, view->GetFrameNode()->getScale());
    for (CCLabelTTF* l : testsupport::EngineHarness::findAllByType<CCLabelTTF>(view->GetCells()[0])) {
        // 0.75 * (1 / 0.75) = 1: the labels undo the panel's scale and their text is drawn at its
        // own size.
        EXPECT_FLOAT_EQ(1.0f / 0.75f, l->getScale());
    }
}

TEST_F(GiftViewTest, SnapshotOfThreeGifts) {
    // Charm and item carry the same id 42, so a charm wrongly drawn as an item would show the
    // flower twice, side by side.
    CCGetGiftView* view = open({Reward(REWARD_GOLD, 5000), Reward(REWARD_CHARM, 10, 42), Reward(REWARD_ITEM, 2, 42)});
    ASSERT_EQ(3u, view->GetCells().size());
    ASSERT_TRUE(h->snapshot("gift_view.png"));
}

} // namespace
