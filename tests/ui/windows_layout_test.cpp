/*
 * Checks the sizes and positions that windows work out for themselves, and what a failed creation
 * leaves behind. Expected numbers come from fixed art sizes, from margins of 15 or 23, and from
 * text measured in the same font and size, so font metrics aren't hard-coded. Sizes are nested:
 * content plus padding gives the client area, client plus margins gives the window, and the
 * content node sits at the frame's centre. Message boxes get their buttons and body changes before
 * show(), and their layout is checked after it.
 */
#include <gtest/gtest.h>

#include "tests/ui/WindowsFixture.h"
#include "ui/sprites/CSprite3Grid.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CBaseView.h"
#include "ui/windows/CWnd.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;
using namespace windowstest;

namespace {

// Windows whose creation the tests drive directly.
class PlainWnd : public CWnd {
public:
    PlainWnd() { autorelease(); }
};
class View : public CBaseView {
public:
    View() { autorelease(); }
};
class Tip : public CTipBox {
public:
    Tip() { autorelease(); }
};
class Box : public CMessageBox {
public:
    Box() { autorelease(); }
};

// The do/while makes each macro a single statement, usable in an unbraced if. The last argument is
// evaluated twice, so it must have no side effects.
#define EXPECT_SIZE(w, h, s)        \
    do {                            \
        EXPECT_FLOAT_EQ((w), (s).width);  \
        EXPECT_FLOAT_EQ((h), (s).height); \
    } while (0)
#define EXPECT_AT(x, y, n)                  \
    do {                                    \
        EXPECT_FLOAT_EQ((x), (n)->getPositionX()); \
        EXPECT_FLOAT_EQ((y), (n)->getPositionY()); \
    } while (0)

// Cuts toward zero, since the expected positions are whole points: 250.5 becomes 250. The value
// must fit an int.
float trunc(float v) { return static_cast<float>(static_cast<int>(v)); }

using WindowLayoutTest = WindowsTest;

TEST_F(WindowLayoutTest, DialogPanelOfEachStyle) {
    EXPECT_EQ(nullptr, CreateDialogPanel("title.png", 734, 384, 2));
    EXPECT_EQ(nullptr, CreateDialogPanel(nullptr, 734, 384, -1));

    struct Case {
        int style;
        float margin;
    };
    for (Case c : {Case{0, 15}, Case{1, 23}}) {
        SCOPED_TRACE(c.style);
        CSprite9Grid* panel = CreateDialogPanel(title.c_str(), 734, 384, c.style);
        ASSERT_NE(nullptr, panel);
        EXPECT_SIZE(734, 384, panel->getContentSize());
        EXPECT_EQ(0.5f, panel->getAnchorPoint().x);
        std::vector<CSprite3Grid*> bars = testsupport::EngineHarness::findAllByType<CSprite3Grid>(panel);
        ASSERT_EQ(1u, bars.size());
        CSprite3Grid* bar = bars[0];
        EXPECT_FLOAT_EQ(734 - 2 * c.margin, bar->getContentSize().width);
        EXPECT_EQ(1.0f, bar->getAnchorPoint().y);
        // With its anchor at the top edge, the bar hangs from the margin: y is 369 for style 0 and
        // 361 for style 1.
        EXPECT_AT(367, 384 - c.margin, bar);
        EXPECT_EQ(73, bar->getColor().r);
        EXPECT_EQ(40, bar->getColor().g);
        EXPECT_EQ(19, bar->getColor().b);
        EXPECT_EQ(128, bar->getOpacity());
        // The title is expected as the last child; if the bar is last, no title was added, and the
        // assert below stops before a null is used.
        CCNode* titleSprite = panel->getChildren()->lastObject() == bar ? nullptr
                                                                        : static_cast<CCNode*>(panel->getChildren()->lastObject());
        ASSERT_NE(nullptr, titleSprite);
        EXPECT_SIZE(220, 48, titleSprite->getContentSize());
        // Style 0 gives 384 - 115 / 2 = 326.5, cut to 326; style 1 gives 384 - 123 / 2 = 322.5,
        // cut to 322.
        EXPECT_AT(367, trunc(384 - (c.margin + 100) / 2), titleSprite);  // 322 and 326
    }
    // No title picture, or a missing one: only the bar.
    for (const char* t : {static_cast<const char*>(nullptr), "no_such_title.png"}) {
        CSprite9Grid* panel = CreateDialogPanel(t, 600, 300, 1);
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(10u, panel->getChildrenCount());  // nine pieces and the bar
    }
}

TEST_F(WindowLayoutTest, PlainWindowSizesItsClientFromTheMargins) {
    PlainWnd* w = new PlainWnd();
    w->SetMargins(15, 15, 15, 15);
    ASSERT_TRUE(w->CreateFrame("bg9grid_2_", 400, 300));
    EXPECT_SIZE(370, 270, w->GetClientSize());
    EXPECT_SIZE(400, 300, w->GetFrame()->getContentSize());
    EXPECT_AT(512, 384, w->GetFrame());
    EXPECT_AT(200, 150, w->GetContentNode());
    EXPECT_EQ(w->GetFrame(), w->GetContentNode()->getParent());
    EXPECT_EQ(w->GetFrame(), w->GetFrameNode());

    // The first two margins are horizontal and the last two vertical: 400 - 10 - 20 = 370 and 300
    // - 30 - 40 = 230. Unequal values expose a mixed-up pair.
    w->SetMargins(10, 20, 30, 40);
    w->Relayout();
    EXPECT_SIZE(370, 230, w->GetClientSize());
    EXPECT_SIZE(370, 230, w->GetContentNode()->getContentSize());
}

TEST_F(WindowLayoutTest, BaseViewTakesTheMarginsOfItsStyle) {
    for (int style : {0, 1}) {
        View* v = new View();
        ASSERT_TRUE(v->Create(title.c_str(), 734, 384, style));
        const float m = style == 0 ? 15 : 23;
        EXPECT_FLOAT_EQ(m, static_cast<float>(v->GetMargin(0)));
        EXPECT_SIZE(734 - 2 * m, 384 - 2 * m, v->GetClientSize());
        EXPECT_EQ(0.0f, v->GetFrame()->getScale());  // pops in on enter
        EXPECT_AT(367, 192, v->GetContentNode());
    }
}

TEST_F(WindowLayoutTest, BaseViewPopsInToTheHeightScale) {
    CGlobalData::GetInstance()->SetScales(0.75f, 1.0f);
    View* v = new View();
    ASSERT_TRUE(v->Create(nullptr, 600, 300, 1));
    show(v);
    EXPECT_FLOAT_EQ(0.75f, v->GetFrame()->getScale());
    // The scales live in a shared instance that outlasts this test, so they are put back for the
    // tests that expect a full scale of 1.
    CGlobalData::GetInstance()->SetScales(1.0f, 1.0f);
}

// Creation that can't be completed leaves nothing behind: no frame, no content, no child.
TEST_F(WindowLayoutTest, MissingFrameArtOrBadArgumentsFailCreation) {
    // Each call has one bad input and must return null: missing frame art, content kind 3, a
    // missing picture, or null content.
    EXPECT_EQ(nullptr, CTipBox::create("hi", "no_such_frame_", CTipBox::kContentText, 35));
    EXPECT_EQ(nullptr, CMessageBox::create("hi", "no_such_frame_", "title.png", 1));
    EXPECT_EQ(nullptr, CTipBox::create("hi", "bg9grid_2_", 3, 35));
    EXPECT_EQ(nullptr, CTipBox::create("no_such_picture.png", "bg9grid_2_", CTipBox::kContentImage, 35));
    EXPECT_EQ(nullptr, CTipBox::create(nullptr, "bg9grid_2_", CTipBox::kContentFrame, 35));

    // A null from create() leaves nothing to inspect, so these call Create on an instance and look
    // inside it for leftovers.
    Tip* t = new Tip();
    EXPECT_FALSE(t->Create("hi", "no_such_frame_", CTipBox::kContentText, 35));
    EXPECT_EQ(0u, t->getChildrenCount());
    EXPECT_EQ(nullptr, t->GetFrame());
    EXPECT_EQ(nullptr, t->GetContent());

    Box* b = new Box();
    EXPECT_FALSE(b->Create("hi", "no_such_frame_", nullptr, 1));
    EXPECT_EQ(0u, b->getChildrenCount());
    EXPECT_EQ(nullptr, b->GetContentNode());
    b->SetButton(0, wide.c_str(), "OK", nullptr, nullptr);  // no content node: nothing to add to
    EXPECT_EQ(0, b->GetButtonCount());

    View* v = new View();
    EXPECT_FALSE(v->Create(nullptr, 600, 300, 2));
    EXPECT_EQ(0u, v->getChildrenCount());

    PlainWnd* w = new PlainWnd();
    EXPECT_FALSE(w->CreateFrame("no_such_frame_", 600, 300));
    EXPECT_EQ(0u, w->getChildrenCount());
    EXPECT_EQ(nullptr, w->GetFrameNode());
}

// The tip box's sizes follow its label's measured size, wrapped at 800 points.
TEST_F(WindowLayoutTest, TipBoxWrapsAroundShortLongAndMultiLineTexts) {
    const std::string longOne = longText();
    struct Case {
        const char* name;
        std::string text;
        bool wraps;
    };
    const Case cases[] = {
        {"short", "Saved", false},
        {"long", longOne, true},
        {"multi-line", "First line\nSecond, longer line\nThird", false},
        {"Chinese", "\xe6\x81\xad\xe5\x96\x9c\xe8\x8e\xb7\xe5\xbe\x97\n15000\xe9\x87\x91\xe5\xb8\x81", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Destroy the old engine before building the new one; a single reset(new ...) would
        // construct the second while the first still exists.
        h.reset();
        h.reset(new testsupport::EngineHarness());
        const CCSize alone = measure(c.text.c_str(), "Arial", 35);
        // Guards the sample itself: if the font made a long text narrow or a short one wide, the
        // case would not test what its flag says.
        ASSERT_EQ(c.wraps, alone.width > 800);
        const CCSize expected = c.wraps ? measure(c.text.c_str(), "Arial", 35, 800) : alone;
        if (c.wraps) {
            ASSERT_GT(expected.height, alone.height);
        }

        CTipBox* box = CTipBox::create(c.text.c_str(), "bg9grid_2_", CTipBox::kContentText, 35);
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(0.0f, box->GetFrame()->getScale());
        show(box);
        CCNode* content = box->GetContent();
        EXPECT_SIZE(expected.width, expected.height, content->getContentSize());
        // The client adds 50 points on each side, the window another 23. A 200 x 40 text gives a
        // 300 x 140 client and a 346 x 186 window, with the text at (150, 70) and the content node
        // at (173, 93).
        EXPECT_SIZE(expected.width + 100, expected.height + 100, box->GetClientSize());
        EXPECT_SIZE(expected.width + 146, expected.height + 146, box->GetWindowSize());
        EXPECT_SIZE(expected.width + 146, expected.height + 146, box->GetFrame()->getContentSize());
        EXPECT_SIZE(expected.width + 100, expected.height + 100, box->GetContentNode()->getContentSize());
        EXPECT_AT(50 + expected.width / 2, 50 + expected.height / 2, content);
        EXPECT_AT((expected.width + 146) / 2, (expected.height + 146) / 2, box->GetContentNode());
        EXPECT_AT(512, 384, box->GetFrame());
        EXPECT_FLOAT_EQ(1.0f, box->GetFrame()->getScale());
        // The content's centre is the screen's.
        const CCPoint mid = centreOf(content);
        EXPECT_NEAR(512, mid.x, 0.01);
        EXPECT_NEAR(384, mid.y, 0.01);
    }
}

TEST_F(WindowLayoutTest, TipBoxAroundAPictureOrASpriteFrame) {
    CTipBox* picture = CTipBox::create(wide.c_str(), "bg9grid_2_", CTipBox::kContentImage, 35);
    ASSERT_NE(nullptr, picture);
    EXPECT_SIZE(326, 226, picture->GetWindowSize());
    CTipBox* frame = CTipBox::create("common_btn_0.png", "bg9grid_2_", CTipBox::kContentFrame, 35);
    ASSERT_NE(nullptr, frame);
    EXPECT_SIZE(180 + 146, 64 + 146, frame->GetWindowSize());
}

// The example of the layout: two 180 x 80 buttons under a 400 x 40 body and no title.
TEST_F(WindowLayoutTest, MessageBoxWithTwoButtonsUnderAWiderBody) {
    CMessageBox* box = CMessageBox::create("Two buttons", "bg9grid_2_", nullptr);
    ASSERT_NE(nullptr, box);
    box->SetButton(0, wide.c_str(), "OK", &handlers, menu_selector(Handlers::onOk));
    box->SetButton(1, wide.c_str(), "Cancel", &handlers, menu_selector(Handlers::onCancel));
    // Fixing the body at 400 x 40 before show() takes font metrics out of the layout, so the
    // numbers below can be exact.
    static_cast<CCLabelTTF*>(box->GetBody())->setDimensions(CCSizeMake(400, 40));
    show(box);
    EXPECT_EQ(nullptr, box->GetTitle());
    // Each button takes a cell of 180 + 48 = 228, so the row needs 456 and the body's 400 + 200 =
    // 600 wins. The height is 40 + 50 for the body plus 80 + 24 for the row.
    EXPECT_SIZE(600, 194, box->GetClientSize());
    EXPECT_SIZE(646, 240, box->GetWindowSize());
    EXPECT_SIZE(646, 240, box->GetFrame()->getContentSize());
    // The row starts at (600 - 456) / 2 = 72; the first centre is 72 + 24 + 90 = 186 and the next
    // is one cell of 228 further. Vertically it is 24 + 40 = 64, and the body's centre is 104 + 25
    // + 20 = 149.
    EXPECT_AT(186, 64, box->GetButton(0));
    EXPECT_AT(414, 64, box->GetButton(1));
    EXPECT_AT(300, 149, box->GetBody());
    EXPECT_AT(323, 120, box->GetContentNode());
}

TEST_F(WindowLayoutTest, MessageBoxWithoutTitleOrButtonsIsTheBodyBlock) {
    for (const std::string& text : {std::string("OK then"), std::string("One\nTwo\nThree lines here"), longText()}) {
        SCOPED_TRACE(text.substr(0, 20));
        h.reset();
        h.reset(new testsupport::EngineHarness());
        CCSize body = measure(text.c_str(), "Arial", 35);
        if (body.width > 800) body = measure(text.c_str(), "Arial", 35, 800);
        CMessageBox* box = CMessageBox::create(text.c_str(), "bg9grid_2_", nullptr);
        ASSERT_NE(nullptr, box);
        show(box);
        EXPECT_SIZE(body.width, body.height, box->GetBody()->getContentSize());
        // The body gets 100 points at each side and 25 above and below. A 301 x 41 body gives a
        // 501 x 91 client, with the body at (250, 45) after cutting.
        EXPECT_SIZE(body.width + 200, body.height + 50, box->GetClientSize());
        EXPECT_AT(trunc((body.width + 200) / 2), trunc(25 + body.height / 2), box->GetBody());
    }
}

TEST_F(WindowLayoutTest, MessageBoxStacksTitleBodyAndButtons) {
    const char* text = "Not enough gold.\nRecharge to play this room.";
    const CCSize body = measure(text, "Arial", 35);
    CMessageBox* box = CMessageBox::create(text, "bg9grid_2_", title.c_str(), CMessageBox::kTitleImage);
    ASSERT_NE(nullptr, box);
    box->SetButton(0, wide.c_str(), "OK", nullptr, nullptr);
    show(box);
    // The title asks for 220 + 48 = 268 and the body for its width plus 200; the wider wins. The
    // single button's cell of 228 can't.
    const float cw = std::max(268.0f, body.width + 200);
    // From the top: the title's 48 with 24 above it, the body with 50, the button's 80 with 24
    // below it. A body 80 high gives 306.
    const float ch = 48 + 24 + body.height + 50 + 80 + 24;
    EXPECT_SIZE(cw, ch, box->GetClientSize());
    EXPECT_SIZE(cw + 46, ch + 46, box->GetWindowSize());
    EXPECT_AT(trunc((cw - 228) / 2 + 24 + 90), 64, box->GetButton(0));
    const float bodyY = trunc(104 + 25 + body.height / 2);
    EXPECT_AT(trunc(cw / 2), bodyY, box->GetBody());
    // With a body 80 high, the body's centre is 169 and the title's is 169 + 40 + 25 + 24 = 258;
    // the title's top at 282 leaves 24 points to the client's edge at 306.
    EXPECT_AT(trunc(cw / 2), trunc(bodyY + body.height / 2 + 25 + 24), box->GetTitle());
    // Nothing overlaps: button row, body, title from the bottom, each inside the client area.
    const CCRect button = box->GetButton(0)->boundingBox();
    const CCRect bodyBox = box->GetBody()->boundingBox();
    const CCRect titleBox = box->GetTitle()->boundingBox();
    EXPECT_LE(button.getMaxY(), bodyBox.getMinY());
    EXPECT_LE(bodyBox.getMaxY(), titleBox.getMinY());
    EXPECT_LE(titleBox.getMaxY(), ch);
    EXPECT_GE(button.getMinY(), 0);
}

TEST_F(WindowLayoutTest, TextTitleAndARowWiderThanTheBody) {
    const CCSize titleSize = measure("Notice", "Arial-BoldMT", 45);
    CMessageBox* box = CMessageBox::create("Hi", "bg9grid_2_", "Notice", CMessageBox::kTitleText);
    ASSERT_NE(nullptr, box);
    CCLabelTTF* t = dynamic_cast<CCLabelTTF*>(box->GetTitle());
    ASSERT_NE(nullptr, t);
    EXPECT_STREQ("Arial-BoldMT", t->getFontName());
    EXPECT_EQ(243, t->getColor().r);
    EXPECT_EQ(225, t->getColor().g);
    EXPECT_EQ(145, t->getColor().b);
    for (int i = 0; i < 3; ++i) box->SetButton(i, wide.c_str(), "B", nullptr, nullptr);
    show(box);
    EXPECT_FLOAT_EQ(684, box->GetClientSize().width);  // 3 x 228 beats body and title
    EXPECT_AT(114, 64, box->GetButton(0));
    EXPECT_AT(342, 64, box->GetButton(1));
    EXPECT_AT(570, 64, box->GetButton(2));
    EXPECT_SIZE(titleSize.width, titleSize.height, t->getContentSize());
}

TEST_F(WindowLayoutTest, SettingASlotAgainReplacesItsButtonAndKeepsTheCount) {
    CMessageBox* box = CMessageBox::create("Hi", "bg9grid_2_", nullptr);
    box->SetButton(0, wide.c_str(), "One", nullptr, nullptr);
    CButton* first = box->GetButton(0);
    // Holding the first button keeps its address taken while the second is created; otherwise a
    // reused address could make the two look equal.
    first->retain();
    box->SetButton(0, button.c_str(), "Again", nullptr, nullptr);
    EXPECT_EQ(1, box->GetButtonCount());
    EXPECT_EQ(nullptr, first->getParent());
    first->release();
    EXPECT_NE(first, box->GetButton(0));
    // Slots run from 0 to 2; 3 and -1 are ignored and leave the count alone.
    box->SetButton(3, wide.c_str(), "None", nullptr, nullptr);
    box->SetButton(-1, wide.c_str(), "None", nullptr, nullptr);
    EXPECT_EQ(1, box->GetButtonCount());
    // The button is labelled at size 60 in the bold font.
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(box->GetButton(0)->GetLabel());
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(60, label->getFontSize());
    EXPECT_STREQ("Again", label->getString());

    // Slots 0 and 2: the row counts two, and the existing buttons sit side by side.
    box->SetButton(2, button.c_str(), "Two", nullptr, nullptr);
    show(box);
    // A cell is the picture's width plus 24 on both sides, so 148 between centres fits a picture
    // 100 wide, and the empty slot 1 takes no room.
    EXPECT_FLOAT_EQ(box->GetButton(0)->getPositionX() + 148, box->GetButton(2)->getPositionX());
}

} // namespace
