/*
 * Drives the scrolling lists with simulated fingers and checks where the container comes to rest,
 * what is drawn and which touches get through. The fixture assembles a view, a container and a
 * page, and a test puts the page on stage once its extra children are in place. A release settles
 * the target at once, while the container travels there over later frames, so the tests look both
 * right after the release and after stepping the clock. The later tests put rows and buttons
 * inside the window, where they compete with the list for the same finger.
 */
#include <cmath>

#include "tests/ui/ControlsFixture.h"
#include "core/util/LayoutScale.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/scroll/CCScrollViewImageButton.h"
#include "ui/scroll/CCScrollViewVertical.h"
#include "ui/scroll/CCScroll_layer.h"
#include "ui/scroll/CCSpeedDownMoveTo.h"
#include "ui/scroll/CScrollViewHorizontalPer.h"
#include "ui/scroll/CScrollViewImageButton.h"
#include "ui/scroll/CScrollViewVertical.h"
#include "ui/scroll/CScrollViewVerticalSP.h"

USING_NS_CC;

namespace {

// Counts the rows that fire.
class RowProbe : public CCObject {
public:
    void onRow(CCNode* row) { rows.push_back(row); }
    std::vector<CCNode*> rows;
};

// A list whose window (400 x 300) hangs from (512, 600): x 312 to 712, y 300 to 600 on screen.
class ScrollViewTest : public controls::ControlsTest {
protected:
    template <class View>
    View* build(View* view, float maximum = 500, float minimum = 0, float item = 100) {
        // The container has to be attached before its origin is saved. The page is built but not
        // yet run, so a test can still add a bar or rows before start().
        view->SetViewSize(CCSize(400, 300));
        view->setPosition(ccp(512, 600));
        container = CCLayer::create();
        view->SetContainer(container);
        view->SaveContainerOrigin();
        view->SetScrollRange(maximum, minimum);
        view->SetItemSize(item);
        page = CCMainLayer::create();
        page->addChild(view);
        return view;
    }
    void start() { h->runNode(page); }
    // A drag that ends with a last step of `last`.
    void drag(float fromY, float toY, float last, bool release = true) {
        const int finger = h->touchBegan(512, fromY);
        // Two moves make the last step exact: drag(400, 445, 5) goes 40 to 440 and then 5 to 445.
        // That last step decides how far the release throws the list.
        h->touchMoved(finger, 512, toY - last);
        h->touchMoved(finger, 512, toY);
        if (release) h->touchEnded(finger, 512, toY);
    }
    float containerY() const { return container->getPositionY(); }

    CCLayer* container = nullptr;
    CCMainLayer* page = nullptr;
};

TEST_F(ScrollViewTest, SpeedDownMoveSlowsEvenlyToTheEnd) {
    CCNode* node = CCNode::create();
    h->runNode(node);
    node->runAction(CCSpeedDownMoveTo::create(1, ccp(0, 100)));
    // An interval action spends its first tick on starting its clock, whatever the frame length. A
    // step of zero uses that tick up, so the following steps count in full.
    h->step(0);
    h->step(0.5f);
    // Speed falls evenly to zero, so the way covered is 1 - (1 - t)^2: at half the time 1 - 0.25 =
    // 0.75 of 100.
    EXPECT_FLOAT_EQ(75, node->getPositionY());
    h->step(0.5f);
    EXPECT_FLOAT_EQ(100, node->getPositionY());
    EXPECT_EQ(0u, node->numberOfRunningActions());
}

TEST_F(ScrollViewTest, ADragMovesTheContainerWithinTheRange) {
    CScrollViewVertical* view = build(CScrollViewVertical::create());
    start();
    const int finger = h->touchBegan(512, 400);
    h->touchMoved(finger, 512, 450);
    EXPECT_FLOAT_EQ(50, containerY());
    h->touchMoved(finger, 512, 1400);  // past the maximum
    EXPECT_FLOAT_EQ(500, containerY());
    h->touchMoved(finger, 512, -900);  // past the minimum
    EXPECT_FLOAT_EQ(0, containerY());
    EXPECT_FLOAT_EQ(0, view->GetOffset().y);
    h->touchCancelled(finger, 512, -900);
}

TEST_F(ScrollViewTest, AReleaseThrowsSnapsAndGlides) {
    CScrollViewVertical* view = build(CScrollViewVertical::create());
    start();
    drag(400, 445, 5);  // offset 45, last step 5: thrown to 70, snapped to 100
    EXPECT_FLOAT_EQ(45, containerY());
    // The index already belongs to the target, 100 / 100 = 1, although the container is still at
    // 45.
    EXPECT_EQ(1, view->GetCurrentIndex());
    h->step(0);
    h->step(0.3f);
    // Half of the 0.6 s glide covers three quarters of the 55 points left, which gives 86.25.
    EXPECT_FLOAT_EQ(45 + 55 * 0.75f, containerY());
    h->step(0.3f);
    EXPECT_FLOAT_EQ(100, containerY());

    drag(400, 380, -5);  // from 100 down by 20, thrown on by 25 to 55: snaps to 100
    h->advance(0.7f);
    EXPECT_FLOAT_EQ(100, containerY());
}

TEST_F(ScrollViewTest, ATouchStopsTheGlide) {
    build(CScrollViewVertical::create());
    start();
    drag(400, 445, 5);
    h->step(0);
    h->step(0.3f);
    const float held = containerY();
    const int finger = h->touchBegan(512, 400);
    // One second is longer than the 0.3 s the glide had left, so a glide still running would have
    // reached 100. The finger stays down meanwhile, as lifting it would start a new snap.
    h->advance(1);
    EXPECT_FLOAT_EQ(held, containerY());
    h->touchEnded(finger, 512, 400);
}

TEST_F(ScrollViewTest, AThrowPastTheMaximumBouncesOffIt) {
    // The bound is no multiple of the item: the list reaches the bound, then snaps on to 500.
    build(CScrollViewVertical::create(), 450, 0, 100);
    start();
    drag(400, 840, 10);  // offset 440, thrown to 540
    h->step(0);
    // 10 from the bound: the bounce takes 0.4 s, of which 0.4 / (10 / 50 + 1) moving on.
    const float second = 0.4f / (10.0f / 50 + 1);
    // With 10 / 50 + 1 = 1.2 the second leg takes 0.333 s, which leaves 0.067 s for the 10 points
    // up to the bound.
    h->step(0.4f - second);
    EXPECT_NEAR(450, containerY(), 0.01);
    h->step(second);
    h->step(0);
    EXPECT_NEAR(500, containerY(), 0.01);
}

TEST_F(ScrollViewTest, AThrowPastTheMinimumArrivesInFiniteTime) {
    // Exactly half an item above the minimum, thrown under it: the case that divided by zero.
    build(CScrollViewVertical::create());
    start();
    drag(400, 450, -10);  // offset 50, last step -10: thrown to -50, held at 0
    EXPECT_FLOAT_EQ(50, containerY());
    h->step(0);
    h->step(0.2f);
    EXPECT_TRUE(std::isfinite(containerY()));
    h->step(0.2f);
    h->step(0);
    EXPECT_FLOAT_EQ(0, containerY());
    // Arriving is not enough: the bounce must also have ended and left no action on the container.
    EXPECT_EQ(0u, container->numberOfRunningActions());
}

TEST_F(ScrollViewTest, ScrollByAndFinishScrollActAsADrag) {
    CScrollViewVertical* view = build(CScrollViewVertical::create());
    start();
    EXPECT_TRUE(view->ScrollBy(130));
    EXPECT_FLOAT_EQ(130, containerY());
    // The distance given to ScrollBy() counts as the last step, so the throw is far beyond the
    // range and the maximum decides.
    view->FinishScroll();  // thrown by 130 squared: held at 500
    h->advance(1);
    EXPECT_FLOAT_EQ(500, containerY());
    view->setVisible(false);
    // A hidden list refuses the scroll and reports it through the return value.
    EXPECT_FALSE(view->ScrollBy(10));
}

TEST_F(ScrollViewTest, TouchesOutsideTheWindowOrWithoutAContainerAreRefused) {
    build(CScrollViewVertical::create());
    start();
    // The probe counts the touches that the list lets through, so a rising count means refused and
    // a steady one means swallowed.
    bases::TouchProbe* behind = bases::TouchProbe::add(0);
    h->tap(512, 250);  // under the window
    h->tap(720, 400);  // right of it
    EXPECT_EQ(2, behind->began);
    h->tap(512, 400);
    EXPECT_EQ(2, behind->began);

    CScrollViewVertical* bare = CScrollViewVertical::create();
    bare->SetViewSize(CCSize(400, 300));
    bare->setPosition(ccp(512, 600));
    h->runNode(bare);
    h->tap(512, 400);
    // The same point was swallowed before; a view of the same size and place but with no container
    // lets it pass.
    EXPECT_EQ(3, behind->began);
}

TEST_F(ScrollViewTest, AListUnderAClosedGroupCannotBeDragged) {
    build(CScrollViewVertical::create());
    start();
    // The flag is cleared on the page, the list's parent, so the list has to look at its ancestors
    // before it takes a finger.
    page->m_bChildTouchEnabled = false;
    drag(400, 450, 5);
    h->advance(1);
    EXPECT_FLOAT_EQ(0, containerY());
}

TEST_F(ScrollViewTest, ChildrenAreDrawnThroughTheWindow) {
    build(CScrollViewVertical::create());
    CCLayerColor* row = CCLayerColor::create(ccc4(255, 0, 0, 255), 400, 100);
    container->addChild(row);
    CCNode* after = CCNode::create();
    // Added behind the list in child order and so drawn after it, this node shows whether the
    // clipping is switched off again.
    page->addChild(after);
    start();
    h->step(0);
    bool sawRow = false, sawAfter = false;
    for (const CCDrawRecord& r : h->drawn()) {
        if (r.node == row) {
            sawRow = true;
            EXPECT_TRUE(r.scissorEnabled);
            // The window hangs from its top centre: 512 - 400 / 2 = 312 and 600 - 300 = 300.
            EXPECT_FLOAT_EQ(312, r.scissorRect.origin.x);
            EXPECT_FLOAT_EQ(300, r.scissorRect.origin.y);
            EXPECT_FLOAT_EQ(400, r.scissorRect.size.width);
            EXPECT_FLOAT_EQ(300, r.scissorRect.size.height);
        }
        if (r.node == after) {
            sawAfter = true;
            EXPECT_FALSE(r.scissorEnabled);
        }
    }
    // Without this the test would pass even if neither node had been drawn, since the checks above
    // sit inside the loop.
    EXPECT_TRUE(sawRow && sawAfter);
}

TEST_F(ScrollViewTest, TheCoastingListSlowsDownAndDrivesItsBar) {
    CScrollViewVerticalSP* view = build(CScrollViewVerticalSP::create());
    CCSprite* bar = CCSprite::create(button.c_str());  // 100 x 60: travel 240
    view->SetScrollBar(bar);
    start();
    // The finger stays down so that the bar can be read in the middle of the drag, before any
    // coasting.
    drag(400, 500, 20, false);  // offset 100
    EXPECT_EQ(255, bar->getOpacity());
    // The bar runs the opposite way to the container: 100 of 500 is a fifth, and a fifth of 240
    // puts it at -48.
    EXPECT_FLOAT_EQ(-100.0f / 500 * 240, bar->getPositionY());
    // drag() keeps its finger number to itself, so this relies on the first finger of the test
    // being number 1.
    h->touchEnded(1, 512, 500);
    h->advance(4);
    // Each step keeps 95 %; the list stops once a step is under a point.
    float v = 20, expected = 100;
    do {
        v *= 0.95f;
        expected += v;
    } while (std::fabs(v) >= 1);
    EXPECT_NEAR(expected, containerY(), 0.05);
    EXPECT_NEAR(-expected / 500 * 240, bar->getPositionY(), 0.05);
    EXPECT_EQ(0, bar->getOpacity());  // faded out after the stop
    const float stopped = containerY();
    h->advance(1);
    EXPECT_FLOAT_EQ(stopped, containerY());
}

TEST_F(ScrollViewTest, TheCoastingListStopsAtABoundAndAnEmptyRangeShowsNoBar) {
    CScrollViewVerticalSP* view = build(CScrollViewVerticalSP::create(), 150, 0);
    CCSprite* bar = CCSprite::create(button.c_str());
    view->SetScrollBar(bar);
    start();
    drag(400, 500, 30);
    // Coasting from 100 adds 28.5 and then about 27.1, which would pass 150 on the second step.
    h->advance(2);
    EXPECT_FLOAT_EQ(150, containerY());

    // The bar's place is a share of the range, so a range of zero must not reach that division;
    // the check for a finite position below covers it.
    view->SetScrollRange(0, 0);
    drag(400, 450, 10);
    h->advance(2);
    EXPECT_FLOAT_EQ(0, containerY());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(std::isfinite(bar->getPositionY()));
}

TEST_F(ScrollViewTest, ThePagedListTurnsPages) {
    // A range of 0 to -800 with pages of 400 makes three pages, at 0, -400 and -800.
    CScrollViewHorizontalPer* view = build(CScrollViewHorizontalPer::create(), 0, -800, 400);
    start();
    // 30 % to the left, the finger still moving left: the next page.
    int finger = h->touchBegan(600, 400);
    h->touchMoved(finger, 500, 400);
    h->touchMoved(finger, 480, 400);
    h->touchEnded(finger, 480, 400);
    EXPECT_EQ(1, view->GetCurrentIndex());
    h->advance(0.7f);
    EXPECT_FLOAT_EQ(-400, container->getPositionX());
    EXPECT_FLOAT_EQ(0, containerY());

    // 60 % further, then back to the right before letting go: the page stays.
    finger = h->touchBegan(700, 400);
    // The container goes from -400 to -700 and back to -640. That is 240 of 400 into the next
    // page, short of the 300 needed while the finger moves back.
    h->touchMoved(finger, 400, 400);
    h->touchMoved(finger, 460, 400);
    h->touchEnded(finger, 460, 400);
    EXPECT_EQ(1, view->GetCurrentIndex());
    h->advance(0.7f);
    EXPECT_FLOAT_EQ(-400, container->getPositionX());

    // Dragged far to the left of the last page: held on it.
    finger = h->touchBegan(700, 400);
    // The drag covers 386 points, from -400 to -786, well over a quarter of a page, so the release
    // settles on -800, page 2.
    h->touchMoved(finger, 320, 400);
    h->touchMoved(finger, 315, 400);
    h->touchMoved(finger, 314, 400);
    h->touchEnded(finger, 314, 400);
    EXPECT_EQ(2, view->GetCurrentIndex());
    h->advance(0.7f);
    EXPECT_FLOAT_EQ(-800, container->getPositionX());
}

// A CCScrollViewVertical with rows of 100 points: rows 0 to 2 show, row 3 lies under the window.
class ListRowsTest : public ScrollViewTest {
protected:
    void SetUp() override {
        view = build(CCScrollViewVertical::create());
        for (int i = 0; i < 4; ++i) {
            CCScroll_layer* row = CCScroll_layer::create(ccc4(40, 40, 40, 255), 400, 100);
            // Row i covers -100 * (i + 1) to -100 * i under the window's top, so on screen row 0
            // is at 500 to 600 and row 3 at 200 to 300.
            row->setPosition(ccp(-200, -100 * (i + 1)));
            row->SetScrollView(view);
            row->SetCallback(&probe, callfuncN_selector(RowProbe::onRow));
            container->addChild(row);
            rows.push_back(row);
        }
        start();
    }
    CCScrollViewVertical* view = nullptr;
    std::vector<CCScroll_layer*> rows;
    RowProbe probe;
};

TEST_F(ListRowsTest, TheWindowIsARectangleOfTheScaledSize) {
    EXPECT_FLOAT_EQ(-200, view->GetClipRect().origin.x);
    EXPECT_FLOAT_EQ(-300, view->GetClipRect().origin.y);
    // The scale is shared by the whole program and is taken into account when the size is set, so
    // it goes back to 1 straight after that, before the checks and for the tests that follow.
    LayoutScale::Set(2, 2);
    CCScrollViewVertical* scaled = CCScrollViewVertical::create();
    scaled->SetViewSize(CCSize(400, 300));
    LayoutScale::Set(1, 1);
    EXPECT_FLOAT_EQ(200, scaled->GetScaledViewSize().width);
    EXPECT_FLOAT_EQ(150, scaled->GetClipArea()->getContentSize().height);
    EXPECT_FLOAT_EQ(-100, scaled->GetClipRect().origin.x);
    EXPECT_FLOAT_EQ(-150, scaled->GetClipRect().origin.y);
}

TEST_F(ListRowsTest, ARowFiresOnATapOrAShortDragButNotALongOne) {
    // Sideways, so that the list itself stays; the last case drags the list as well.
    struct Case {
        float dx, dy;
        bool fires;
    } cases[] = {{0, 0, true}, {8, 0, true}, {10, 0, true}, {11, 0, false}, {-11, 0, false}, {0, 8, true}};
    // The limit of 10 points is inclusive and holds in both directions. The vertical case has to
    // stay last, because its release sends the list gliding and the rows would no longer be where
    // the next press expects them.
    for (const Case& c : cases) {
        probe.rows.clear();
        const int finger = h->touchBegan(512, 550);  // row 0
        EXPECT_TRUE(rows[0]->GetHighlight()->isVisible());
        h->touchMoved(finger, 512 + c.dx, 550 + c.dy);
        h->touchEnded(finger, 512 + c.dx, 550 + c.dy);
        // The highlight goes out on release even when the drag was too long for the row to fire.
        EXPECT_FALSE(rows[0]->GetHighlight()->isVisible());
        EXPECT_EQ(c.fires ? 1u : 0u, probe.rows.size()) << c.dx << "," << c.dy;
    }
}

TEST_F(ListRowsTest, ADragOfTheListCancelsTheRow) {
    const int finger = h->touchBegan(512, 550);
    // 11 points is one more than a tap allows, so the row gives up while the list moves by the
    // full distance.
    h->touchMoved(finger, 512, 561);
    h->touchEnded(finger, 512, 561);
    EXPECT_TRUE(probe.rows.empty());
    EXPECT_FLOAT_EQ(11, containerY());  // the list behind the row took the same finger
}

TEST_F(ListRowsTest, ARowOutsideTheWindowCannotBePressed) {
    h->tap(512, 250);  // row 3, under the window
    EXPECT_TRUE(probe.rows.empty());
    h->tap(512, 350);  // row 2
    ASSERT_EQ(1u, probe.rows.size());
    EXPECT_EQ(rows[2], probe.rows[0]);
}

TEST_F(ListRowsTest, ScrollListButtonsKeepToTheWindow) {
    bases::ClickProbe clicks;
    CCScrollViewImageButton* inList =
        CCScrollViewImageButton::create(button.c_str(), pressed.c_str(), greyed.c_str(), &clicks,
                                        menu_selector(bases::ClickProbe::onClick));
    ASSERT_NE(nullptr, inList);
    // The button needs to know its list: it is the list's window that decides whether a touch on
    // it counts.
    inList->m_pScrollView = view;
    inList->setPosition(ccp(0, -350));  // 220 to 280 on screen: under the window
    container->addChild(inList);
    h->tap(512, 260);
    EXPECT_EQ(0, clicks.clicks());
    inList->setPosition(ccp(0, -150));
    h->tap(512, 450);
    EXPECT_EQ(1, clicks.clicks());
    EXPECT_EQ(0, controls::ClickSounds());  // no sound
    EXPECT_FLOAT_EQ(0, containerY());       // swallowed: the list did not move

    CCNode* clip = CCNode::create();
    // With its corner at the page's origin this node reaches up to y = 500, so the button's
    // touchable part is 490 to 500.
    clip->setContentSize(CCSize(1024, 500));
    page->addChild(clip);
    CScrollViewImageButton* clipped = CScrollViewImageButton::create(
        button.c_str(), pressed.c_str(), &clicks, menu_selector(bases::ClickProbe::onClick));
    ASSERT_NE(nullptr, clipped);
    clipped->SetClipNode(clip);
    clipped->setPosition(ccp(150, 520));  // 490 to 550: only the lower part lies in the clip node
    page->addChild(clipped);
    // The point is on the button but above the clip node, so the count stays at the 1 left by the
    // list button.
    h->tap(150, 540);
    EXPECT_EQ(1, clicks.clicks());
    h->tap(150, 495);
    EXPECT_EQ(2, clicks.clicks());
    // The one sound comes from this button's click; the list button had clicked silently.
    EXPECT_EQ(1, controls::ClickSounds());
}

} // namespace
