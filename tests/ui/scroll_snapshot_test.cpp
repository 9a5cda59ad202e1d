/*
 * Builds one page with two text fields, a slider and a scrolled list, brings it into a fixed state
 * and saves a picture of it. The controls are laid out first, then the page is run, because the
 * tap and the typed text need a live scene. The scroll comes last and is not released, so no glide
 * is under way when the picture is taken.
 */
#include <string>

#include "tests/ui/ControlsFixture.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/scroll/CCScrollViewVertical.h"
#include "ui/scroll/CCScroll_layer.h"
#include "ui/text/CCCursorTextField.h"
#include "ui/widgets/CCControlSlider128.h"

USING_NS_CC;

namespace {

class ScrollSnapshotTest : public controls::ControlsTest {};

// A form over a list: a search field being typed into, an empty field showing its placeholder,
// a slider, and a list of eight rows of which five show, scrolled by one and a half rows.
TEST_F(ScrollSnapshotTest, ListWithRowsAndTextFields) {
    CCMainLayer* page = CCMainLayer::create();
    page->addChild(CCLayerColor::create(ccc4(30, 60, 90, 255)));

    CCLayerColor* fieldBack = CCLayerColor::create(ccc4(240, 240, 230, 255), 420, 44);
    fieldBack->setPosition(ccp(302, 660));
    page->addChild(fieldBack);
    CCCursorTextField* search = CCCursorTextField::create("Search", "Arial", 28, CCSize(400, 44));
    // Anchored at its left middle, the field sits at 660 + 44 / 2 = 682, centred on its strip and
    // 10 points in from the left edge.
    search->setAnchorPoint(ccp(0, 0.5f));
    search->setPosition(ccp(312, 682));
    search->setColor(ccc3(20, 20, 20));
    page->addChild(search);

    CCLayerColor* nameBack = CCLayerColor::create(ccc4(240, 240, 230, 255), 420, 44);
    nameBack->setPosition(ccp(302, 604));
    page->addChild(nameBack);
    CCCursorTextField* name = CCCursorTextField::create("Nickname", "Arial", 28, CCSize(400, 44));
    name->SetPlaceHolderColor(ccc3(150, 150, 150));
    name->setAnchorPoint(ccp(0, 0.5f));
    name->setPosition(ccp(312, 626));
    page->addChild(name);

    const std::string track = colouredPicture("track.png", 300, 16, 0x404040ff);
    const std::string fill = colouredPicture("fill.png", 300, 16, 0x30c050ff);
    const std::string knob = colouredPicture("knob.png", 28, 28, 0xf0f0f0ff);
    CCControlSlider128* volume = CCControlSlider128::create(track.c_str(), fill.c_str(), knob.c_str());
    ASSERT_NE(nullptr, volume);
    volume->setPosition(ccp(512, 560));
    volume->setValue(0.6f);
    page->addChild(volume);

    CCScrollViewVertical* list = CCScrollViewVertical::create();
    list->SetViewSize(CCSize(420, 400));
    list->setPosition(ccp(512, 520));
    CCLayer* rows = CCLayer::create();
    for (int i = 0; i < 8; ++i) {
        CCScroll_layer* row = CCScroll_layer::create(i % 2 ? ccc4(70, 70, 80, 255) : ccc4(90, 90, 100, 255), 420, 80);
        // The list's origin is the top centre of its window, so rows 420 wide start at -210 and go
        // downwards: row 0 covers -80 to 0, row 7 covers -640 to -560.
        row->setPosition(ccp(-210, -80 * (i + 1)));
        row->SetScrollView(list);
        CCLabelTTF* text = CCLabelTTF::create(("Table " + std::to_string(i + 1) + "  \xe6\x88\xbf\xe9\x97\xb4").c_str(),
                                              "Arial", 26);
        text->setAnchorPoint(ccp(0, 0.5f));
        text->setPosition(ccp(20, 40));
        row->addChild(text);
        rows->addChild(row);
    }
    list->SetContainer(rows);
    list->SaveContainerOrigin();
    // Eight rows of 80 make 640 points; less the 400 that show, 240 are left to scroll.
    list->SetScrollRange(240, 0);
    list->SetItemSize(80);
    page->addChild(list);
    h->runNode(page);

    // The tap gives the search field the keyboard focus; the dispatcher hands inserted text to
    // whichever field holds it.
    h->tap(330, 682);
    const std::string typed = "zorvan \xe7\x89\x8c\xe6\xa1\x8c";  // "zorvan 牌桌"
    // The length is in bytes, not characters: 7 for the Latin part and the space, 3 for each of
    // the two Chinese characters, 13 in all.
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(typed.c_str(), static_cast<int>(typed.size()));
    EXPECT_TRUE(list->ScrollBy(120));
    h->step(0);
    ASSERT_TRUE(h->snapshot("scroll_list_and_text_field.png"));
}

} // namespace
