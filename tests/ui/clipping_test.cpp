/*
 * Checks marker nodes that switch the view's scissor on and off when they are drawn, so that
 * whatever is drawn between them is clipped. Siblings are drawn in z order, which makes the z
 * values decide what falls inside. Most tests build a small tree, draw a frame with step(0) and
 * read the scissor state recorded for each node; a change to the tree shows up in the records
 * after another step. The last test looks at the pixels of a snapshot instead.
 */
#include <gtest/gtest.h>

#include "tests/ui/BasesFixture.h"
#include "ui/clipping/CCClipRangeOff.h"
#include "ui/clipping/CCClipRangeOn.h"
#include "ui/clipping/CCClipRangeOnEX.h"

USING_NS_CC;

namespace {

// Far enough apart that siblings with ordinary z values fall between the two markers.
const int kOnZ = -1000000;
const int kOffZ = 1000000;

class Clipping : public bases::BasesTest {
protected:
    // A parent with a sibling before the On marker, one between the markers and one after Off.
    void build(CCNode* on, CCNode* off) {
        root = CCLayer::create();
        before = CCNode::create();
        inside = CCNode::create();
        after = CCNode::create();
        root->addChild(before, kOnZ - 1);
        // Either marker may be null and is then left out.
        if (on) root->addChild(on, kOnZ);
        root->addChild(inside, 0);
        if (off) root->addChild(off, kOffZ);
        root->addChild(after, kOffZ + 1);
        h->runNode(root);
        h->step(0);
    }
    // Finds the node's first record, or null if it was not drawn. The pointer leads into the
    // harness's list, so fetch it again after each step.
    const CCDrawRecord* drawOf(CCNode* node) const {
        for (const CCDrawRecord& r : h->drawn()) {
            if (r.id == node->m_uID) return &r;
        }
        return nullptr;
    }
    // A node without a record fails the test and counts as not clipped. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value, so the null check has to follow.
    bool clipped(CCNode* node) const {
        const CCDrawRecord* r = drawOf(node);
        EXPECT_NE(nullptr, r);
        return r && r->scissorEnabled;
    }

    CCLayer* root = nullptr;
    CCNode* before = nullptr;
    CCNode* inside = nullptr;
    CCNode* after = nullptr;
};

TEST_F(Clipping, OnlySiblingsBetweenTheMarkersAreClipped) {
    build(CCClipRangeOn::create(CCRect(10, 20, 300, 40)), CCClipRangeOff::create());
    EXPECT_FALSE(clipped(before));
    // Stops the test here if there is no record, since the next line reads through the pointer.
    ASSERT_TRUE(clipped(inside));
    EXPECT_TRUE(drawOf(inside)->scissorRect.equals(CCRect(10, 20, 300, 40)));
    EXPECT_FALSE(clipped(after));
    EXPECT_FALSE(CCEGLView::sharedOpenGLView()->isScissorEnabled());
}

TEST_F(Clipping, AHiddenMarkerNeitherStartsNorEndsClipping) {
    CCClipRangeOn* on = CCClipRangeOn::create(CCRect(10, 20, 300, 40));
    CCClipRangeOff* off = CCClipRangeOff::create();
    build(on, off);

    // cocos2d does not visit hidden nodes, so a hidden marker never gets to touch the scissor.
    on->setVisible(false);
    h->step(0);
    EXPECT_FALSE(clipped(inside));
    EXPECT_FALSE(clipped(after));

    on->setVisible(true);
    off->setVisible(false);
    h->step(0);
    EXPECT_TRUE(clipped(inside));
    EXPECT_TRUE(clipped(after));
    // With the Off marker hidden the scissor is still on after the frame. The view is shared, so
    // it is reset here to keep the clipping out of later tests.
    CCEGLView::sharedOpenGLView()->setScissorEnabled(false);
}

TEST_F(Clipping, MarkersDoNotNest) {
    // A second On replaces the rectangle; the first Off ends the clipping for everything after it.
    root = CCLayer::create();
    CCNode* outer = CCNode::create();
    CCNode* inner = CCNode::create();
    CCNode* tail = CCNode::create();
    root->addChild(CCClipRangeOn::create(CCRect(0, 0, 500, 500)), -20);
    root->addChild(outer, -15);
    root->addChild(CCClipRangeOn::create(CCRect(100, 100, 50, 50)), -10);
    root->addChild(inner, -5);
    // There is no stack of rectangles: this Off does not bring back the outer one, so the node at
    // z 10 is unclipped although another Off follows at 20.
    root->addChild(CCClipRangeOff::create(), 5);
    root->addChild(tail, 10);
    root->addChild(CCClipRangeOff::create(), 20);
    h->runNode(root);
    h->step(0);
    EXPECT_TRUE(drawOf(outer)->scissorRect.equals(CCRect(0, 0, 500, 500)));
    EXPECT_TRUE(drawOf(inner)->scissorRect.equals(CCRect(100, 100, 50, 50)));
    EXPECT_FALSE(drawOf(tail)->scissorEnabled);
}

TEST_F(Clipping, TheLayerMarkerFollowsItsPositionScaleAndParents) {
    CCClipRangeOnEX* window = CCClipRangeOnEX::create(100, 40);
    ASSERT_NE(nullptr, window);
    window->setAnchorPoint(ccp(0, 0));
    window->setPosition(ccp(20, 10));
    window->setScale(2);
    CCNode* holder = CCNode::create();
    holder->setPosition(ccp(100, 50));
    root = CCLayer::create();
    root->addChild(holder);
    holder->addChild(window, kOnZ);
    holder->addChild(inside = CCNode::create(), 0);
    holder->addChild(CCClipRangeOff::create(), kOffZ);
    h->runNode(root);
    h->step(0);
    // The corner is the holder's position plus the window's: 100 + 20 = 120 and 50 + 10 = 60. The
    // size is 100 by 40, doubled by the scale.
    EXPECT_TRUE(drawOf(inside)->scissorRect.equals(CCRect(120, 60, 200, 80)));

    holder->setPosition(ccp(300, 300));
    h->step(0);
    EXPECT_TRUE(drawOf(inside)->scissorRect.equals(CCRect(320, 310, 200, 80)));

    // Placed by its anchor point, unlike other layers.
    window->setAnchorPoint(ccp(0.5f, 0.5f));
    h->step(0);
    // A centred anchor moves the corner back by half the scaled size: 320 - 100 = 220 and 310 - 40
    // = 270.
    EXPECT_TRUE(drawOf(inside)->scissorRect.equals(CCRect(220, 270, 200, 80)));
}

TEST_F(Clipping, ASnapshotShowsOnlyTheInside) {
    root = CCLayer::create();
    CCClipRangeOnEX* window = CCClipRangeOnEX::create(300, 100);
    window->setAnchorPoint(ccp(0, 0));
    window->setPosition(ccp(200, 300));
    root->addChild(window, kOnZ);
    // A red sheet over the whole screen and a ticker text running past both edges of the window.
    root->addChild(CCLayerColor::create(ccc4(200, 30, 30, 255)), 0);
    CCLabelTTF* ticker = CCLabelTTF::create("Loudspeaker: the quick brown fox jumps over the lazy dog", "Arial", 40);
    ticker->setAnchorPoint(ccp(0, 0.5f));
    // The text starts 80 left of the window's edge at 200, so unclipped drawing would show there.
    ticker->setPosition(ccp(120, 350));
    root->addChild(ticker, 1);
    root->addChild(CCClipRangeOff::create(), kOffZ);
    // Drawn after the window closes: a green square, not clipped.
    CCLayerColor* free = CCLayerColor::create(ccc4(30, 200, 30, 255), 100, 100);
    free->setPosition(ccp(800, 600));
    root->addChild(free, kOffZ + 1);
    h->runNode(root);

    ASSERT_TRUE(h->snapshot("clipping_window.png"));
    const std::vector<uint32_t> px = h->snapshotPixels();
    ASSERT_EQ(1024u * 768u, px.size());
    // Takes points with y counted upwards, while the snapshot's rows run from the top: y = 0 is
    // row 767.
    auto at = [&](int x, int y) { return px[static_cast<size_t>(767 - y) * 1024 + static_cast<size_t>(x)]; };
    // Red sits in bits 16 to 23 and green in bits 8 to 15. The thresholds leave a margin around
    // the sheet's 200 and 30.
    auto red = [](uint32_t p) { return ((p >> 16) & 0xff) > 150 && ((p >> 8) & 0xff) < 100; };
    auto green = [](uint32_t p) { return ((p >> 8) & 0xff) > 150 && ((p >> 16) & 0xff) < 100; };
    auto black = [](uint32_t p) { return (p & 0xffffff) == 0; };
    // Inside the window the sheet shows (where the ticker leaves it); outside, neither the sheet
    // nor the ticker: only the empty screen and the square drawn after the window closed.
    int redInside = 0;
    // Takes 29 samples close to the window's lower edge, away from the middle of the text at y
    // 350. More than 20 must be red, which leaves room for letters that reach down this far.
    for (int x = 205; x < 495; x += 10) redInside += red(at(x, 305)) ? 1 : 0;
    EXPECT_GT(redInside, 20);
    for (int y = 0; y < 768; y += 7) {
        for (int x = 0; x < 1024; x += 7) {
            // The right and upper edges are excluded: a window 300 wide from 200 covers pixels 200
            // to 499.
            const bool in = x >= 200 && x < 500 && y >= 300 && y < 400;
            const bool square = x >= 800 && x < 900 && y >= 600 && y < 700;
            if (!in && !square && !black(at(x, y))) {
                ADD_FAILURE() << "drawn outside the window at " << x << ", " << y;
                // Stops at the first stray pixel, as a clipping fault would otherwise report
                // thousands of them.
                return;
            }
        }
    }
    EXPECT_TRUE(green(at(850, 650)));
}

} // namespace
