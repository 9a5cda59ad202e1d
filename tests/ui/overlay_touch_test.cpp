/*
 * Checks which taps the overlays keep from the controls beneath, and how a busy overlay looks and
 * ends. Tap probes count what reaches each button. Lower touch priorities are asked first, so a
 * control placed on a shade still needs a priority below the shade's. Blocking stops when the busy
 * overlay is removed or, for the receive layer, when it is hidden or the tap falls outside its
 * rectangle.
 */
#include <gtest/gtest.h>

#include "tests/ui/OverlayFixture.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/overlay/CCMenuEXT.h"
#include "ui/overlay/CCReceiveLayer.h"
#include "ui/overlay/CShadeLayer.h"

USING_NS_CC;

namespace {

const int kBusyTag = 3344;

// A shade that reports its touches, as the shade's users do.
class ReportingShade : public CShadeLayer {
public:
    CREATE_FUNC(ReportingShade)
    ReportingShade() {
        // The shade is its own target, so the callback arrives in onShadeTouched with the shade as
        // sender.
        m_pTouchTarget = this;
        m_pTouchHandler = callfuncN_selector(ReportingShade::onShadeTouched);
    }
    void onShadeTouched(CCNode* sender) {
        lastSender = sender;
        ++touched;
    }
    CCNode* lastSender = nullptr;
    int touched = 0;
};

TEST_F(OverlayTest, ABusyOverlayBlocksEveryButtonOfThePageAndItsDialog) {
    TapProbe pageButton, dialogButton;
    CCLayer* page = CCLayer::create();
    page->addChild(button(pageButton, 200, 200));
    h.runNode(page);
    CCLayer* dialog = CCLayer::create();
    dialog->addChild(button(dialogButton, 500, 400));
    page->addChild(dialog);

    CCLoadingShadowLayer* busy = CCLoadingShadowLayer::create();
    ASSERT_NE(busy, nullptr);
    // The busy layer joins the page last, after the dialog, and its tag lets the page remove it
    // later without a pointer.
    page->addChild(busy, 11, kBusyTag);
    busy->SetText("Loading...");
    h.tap(200, 200);
    h.tap(500, 400);
    EXPECT_EQ(pageButton.taps, 0);
    EXPECT_EQ(dialogButton.taps, 0);

    // The awaited answer arrives.
    page->removeChildByTag(kBusyTag, true);
    h.tap(200, 200);
    h.tap(500, 400);
    EXPECT_EQ(pageButton.taps, 1);
    EXPECT_EQ(dialogButton.taps, 1);
}

TEST_F(OverlayTest, ABusyOverlayShowsADimmedScreenAWheelAndItsText) {
    CCLoadingShadowLayer* busy = CCLoadingShadowLayer::create();
    ASSERT_NE(busy, nullptr);
    h.runNode(busy);
    CCLayerColor* dim = testsupport::EngineHarness::findByType<CCLayerColor>(busy);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 100);
    CCSprite* wheel = testsupport::EngineHarness::findByType<CCSprite>(dim);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->getPosition(), ccp(512, 384));
    h.step(0.5f, 2);  // the first step starts the action
    // Of the two half-second steps only the second turns the wheel: 90 degrees in 0.5 s, or 180 a
    // second.
    EXPECT_NEAR(wheel->getRotation(), 90, 0.5);

    CCLabelTTF* label = busy->GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), busy);
    EXPECT_STREQ(label->getString(), "Loading...");
    EXPECT_EQ(label->getPosition(), ccp(512, 768 * 0.4f));
    EXPECT_FLOAT_EQ(label->getScaleX(), 1024.0f / 960);
    busy->SetText("Waiting");
    EXPECT_STREQ(label->getString(), "Waiting");
}

TEST_F(OverlayTest, RemoveAfterTakesTheOverlayAwayOnceItsTimeIsUp) {
    CCLayer* page = CCLayer::create();
    h.runNode(page);
    CCLoadingShadowLayer* now = CCLoadingShadowLayer::create();
    CCLoadingShadowLayer* later = CCLoadingShadowLayer::create();
    page->addChild(now, 0, kBusyTag);
    page->addChild(later, 0, kBusyTag + 1);
    now->RemoveAfter(0);
    later->RemoveAfter(2.0f);

    // A timer's first tick starts its clock; a zero delay is then due at once.
    h.step(1.0f / 30, 2);
    EXPECT_EQ(page->getChildByTag(kBusyTag), nullptr);
    EXPECT_NE(page->getChildByTag(kBusyTag + 1), nullptr);
    // The later overlay's clock has run for about 1/30 s by now. Adding 1.8 gives about 1.83,
    // short of 2; the next 0.3 brings it to about 2.13 and past it.
    h.advance(1.8f, 0.1f);
    EXPECT_NE(page->getChildByTag(kBusyTag + 1), nullptr);
    h.advance(0.3f, 0.1f);
    EXPECT_EQ(page->getChildByTag(kBusyTag + 1), nullptr);
    // Leaving the page must also take the overlay off the dispatcher, or it would go on catching
    // touches.
    EXPECT_FALSE(h.director()->getTouchDispatcher()->isTargeted(later));
}

TEST_F(OverlayTest, AControlOnAShadeIsReachedOnlyBelowTheShadesPriority) {
    TapProbe atShade, belowShade;
    ReportingShade* shade = ReportingShade::create();
    // With -128 the shade takes the tap before the menu; one step lower, at -129, the menu takes
    // it and the shade hears nothing.
    shade->addChild(CCMenuEXT::create(item(atShade, 200, 200), -128));
    shade->addChild(CCMenuEXT::create(item(belowShade, 600, 200), -129));
    h.runNode(shade);

    h.tap(200, 200);
    EXPECT_EQ(atShade.taps, 0);
    EXPECT_EQ(shade->touched, 1);
    EXPECT_EQ(shade->lastSender, shade);

    h.tap(600, 200);
    EXPECT_EQ(belowShade.taps, 1);
    EXPECT_EQ(shade->touched, 1);

    h.tap(900, 700);  // bare shade
    EXPECT_EQ(shade->touched, 2);
}

TEST_F(OverlayTest, AReceiveLayerSwallowsOnlyInsideItsRectangleWhileShown) {
    TapProbe under;
    CCLayer* page = CCLayer::create();
    page->addChild(button(under, 100, 100));
    CCNode* holder = CCNode::create();
    page->addChild(holder);
    h.runNode(page);
    CCReceiveLayer* receive = CCReceiveLayer::create();
    ASSERT_NE(receive, nullptr);
    receive->changeWidthAndHeight(300, 300);
    receive->setPosition(ccp(50, 50));
    holder->addChild(receive);  // registered after the button: asked first

    h.tap(100, 100);
    EXPECT_EQ(under.taps, 0);
    h.tap(350, 350);  // its far corner, still inside
    EXPECT_EQ(under.taps, 0);

    // Only the parent is hidden, so the receive layer has to heed its ancestors' visibility, not
    // just its own.
    holder->setVisible(false);
    h.tap(100, 100);
    EXPECT_EQ(under.taps, 1);
    holder->setVisible(true);
    // The rectangle moves with the layer: it now covers 400 to 700 on both axes, and (100, 100) is
    // free again.
    receive->setPosition(ccp(400, 400));
    h.tap(100, 100);
    EXPECT_EQ(under.taps, 2);
}

} // namespace
