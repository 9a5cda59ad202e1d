/*
 * Drives a looping row of items with simulated touches and checks where the items lie, which one
 * is selected and how it stands out. A test builds the row, moves a finger over it and reads the
 * positions back. Expected positions are listed by item index, not from left to right, so an item
 * that has wrapped shows up as a jump in the list. The selected index follows the finger during a
 * drag, while the settled index is checked at the start and after the lift.
 */
#include <vector>

#include "tests/ui/ControlsFixture.h"
#include "ui/carousel/CCDraggingLayer.h"

USING_NS_CC;

namespace {

// Five items 100 apart in a row whose middle is (512, 400); bounds 262 and 762.
class CarouselTest : public controls::ControlsTest {
protected:
    // The row's box starts at (112, 300) and measures 800 by 200, which puts its middle at (512,
    // 400). The bounds lie half the ring's length from there: 5 items times 100 is 500, so 250 to
    // each side. Each item is a plain node holding a sprite, because the scale is checked on the
    // node and the opacity on the sprite. Call it once per test, since it appends to nodes and
    // faces.
    CCDraggingLayer* build(uint16_t selected, unsigned int n = 5) {
        CCArray* items = CCArray::create();
        for (unsigned int i = 0; i < n; ++i) {
            CCNode* item = CCNode::create();
            CCSprite* face = CCSprite::create(button.c_str());
            item->addChild(face);
            items->addObject(item);
            nodes.push_back(item);
            faces.push_back(face);
        }
        CCDraggingLayer* layer = CCDraggingLayer::create(selected, ccp(112, 300), CCSize(800, 200), 100, items);
        h->runNode(layer);
        return layer;
    }
    std::vector<float> xs() const {
        std::vector<float> v;
        for (CCNode* n : nodes) v.push_back(n->getPositionX());
        return v;
    }

    // Borrowed pointers in list order, usable while the layer that holds the items is alive.
    std::vector<CCNode*> nodes;
    std::vector<CCSprite*> faces;
};

TEST_F(CarouselTest, AnEmptyListGivesNothing) {
    EXPECT_EQ(nullptr, CCDraggingLayer::create(0, CCPointZero, CCSize(100, 100), 10, CCArray::create()));
    EXPECT_EQ(nullptr, CCDraggingLayer::create(0, CCPointZero, CCSize(100, 100), 10, nullptr));
}

TEST_F(CarouselTest, ItemsAreLaidOutAroundTheSelectedOneWhichStandsOut) {
    CCDraggingLayer* layer = build(2);
    // Item i lies at 512 + (i - 2) * 100, so item 0 is at 312 and item 4 at 712.
    EXPECT_EQ((std::vector<float>{312, 412, 512, 612, 712}), xs());
    EXPECT_EQ(2, layer->m_uSettledIndex);
    EXPECT_FLOAT_EQ(1.5f, nodes[2]->getScale());
    EXPECT_EQ(255, faces[2]->getOpacity());
    EXPECT_FLOAT_EQ(1, nodes[1]->getScale());
    EXPECT_EQ(150, faces[1]->getOpacity());

    // Created directly and never run: the layout is finished when create returns. Its items stay
    // out of nodes, which belongs to the first row.
    CCDraggingLayer* wrapped = CCDraggingLayer::create(0, ccp(112, 300), CCSize(800, 200), 100, [&] {
        CCArray* items = CCArray::create();
        for (int i = 0; i < 5; ++i) items->addObject(CCNode::create());
        return items;
    }());
    // One pass in list order: item 3 is placed before its successor 4 has wrapped, so it stays
    // on the right, and 4 comes round to the left of item 0; the ring's order holds.
    std::vector<float> positions;
    for (CCObject* o : wrapped->GetItems()->data()) positions.push_back(static_cast<CCNode*>(o)->getPositionX());
    EXPECT_EQ((std::vector<float>{512, 612, 712, 812, 412}), positions);
}

TEST_F(CarouselTest, LiftingTheFingerCentresTheSelectedItem) {
    CCDraggingLayer* layer = build(2);
    const int finger = h->touchBegan(512, 400);
    h->touchMoved(finger, 472, 400);
    EXPECT_EQ((std::vector<float>{272, 372, 472, 572, 672}), xs());
    EXPECT_EQ(2, layer->GetSelectedIndex());  // 40 from the middle, its neighbour 60
    h->touchEnded(finger, 472, 400);
    h->step(0);
    // The row must be home by the end of this step, having started 40 left of its place.
    h->step(0.05f);
    EXPECT_EQ((std::vector<float>{312, 412, 512, 612, 712}), xs());
    EXPECT_EQ(2, layer->m_uSettledIndex);
}

TEST_F(CarouselTest, TheRowLoopsLeft) {
    CCDraggingLayer* layer = build(2);
    const int finger = h->touchBegan(512, 400);
    // The first 50 bring item 0 to 262, exactly on the bound, where it may stay. The next 50 take
    // it to 212, and it comes back 100 beyond item 4: 612 + 100 = 712.
    h->touchMoved(finger, 462, 400);
    h->touchMoved(finger, 412, 400);
    // Item 0 went past the left bound and came in on the right, next to the last item.
    EXPECT_EQ((std::vector<float>{712, 312, 412, 512, 612}), xs());
    EXPECT_EQ(3, layer->GetSelectedIndex());
    EXPECT_FLOAT_EQ(1.5f, nodes[3]->getScale());
    EXPECT_FLOAT_EQ(1, nodes[2]->getScale());
    h->touchEnded(finger, 412, 400);
    // No step is needed before this check: the settled index is already updated when the finger
    // lifts.
    EXPECT_EQ(3, layer->m_uSettledIndex);
}

TEST_F(CarouselTest, TheRowLoopsRight) {
    CCDraggingLayer* layer = build(2);
    const int finger = h->touchBegan(512, 400);
    h->touchMoved(finger, 562, 400);
    h->touchMoved(finger, 612, 400);
    // Item 4 went past the right bound and came in on the left, before item 0.
    EXPECT_EQ((std::vector<float>{412, 512, 612, 712, 312}), xs());
    EXPECT_EQ(1, layer->GetSelectedIndex());
    // A single move of 100 takes item 3 from 712 to 812, past the bound at 762. It is placed 100
    // left of item 4, which has just reached 412, so it lands on 312.
    h->touchMoved(finger, 712, 400);  // on round: item 3 follows item 4
    EXPECT_EQ((std::vector<float>{512, 612, 712, 312, 412}), xs());
    EXPECT_EQ(0, layer->GetSelectedIndex());
    h->touchEnded(finger, 712, 400);
    EXPECT_EQ(0, layer->m_uSettledIndex);
}

TEST_F(CarouselTest, AFingerThatLeavesTheRowSettlesItAtOnce) {
    CCDraggingLayer* layer = build(2);
    const int finger = h->touchBegan(512, 400);
    // Item 2 is now 30 off the middle and still the nearest, so the row should settle on it again.
    h->touchMoved(finger, 482, 400);
    h->touchMoved(finger, 482, 550);  // above the row
    EXPECT_FALSE(layer->IsDragging());
    // The drag has ended, so this move of 182 to the left must not shift the row, nor may the
    // later lift choose another item.
    h->touchMoved(finger, 300, 560);  // further outside: nothing
    h->advance(0.1f);
    EXPECT_EQ((std::vector<float>{312, 412, 512, 612, 712}), xs());
    h->touchEnded(finger, 300, 560);
    EXPECT_EQ(2, layer->m_uSettledIndex);
}

TEST_F(CarouselTest, TouchesOutsideTheRowAreNotTaken) {
    build(2);
    bases::TouchProbe* behind = bases::TouchProbe::add(0);
    // The tap is 50 below the row's lower edge at 300, though within its width, so it must reach
    // the probe.
    h->tap(512, 250);
    EXPECT_EQ(1, behind->began);
}

TEST_F(CarouselTest, WithNoItemNearTheMiddleTheSelectionStays) {
    CCDraggingLayer* layer = build(1, 3);
    // The items are moved by hand to open a gap that a normal drag does not produce. An item has
    // to be less than one spacing, 100, from the middle to be selected, and these lie 150, 150 and
    // 100 away.
    nodes[0]->setPositionX(362);  // 150 left of the middle
    nodes[1]->setPositionX(662);  // 150 right
    nodes[2]->setPositionX(412);  // 100: not nearer than the spacing
    const int finger = h->touchBegan(512, 400);
    // A move over no distance makes the layer choose again without shifting the items.
    h->touchMoved(finger, 512, 400);
    EXPECT_EQ(1, layer->GetSelectedIndex());
    h->touchCancelled(finger, 512, 400);
}

TEST_F(CarouselTest, OnlyTheRowIsDrawn) {
    build(2);
    h->step(0);
    // Without this flag the test would pass when the sprite was not drawn at all, as the loop
    // would check nothing.
    bool seen = false;
    for (const CCDrawRecord& r : h->drawn()) {
        if (r.node != faces[0]) continue;
        seen = true;
        EXPECT_TRUE(r.scissorEnabled);
        EXPECT_FLOAT_EQ(112, r.scissorRect.origin.x);
        EXPECT_FLOAT_EQ(300, r.scissorRect.origin.y);
        EXPECT_FLOAT_EQ(800, r.scissorRect.size.width);
        EXPECT_FLOAT_EQ(200, r.scissorRect.size.height);
    }
    EXPECT_TRUE(seen);
    // The scissor belongs to the shared view, so the row must switch it off again or whatever is
    // drawn later would be cut too.
    EXPECT_FALSE(CCEGLView::sharedOpenGLView()->isScissorEnabled());
}

} // namespace
