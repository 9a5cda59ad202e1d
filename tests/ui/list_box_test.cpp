/*
 * Exercises a drop-down chooser through simulated touches: a tap on the box opens its list, and a
 * tap on a row selects it, calls the callback once and closes the list. The fixture puts one box
 * on a running layer, and its helpers turn points in a node's own space into world points, so the
 * tests need not know where the box or its rows lie on screen. Touch probes tell whether the box
 * claimed a touch or let it through to what is behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/BasesFixture.h"
#include "ui/labels/CCAdaptLabelTTF.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/widgets/CCListBox.h"
#include "ui/widgets/CCListBoxItem.h"

USING_NS_CC;

namespace {

// The member-table dialog's base-bet chooser: 430 x 100, four bets, font size 60.
class ListBox : public bases::BasesTest {
protected:
    ListBox() {
        box = CCListBox::create(430, 100, {100, 200, 500, 1000}, 60);
        box->setPosition(ccp(400, 600));
        box->SetCallback(&chosen, callfuncO_selector(bases::ClickProbe::onClick));
        root = CCLayer::create();
        root->addChild(box);
        h->runNode(root);
    }

    // World point of a spot of a node given in its own space.
    static CCPoint world(CCNode* node, float x, float y) { return node->convertToWorldSpace(ccp(x, y)); }
    void tapAt(const CCPoint& p) { h->tap(p.x, p.y); }
    void tapBox() { tapAt(world(box, 215, 50)); }
    // Searches by GetIndex, not by the order in which the nodes are found. It gives null for an
    // unknown index, so tapRow may only be called with 0 to 3.
    CCListBoxItem* row(int index) {
        for (CCListBoxItem* item : testsupport::EngineHarness::findAllByType<CCListBoxItem>(box)) {
            if (item->GetIndex() == index) return item;
        }
        return nullptr;
    }
    void tapRow(int index) { tapAt(world(row(index), 215, 50)); }
    std::string shown() const { return box->GetValueLabel()->getString(); }

    bases::ClickProbe chosen;
    CCListBox* box = nullptr;
    CCLayer* root = nullptr;
};

TEST_F(ListBox, BuildsTheBoxAndAHiddenListTenPointsBelowIt) {
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(box->getContentSize().equals(CCSize(430, 100)));
    EXPECT_EQ("100", shown());
    EXPECT_EQ(0, box->GetSelectedIndex());
    CSprite9Grid* list = box->GetList();
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(list->getContentSize().equals(CCSize(430, 400)));
    // In the box's space the list spans from 10 below its bottom edge down 400 points.
    EXPECT_TRUE(list->boundingBox().equals(CCRect(0, -410, 430, 400)));
    // Rows top to bottom in value order, each a full row of the list.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(nullptr, row(i));
        // y counts up from the list's bottom edge: row 0 has y 300 and its top at 400, while row 3
        // has y 0.
        EXPECT_TRUE(row(i)->boundingBox().equals(CCRect(0, 300.0f - 100 * i, 430, 100)));
    }
}

TEST_F(ListBox, ATapOpensAndChoosingTheThirdEntryShowsItAndClosesOnce) {
    tapBox();
    EXPECT_TRUE(box->IsOpen());
    EXPECT_TRUE(box->GetList()->isVisible());

    tapRow(2);
    EXPECT_EQ(2, box->GetSelectedIndex());
    EXPECT_EQ(500, box->GetSelectedValue());
    EXPECT_EQ("500", shown());
    ASSERT_EQ(1, chosen.clicks());
    EXPECT_EQ(box, chosen.senders[0]);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_FALSE(box->GetList()->isVisible());
}

TEST_F(ListBox, ATapOutsideTheOpenListClosesItAndIsUsedUp) {
    // Lower priority numbers are asked first, so a probe at -127 that sees nothing shows that the
    // open box was asked even earlier.
    bases::TouchProbe* behind = bases::TouchProbe::add(-127);
    tapBox();
    tapAt(world(box, 800, -200));  // right of the list
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(0, behind->began);
    EXPECT_EQ(0, chosen.clicks());
    EXPECT_EQ("100", shown());

    // Closed, the same spot is not the box's.
    tapAt(world(box, 800, -200));
    EXPECT_EQ(1, behind->began);
}

TEST_F(ListBox, AClosedListsRowsTakeNoTouches) {
    bases::TouchProbe* behind = bases::TouchProbe::add(-127);
    // The hidden row still has its place, so the tap lands where row 1 would be and must reach the
    // probe.
    tapRow(1);
    EXPECT_EQ(1, behind->began);
    EXPECT_EQ(0, chosen.clicks());
    EXPECT_EQ(0, box->GetSelectedIndex());
}

TEST_F(ListBox, APressedRowDarkensAndAReleaseOutsideChoosesNothing) {
    tapBox();
    const CCPoint p = world(row(3), 215, 50);
    const int finger = h->touchBegan(p.x, p.y);
    EXPECT_EQ(100, row(3)->getOpacity());
    EXPECT_TRUE(row(3)->getColor().r == 0 && row(3)->getColor().g == 0 && row(3)->getColor().b == 0);
    // A tap that begins outside closes the list, but this touch began on a row, so letting go far
    // away just undoes the darkening.
    const CCPoint away = world(box, 800, 700);
    h->touchEnded(finger, away.x, away.y);
    EXPECT_EQ(0, row(3)->getOpacity());
    EXPECT_EQ(0, chosen.clicks());
    EXPECT_TRUE(box->IsOpen());
}

TEST_F(ListBox, AnIndexOutsideTheValuesChangesNothing) {
    // Selecting from code calls the callback too, so the count is already 1 before the refused
    // indices; 4 is the first one past the end.
    box->SetSelectedIndex(3);
    ASSERT_EQ(1, chosen.clicks());
    for (int index : {4, -1, 1000}) {
        SCOPED_TRACE(index);
        box->SetSelectedIndex(index);
        EXPECT_EQ(3, box->GetSelectedIndex());
        EXPECT_EQ("1000", shown());
        EXPECT_EQ(1, chosen.clicks());
    }
}

TEST_F(ListBox, OffTheStageItTakesNoTouchesAndAnEmptyListIsRefused) {
    bases::TouchProbe* behind = bases::TouchProbe::add(0);
    // Removing the box drops the parent's reference. This one keeps it alive for the tap until
    // release, after which the test must not use it.
    box->retain();
    root->removeChild(box, true);
    tapBox();
    EXPECT_EQ(1, behind->began);
    box->release();

    EXPECT_EQ(nullptr, CCListBox::create(430, 100, {}, 60));
}

TEST_F(ListBox, AHiddenBoxTakesNoTouches) {
    bases::TouchProbe* behind = bases::TouchProbe::add(0);
    box->setVisible(false);
    tapBox();
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(1, behind->began);
}

TEST_F(ListBox, TheOpenListLooksRight) {
    tapBox();
    h->step(0);
    ASSERT_TRUE(h->snapshot("list_box_open.png"));
}

} // namespace
