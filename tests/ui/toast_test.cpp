/*
 * Shows toasts on a running layer and steps the clock to check where the band is and when the
 * toast goes. CTopTip::Show() only reports success, so a toast is looked up among its parent's
 * nodes, and an empty result means it has removed itself. Time moves in steps of 0.1 s because the
 * slides are actions whose first frame only starts them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/OverlayFixture.h"
#include "ui/overlay/CTopTip.h"
#include "tests/support/DataFolders.h"

USING_NS_CC;

namespace {

const ccColor3B kGold = {255, 215, 0};

std::vector<CTopTip*> toasts(CCNode* parent) { return testsupport::EngineHarness::findAllByType<CTopTip>(parent); }

TEST_F(OverlayTest, AToastSlidesDownStaysAndLeavesAfterFourAndAHalfSeconds) {
    CCLayer* hall = CCLayer::create();
    h.runNode(hall);
    ASSERT_TRUE(CTopTip::Show("not enough gold", hall, kGold, "public_toptip.png"));
    std::vector<CTopTip*> shown = toasts(hall);
    ASSERT_EQ(shown.size(), 1u);
    CTopTip* tip = shown[0];
    EXPECT_EQ(tip->getZOrder(), 20);
    CCSprite* band = tip->GetBackground();
    EXPECT_EQ(band->getAnchorPoint(), ccp(0.5f, 1.0f));
    const float bandHeight = band->getContentSize().height;
    // The anchor is at the top centre, so with y one band height above 768 the band's lower edge
    // touches the top of the screen.
    EXPECT_EQ(band->getPosition(), ccp(512, 768 + bandHeight));  // just above the top edge
    EXPECT_STREQ(tip->GetLabel()->getString(), "not enough gold");
    EXPECT_EQ(tip->GetLabel()->getColor(), kGold);
    EXPECT_EQ(tip->GetLabel()->getPosition(),
              ccp(band->getContentSize().width * 0.5f, band->getContentSize().height * 0.6f));

    // Eleven frames of 0.1 s: the first starts the slide and the other ten bring the band down.
    h.advance(1.1f, 0.1f);
    EXPECT_EQ(band->getPosition(), ccp(512, 768));
    h.advance(3.2f, 0.1f);  // 4.3 s: on its way up
    EXPECT_EQ(toasts(hall).size(), 1u);
    EXPECT_GT(band->getPositionY(), 768);
    h.advance(0.4f, 0.1f);  // 4.7 s: the first frame only starts the slide
    EXPECT_TRUE(toasts(hall).empty());
}

TEST_F(OverlayTest, OverlappingToastsEachLeaveOnTheirOwnTime) {
    CCLayer* table = CCLayer::create();
    h.runNode(table);
    ASSERT_TRUE(CTopTip::Show("first", table, kGold, "public_toptip.png"));
    h.advance(0.5f, 0.1f);
    ASSERT_TRUE(CTopTip::Show("second", table, kGold, "public_toptip.png"));
    // The first toast is now 1.1 s old and the second 0.6 s, so both are on the table.
    h.advance(0.6f, 0.1f);
    EXPECT_EQ(toasts(table).size(), 2u);

    h.advance(3.6f, 0.1f);  // 4.7 s after the first, 4.2 s after the second
    std::vector<CTopTip*> left = toasts(table);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_STREQ(left[0]->GetLabel()->getString(), "second");
    // Brings the second toast to 4.7 s, the age at which the first was found gone.
    h.advance(0.5f, 0.1f);
    EXPECT_TRUE(toasts(table).empty());
}

TEST_F(OverlayTest, AToastIsScaledByTheScreenHeight) {
    CGlobalData::GetInstance()->SetScales(0.5f, 0.75f);
    CCLayer* hall = CCLayer::create();
    h.runNode(hall);
    ASSERT_TRUE(CTopTip::Show("scaled", hall, kGold, "public_toptip.png"));
    CCSprite* band = toasts(hall)[0]->GetBackground();
    EXPECT_FLOAT_EQ(band->getScale(), 0.5f);
    // The start height uses the band's scaled height; the full height would put it too far above
    // the edge.
    EXPECT_EQ(band->getPosition(), ccp(512, 768 + band->getContentSize().height * 0.5f));
}

TEST_F(OverlayTest, AToastWithoutItsBandShowsNothing) {
    testsupport::DataFolders empty;  // a bundle without pictures
    CCTextureCache::purgeSharedTextureCache();
    CCLayer* hall = CCLayer::create();
    h.runNode(hall);
    EXPECT_FALSE(CTopTip::Show("lost", hall, kGold, "public_toptip.png"));
    // A refused toast must not leave a half-built node on its parent.
    EXPECT_EQ(hall->getChildrenCount(), 0u);
    EXPECT_FALSE(CTopTip::Show("no parent", nullptr, kGold, "public_toptip.png"));
}

} // namespace
