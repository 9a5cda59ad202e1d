/*
 * Tests three kinds of button by pressing them with simulated touches and by calling their look
 * methods directly. A touch claimed by a button leads to events, recorded as 0 for down, 1 for a
 * release outside and 2 for a click, and only the click plays a sound. Events keeps them in order,
 * together with the number of sounds heard so far, so a test can compare a whole sequence at once.
 * The fixture places a button on a running page, and the scroll tests add a visible area and a
 * probe for the list underneath.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/BasesFixture.h"
#include "engine/SimpleAudioEngine.h"
#include "ui/buttons/CButton.h"
#include "ui/buttons/CScrollViewButton.h"
#include "ui/buttons/CTipButton.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/sprites/CGraySprite.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;
using namespace bases;

namespace {

// Counts only one-shot plays of the button sound, so other effects or a looped play do not disturb
// the figure. It covers the history since the last clearHistory, which the fixture calls before
// and after each test.
int clickSounds() {
    int n = 0;
    for (const CocosDenshion::AudioEvent& e : SimpleAudioEngine::history()) {
        if (e.op == "playEffect" && e.path == "btnSound.mp3" && !e.loop) ++n;
    }
    return n;
}

// Records each event with the number of click sounds played by then.
class Events : public CCObject {
public:
    void onDown(CCObject* s) { note(s, 0); }
    void onOutside(CCObject* s) { note(s, 1); }
    void onClick(CCObject* s) { note(s, 2); }
    // Gives each event its own handler, since a handler receives only the sender and could not
    // tell which event called it. The recorder must outlive the touches sent to the button.
    void listen(CButton* b) {
        b->SetCallback(CButton::kEventDown, this, menu_selector(Events::onDown));
        b->SetCallback(CButton::kEventReleasedOutside, this, menu_selector(Events::onOutside));
        b->SetCallback(CButton::kEventClick, this, menu_selector(Events::onClick));
    }
    std::vector<int> events, soundsSeen;
    std::vector<CCObject*> senders;

private:
    void note(CCObject* s, int e) {
        events.push_back(e);
        senders.push_back(s);
        // Read at the moment of the event, so an entry of 0 for a click means that its sound had
        // not been played yet.
        soundsSeen.push_back(clickSounds());
    }
};

bool sameColour(const ccColor3B& a, const ccColor3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
std::string str(const ccColor3B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}
// The colour interface is not part of CCNode, hence the cross cast. The node must be non-null and
// have that interface, as the result is not tested.
ccColor3B colourOf(CCNode* node) { return dynamic_cast<CCRGBAProtocol*>(node)->getColor(); }

// A 100 x 60 button centred at (300, 300) on a page: (250, 270) to (350, 330).
class NodeButtonTest : public BasesTest {
protected:
    NodeButtonTest() { SimpleAudioEngine::clearHistory(); }
    ~NodeButtonTest() override { SimpleAudioEngine::clearHistory(); }

    // Gives back the button with its own type, so a test can go on with the methods of CTipButton
    // or CScrollViewButton. Running the page makes the button enter the stage, so whatever it
    // reads on entering must be set before this call.
    template <class B>
    B* place(B* b) {
        b->setPosition(ccp(300, 300));
        page = CCMainLayer::create();
        page->addChild(b);
        h->runNode(page);
        return b;
    }

    CCMainLayer* page = nullptr;
    Events rec;
};

TEST_F(NodeButtonTest, CreatorsSizeAndAnchorTheButtonByItsNormalPicture) {
    CButton* b = CButton::create(button.c_str());
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(CCSizeMake(100, 60).width, b->getContentSize().width);
    EXPECT_EQ(60, b->getContentSize().height);
    EXPECT_EQ(0.5f, b->getAnchorPoint().x);
    EXPECT_EQ(nullptr, b->GetPressedImage());
    EXPECT_NE(nullptr, dynamic_cast<CGraySprite*>(b->GetDisabledImage()));  // the grey copy
    EXPECT_FALSE(b->GetDisabledImage()->isVisible());

    CTipButton* t = CTipButton::create(button.c_str());
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(nullptr, t->GetDisabledImage());

    // A missing picture gives a button of zero size, not null.
    CButton* missing = CButton::create("no_such_button.png");
    ASSERT_NE(nullptr, missing);
    EXPECT_EQ(0, missing->getContentSize().width);
    EXPECT_EQ(nullptr, missing->GetNormalImage());

    CButton* framed = CButton::createWithSpriteFrameNames("common_btn_0.png");
    ASSERT_NE(nullptr, framed);
    EXPECT_EQ(180, framed->getContentSize().width);
    EXPECT_NE(nullptr, dynamic_cast<CGraySprite*>(framed->GetDisabledImage()));
}

TEST_F(NodeButtonTest, PressAndReleaseInsideFireDownThenClickThenTheSound) {
    CButton* b = place(CButton::create(button.c_str()));
    rec.listen(b);
    TouchProbe* below = TouchProbe::add(0);
    const int f = h->touchBegan(300, 300);
    EXPECT_TRUE(b->IsPressedLook());
    EXPECT_EQ(0, below->began);  // swallowed
    h->touchEnded(f, 340, 320);
    EXPECT_FALSE(b->IsPressedLook());
    EXPECT_EQ((std::vector<int>{0, 2}), rec.events);
    EXPECT_EQ((std::vector<int>{0, 0}), rec.soundsSeen);  // the sound follows the click handler
    EXPECT_EQ(1, clickSounds());
    EXPECT_EQ(b, rec.senders[1]);
}

TEST_F(NodeButtonTest, ReleaseOutsideFiresReleasedOutsideWithoutSound) {
    CButton* b = place(CButton::create(button.c_str()));
    rec.listen(b);
    const int f = h->touchBegan(300, 300);
    h->touchEnded(f, 400, 300);
    EXPECT_EQ((std::vector<int>{0, 1}), rec.events);
    EXPECT_EQ(0, clickSounds());
}

TEST_F(NodeButtonTest, FingerLeavingAndComingBackTogglesTheLookButFiresDownOnce) {
    CButton* b = place(CButton::create(button.c_str()));
    rec.listen(b);
    const int f = h->touchBegan(300, 300);
    // Leaving at x 400 only drops the pressed look. No further event is fired until the release,
    // and where that happens, here at x 310, decides between click and released outside.
    h->touchMoved(f, 400, 300);
    EXPECT_FALSE(b->IsPressedLook());
    h->touchMoved(f, 310, 300);
    EXPECT_TRUE(b->IsPressedLook());
    h->touchEnded(f, 310, 300);
    EXPECT_EQ((std::vector<int>{0, 2}), rec.events);
}

// Each case keeps the button from claiming the touch in another way, and the probe below must then
// get it. The last four press the centre, so that only the setup can be the cause; the first
// misses by one point, 351 against the edge at 350.
TEST_F(NodeButtonTest, RefusedTouchesFireNothing) {
    struct Case {
        const char* name;
        void (*setup)(CButton*, CCMainLayer*);
        float x, y;
    };
    const Case cases[] = {
        {"outside", [](CButton*, CCMainLayer*) {}, 351, 300},
        {"disabled", [](CButton* b, CCMainLayer*) { b->SetEnabled(false); }, 300, 300},
        {"invisible", [](CButton* b, CCMainLayer*) { b->setVisible(false); }, 300, 300},
        {"page hidden", [](CButton*, CCMainLayer* p) { p->setVisible(false); }, 300, 300},
        {"page's child touches off", [](CButton*, CCMainLayer* p) { p->m_bChildTouchEnabled = false; }, 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two steps are needed: with reset(new ...) alone, the second engine would be built while
        // the first is still alive. The loop then places a new button on a new page, so nothing
        // from the previous case is used again.
        h.reset();
        h.reset(new testsupport::EngineHarness());
        rec.events.clear();
        CButton* b = place(CButton::create(button.c_str()));
        rec.listen(b);
        c.setup(b, page);
        TouchProbe* below = TouchProbe::add(0);
        const int f = h->touchBegan(c.x, c.y);
        h->touchEnded(f, c.x, c.y);
        EXPECT_EQ(1, below->began);
        EXPECT_TRUE(rec.events.empty());
    }
}

TEST_F(NodeButtonTest, EventNumbersOutsideTheThreeChangeNothing) {
    CButton* b = CButton::create(button.c_str());
    // Valid numbers are 0 to 2, so 3 is the first past the end. Had either call stored its handler
    // in a slot, one of the FireEvent calls below could show up in rec.events.
    b->SetCallback(3, &rec, menu_selector(Events::onClick));
    b->SetCallback(-1, &rec, menu_selector(Events::onClick));
    b->FireEvent(3);
    b->FireEvent(-1);
    b->FireEvent(2);  // nothing set for it
    EXPECT_TRUE(rec.events.empty());
    rec.listen(b);
    b->FireEvent(1);
    EXPECT_EQ((std::vector<int>{1}), rec.events);
}

// Tints lower each channel and stop at 0: a dark channel never wraps to a bright one.
TEST_F(NodeButtonTest, PressedAndDisabledTintsClampAtZero) {
    struct Case {
        ccColor3B base, pressed, disabled;
    };
    // Pressing takes 50 from each channel and disabling takes 150, both counted from the base
    // colour. For (51, 151, 49) that gives (1, 101, 0) and (0, 1, 0): 49 - 50 stops at 0, where an
    // unsigned byte would wrap to 255.
    const Case cases[] = {
        {ccc3(255, 255, 255), ccc3(205, 205, 205), ccc3(105, 105, 105)},
        {ccc3(30, 200, 100), ccc3(0, 150, 50), ccc3(0, 50, 0)},
        {ccc3(50, 150, 0), ccc3(0, 100, 0), ccc3(0, 0, 0)},
        {ccc3(51, 151, 49), ccc3(1, 101, 0), ccc3(0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.base));
        CTipButton* b = CTipButton::create(button.c_str());  // no disabled image: the tint shows
        b->SetLabel("OK", 30, CButton::kLabelText);
        b->SetColor(c.base);
        b->SetPressedLook();
        EXPECT_TRUE(sameColour(c.pressed, colourOf(b->GetNormalImage()))) << str(colourOf(b->GetNormalImage()));
        EXPECT_TRUE(sameColour(c.base, b->GetColor()));  // the kept colour does not change
        // The label is tinted from its own white, 255 - 50 = 205, whatever the button's base
        // colour is.
        EXPECT_TRUE(sameColour(ccc3(205, 205, 205), colourOf(b->GetLabel())));
        b->SetNormalLook();
        EXPECT_TRUE(sameColour(c.base, colourOf(b->GetNormalImage())));
        EXPECT_TRUE(sameColour(ccWHITE, colourOf(b->GetLabel())));

        b->SetEnabled(false);
        EXPECT_TRUE(b->GetNormalImage()->isVisible());
        EXPECT_TRUE(sameColour(c.disabled, colourOf(b->GetNormalImage()))) << str(colourOf(b->GetNormalImage()));
        b->SetEnabled(true);
        EXPECT_TRUE(sameColour(c.base, colourOf(b->GetNormalImage())));
    }
    EXPECT_TRUE(sameColour(ccc3(0, 0, 0), LowerColour(ccc3(10, 0, 49), 50)));
}

TEST_F(NodeButtonTest, DisablingShowsTheGreyCopyAndWhitensTheLabel) {
    CButton* b = CButton::create(button.c_str());
    b->SetLabel("OK", 30, CButton::kLabelText);
    b->SetEnabled(false);
    EXPECT_FALSE(b->GetNormalImage()->isVisible());
    EXPECT_TRUE(b->GetDisabledImage()->isVisible());
    EXPECT_TRUE(sameColour(ccWHITE, colourOf(b->GetNormalImage())));
    b->SetEnabled(true);
    EXPECT_TRUE(b->GetNormalImage()->isVisible());
    EXPECT_FALSE(b->GetDisabledImage()->isVisible());
}

TEST_F(NodeButtonTest, WithAPressedPictureOnlyThePicturesSwap) {
    CButton* b = CButton::create(button.c_str(), pressed.c_str(), greyed.c_str());
    // The grow effect is set to show that it gives way: with a pressed picture the scale stays 1
    // and no tint is applied.
    b->m_nPressEffect = CButton::kPressGrow;
    b->SetPressedLook();
    EXPECT_TRUE(b->GetPressedImage()->isVisible());
    EXPECT_FALSE(b->GetNormalImage()->isVisible());
    EXPECT_EQ(1.0f, b->getScale());
    EXPECT_TRUE(sameColour(ccWHITE, colourOf(b->GetNormalImage())));
    b->SetNormalLook();
    EXPECT_FALSE(b->GetPressedImage()->isVisible());
    EXPECT_TRUE(b->GetNormalImage()->isVisible());
}

TEST_F(NodeButtonTest, GrowAndSinkRestoreWhatTheyChanged) {
    CButton* grow = CButton::create(button.c_str());
    grow->m_nPressEffect = CButton::kPressGrow;
    grow->setScale(2.0f);
    grow->SetPressedLook();
    // Growth starts from the button's own scale, here 2.0 to 2.15, and going back to normal must
    // give 2.0 again rather than 1.
    EXPECT_FLOAT_EQ(2.15f, grow->getScale());
    grow->SetPressedLook();  // already on: no second growth
    EXPECT_FLOAT_EQ(2.15f, grow->getScale());
    grow->SetNormalLook();
    EXPECT_FLOAT_EQ(2.0f, grow->getScale());

    CButton* sink = CButton::create(button.c_str());
    sink->m_nPressEffect = CButton::kPressSink;
    sink->setPosition(ccp(10, 100));
    sink->SetPressedLook();
    EXPECT_FLOAT_EQ(94.0f, sink->getPositionY());
    sink->SetNormalLook();
    EXPECT_FLOAT_EQ(100.0f, sink->getPositionY());
}

TEST_F(NodeButtonTest, LabelsSitAtTheCentreAboveTheImages) {
    CButton* b = CButton::create(button.c_str());
    b->SetLabel("OK", 30, CButton::kLabelText);
    CCLabelTTF* text = dynamic_cast<CCLabelTTF*>(b->GetLabel());
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("Arial-BoldMT", text->getFontName());
    EXPECT_EQ(30, text->getFontSize());
    EXPECT_EQ(50, text->getPositionX());
    EXPECT_EQ(30, text->getPositionY());
    EXPECT_EQ(1, text->getZOrder());

    // The second argument is a font size for text but a scale for a picture.
    b->SetLabel(pressed.c_str(), 0.5f, CButton::kLabelImage);  // replaces the text
    EXPECT_EQ(nullptr, dynamic_cast<CCLabelTTF*>(b->GetLabel()));
    EXPECT_EQ(0.5f, b->GetLabel()->getScale());
    EXPECT_EQ(1, b->GetLabelType());
    // Three and not four: the text label is gone from the children, not just covered.
    EXPECT_EQ(3u, b->getChildrenCount());  // normal, grey copy, label

    b->SetLabel("x", 1, 7);  // not a label type
    EXPECT_EQ(1, b->GetLabelType());
}

TEST_F(NodeButtonTest, TipButtonShowsItsTipWhileHeld) {
    CTipButton* b = place(CTipButton::create(button.c_str()));
    b->SetTip(greyed.c_str());
    ASSERT_NE(nullptr, b->GetTip());
    EXPECT_EQ(0, b->GetTip()->getPositionX());
    EXPECT_EQ(-30, b->GetTip()->getPositionY());
    EXPECT_FALSE(b->GetTip()->isVisible());
    const int f = h->touchBegan(300, 300);
    EXPECT_TRUE(b->GetTip()->isVisible());
    h->touchEnded(f, 300, 300);
    EXPECT_FALSE(b->GetTip()->isVisible());

    CTipButton* bare = CTipButton::create(button.c_str());
    bare->SetTip("no_such_tip.png");
    EXPECT_EQ(nullptr, bare->GetTip());
}

TEST_F(NodeButtonTest, TouchPriorityIsReadWhenTheButtonEnters) {
    CButton* b = CButton::create(button.c_str());
    b->SetTouchPriority(-300);
    rec.listen(b);
    place(b);
    // Lower numbers are asked first: the button at -300 gets the touch and swallows it before the
    // probe at -200. The priority had to be set before place, because place makes the button
    // enter.
    TouchProbe* above = TouchProbe::add(-200);
    h->tap(300, 300);
    EXPECT_EQ(0, above->began);
    EXPECT_EQ((std::vector<int>{0, 2}), rec.events);
}

// A row of a scroll list: a 100 x 60 button at (300, 300) inside a visible area of (200, 250) to
// (400, 310), so that its top 20 points are scrolled out of view.
class ScrollButtonTest : public NodeButtonTest {
protected:
    // Puts the button on a running page at once, already wired to the recorder. The area is set
    // after the button has entered, so the button has to look it up when a touch comes. With
    // withArea false there is no visible area, which changes how a touch is treated.
    CScrollViewButton* row(bool withArea = true) {
        CScrollViewButton* b = CScrollViewButton::create(CCSprite::create(button.c_str()));
        rec.listen(b);
        place(b);
        if (withArea) {
            CCNode* area = CCNode::create();
            area->setContentSize(CCSizeMake(200, 60));
            area->setPosition(ccp(200, 250));
            page->addChild(area);
            b->m_pVisibleArea = area;
        }
        list = TouchProbe::add(0);
        return b;
    }
    TouchProbe* list = nullptr;
};

TEST_F(ScrollButtonTest, ATapClicksAndTheListUnderItSeesTheTouchToo) {
    CScrollViewButton* b = row();
    const int f = h->touchBegan(300, 290);
    EXPECT_TRUE(b->IsPressedLook());
    EXPECT_EQ(1, list->began);  // not swallowed
    h->touchMoved(f, 305, 295);
    // The limit of ten points holds for each axis alone: from (300, 290) to (309, 281) is 9 and 9,
    // still a click, although the straight distance is about 12.7.
    h->touchEnded(f, 309, 281);
    EXPECT_EQ((std::vector<int>{0, 2}), rec.events);
    EXPECT_EQ(1, clickSounds());
}

TEST_F(ScrollButtonTest, AMoveOfTenPointsOrMoreFiresNothingEvenWhenItEndsOnTheButton) {
    // Ten points already count as a scroll: 10 in x, 10 in y, then both. All three ends lie inside
    // the button and the visible area, so only the distance can stop the click.
    for (CCPoint end : {ccp(310, 290), ccp(300, 300), ccp(290, 280)}) {
        rec.events.clear();
        h.reset();
        h.reset(new testsupport::EngineHarness());
        CScrollViewButton* b = row();
        const int f = h->touchBegan(300, 290);
        h->touchMoved(f, end.x, end.y);
        h->touchEnded(f, end.x, end.y);
        EXPECT_EQ((std::vector<int>{0}), rec.events) << end.x << "," << end.y;
        EXPECT_FALSE(b->IsPressedLook());
    }
}

TEST_F(ScrollButtonTest, OutOfTheVisibleAreaOrOutsideTheButtonIsNotClaimed) {
    CScrollViewButton* b = row();
    const int f = h->touchBegan(300, 320);  // on the button, scrolled out of view
    h->touchEnded(f, 300, 320);
    const int g = h->touchBegan(360, 290);  // in view, beside the button
    h->touchEnded(g, 360, 290);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(b->IsPressedLook());
    EXPECT_EQ(2, list->began);
}

TEST_F(ScrollButtonTest, ReleaseOutsideAfterASmallMoveFiresReleasedOutside) {
    row();
    const int f = h->touchBegan(345, 290);
    // 352 is past the edge at 350 but only 7 points from the start, below the limit of ten, so
    // this still counts as a press and not as a scroll.
    h->touchEnded(f, 352, 290);
    EXPECT_EQ((std::vector<int>{0, 1}), rec.events);
}

TEST_F(ScrollButtonTest, ColourIsNotPassedToGivenNodes) {
    CScrollViewButton* b = row();
    // The picture was handed in as a ready node, so neither SetColor nor the pressed tint touches
    // its colour.
    b->SetColor(ccc3(10, 20, 30));
    EXPECT_TRUE(sameColour(ccWHITE, colourOf(b->GetNormalImage())));
    b->SetPressedLook();
    EXPECT_TRUE(sameColour(ccWHITE, colourOf(b->GetNormalImage())));
}

TEST_F(ScrollButtonTest, WithoutAVisibleAreaATouchIsClaimedWithoutDownOrPressedLook) {
    CScrollViewButton* b = row(false);
    const int f = h->touchBegan(300, 300);
    EXPECT_FALSE(b->IsPressedLook());
    h->touchEnded(f, 300, 300);
    EXPECT_EQ((std::vector<int>{2}), rec.events);
}

} // namespace
