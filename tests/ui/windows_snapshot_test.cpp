/*
 * Renders a message box and a tip box with Chinese text to picture files and checks that the
 * message box's parts stay within its frame. Each box gets its own engine, since the harness is
 * rebuilt between them. The texts are UTF-8 bytes in hex, and a literal is split before a digit
 * because a hex escape would take the digit as part of itself.
 */
#include <gtest/gtest.h>

#include "tests/ui/WindowsFixture.h"
#include "ui/sprites/CSprite9Grid.h"

USING_NS_CC;
using namespace windowstest;

namespace {

// Pictures of the hall's message box, as a player sees them, written into the build folder.
using WindowSnapshotTest = WindowsTest;

TEST_F(WindowSnapshotTest, MessageBoxAndTipBoxPictures) {
    const std::string okButton = pics.add("ok_button.png", 180, 64);
    // "Not enough gold for this room,\nplease pick a higher room!" / OK / Cancel
    const char* text =
        "\xe8\xaf\xa5\xe5\x9c\xba\xe5\x8f\xaa\xe5\x85\x81\xe8\xae\xb8\xe9\x87\x91\xe5\xb8\x81\xe4\xbd\x8e\xe4\xba\x8e"
        "5000\xe7\x9a\x84\xe7\x8e\xa9\xe5\xae\xb6\xe8\xbf\x9b\xe5\x85\xa5\xef\xbc\x8c\n"
        "\xe8\xaf\xb7\xe9\x80\x89\xe6\x8b\xa9\xe6\x9b\xb4\xe9\xab\x98\xe7\xba\xa7\xe7\x9a\x84\xe6\x88\xbf\xe9\x97\xb4"
        "\xe5\x90\xa7\xef\xbc\x81";
    CMessageBox* box = CMessageBox::create(text, "bg9grid_2_", title.c_str(), CMessageBox::kTitleImage);
    ASSERT_NE(nullptr, box);
    box->SetButton(0, okButton.c_str(), "\xe7\xa1\xae\xe5\xae\x9a", nullptr, nullptr);
    box->SetButton(1, okButton.c_str(), "\xe5\x8f\x96\xe6\xb6\x88", nullptr, nullptr);
    show(box);
    ASSERT_TRUE(h->snapshot("message_box.png"));

    // Every part lies inside the frame, and the labels fit their buttons.
    const CCRect frame = box->GetFrame()->boundingBox();
    // The casts give the list one element type; a braced list of mixed pointer types would not
    // compile here.
    for (CCNode* n : {static_cast<CCNode*>(box->GetButton(0)), static_cast<CCNode*>(box->GetButton(1)),
                      box->GetBody(), box->GetTitle()}) {
        // These parts are nested inside the frame, and boundingBox() would stop at the parent's
        // space, so the local rectangle is carried to world space.
        const CCRect r = CCRectApplyAffineTransform(CCRectMake(0, 0, n->getContentSize().width,
                                                               n->getContentSize().height),
                                                    n->nodeToWorldTransform());
        EXPECT_GE(r.getMinX(), frame.getMinX());
        EXPECT_LE(r.getMaxX(), frame.getMaxX());
        EXPECT_GE(r.getMinY(), frame.getMinY());
        EXPECT_LE(r.getMaxY(), frame.getMaxY());
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(box->GetButton(i)->GetLabel()->getContentSize().width, 180);
        // The label's box may exceed the 64-high picture by nearly 10 points; the width has no
        // such allowance.
        EXPECT_LT(box->GetButton(i)->GetLabel()->getContentSize().height, 64 + 10);
    }

    h.reset();
    h.reset(new testsupport::EngineHarness());
    // "Congratulations: value pack\n15000 gold + 10 flowers"
    CTipBox* tip = CTipBox::create(
        "\xe6\x81\xad\xe5\x96\x9c\xe8\x8e\xb7\xe5\xbe\x97\xe8\xb6\x85\xe5\x80\xbc\xe4\xb8\x80\xe5\x85\x83\xe7\xa4\xbc"
        "\xe5\x8c\x85\n15000\xe9\x87\x91\xe5\xb8\x81+\xe9\xb2\x9c\xe8\x8a\xb1" "10\xe6\x9c\xb5",
        "bg9grid_2_", CTipBox::kContentText, 35);
    ASSERT_NE(nullptr, tip);
    tip->m_bAutoClose = true;
    show(tip);
    ASSERT_TRUE(h->snapshot("tip_box.png"));
}

} // namespace
