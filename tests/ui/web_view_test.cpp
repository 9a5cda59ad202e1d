/*
 * Tests the layer that lays a platform web view over the scene, with a fake view standing in for
 * the real one. Calls made on the layer are read back from the fake's record, and page events are
 * raised on the record to see how the layer answers. The loading indicator is a sprite of the
 * engine, so it follows start, finish and failure reports but needs frames to spin. Closing is
 * checked for order as well as result: the view's delegate has to be cleared before the view is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "tests/ui/OverlayFixture.h"
#include "tests/support/FakeWebView.h"
#include "ui/web/CCWebViewLayer.h"
#include "ui/web/WebViewDelegate.h"

USING_NS_CC;

namespace {

const char* kHelp = "http://help.example.com/index.html";

class WebViewLayerTest : public OverlayTest {
protected:
    // A page holding a web view under a 200-high title band, as the help pages place it.
    CCWebViewLayer* open(CCLayer*& page) {
        // The page runs before the web view is added, so the new layer enters the stage at once.
        page = CCLayer::create();
        h.runNode(page);
        // The rectangle is given in a space of 2048 x 1536 with y counted from the top: 200 + 1336
        // reaches the bottom edge.
        CCWebViewLayer* web = CCWebViewLayer::create(kHelp, 0, 200, 2048, 1336);
        page->addChild(web);
        return web;
    }

    // Holds a record of each view that is made. A test uses it to raise page events and to read
    // which calls arrived.
    testsupport::FakeWebViews views;
};

void expectRect(const platform::WebRect& r, float x, float y, float w, float hgt) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, hgt);
}

TEST(WebViewFrameTest, TheFrameScalesByTheLongAndShortSidesOfTheScreen) {
    // Portrait bounds as the phone reports them, and the same screen described landscape.
    expectRect(CCWebViewLayer::ConvertFrame(0, 200, 2048, 1336, CCSizeMake(768, 1024)), 0, 100, 1024, 668);
    expectRect(CCWebViewLayer::ConvertFrame(0, 200, 2048, 1336, CCSizeMake(1024, 768)), 0, 100, 1024, 668);
    // Here the two factors differ: 1136 / 2048 turns 512 into 284, and 640 / 1536 turns 384 into
    // 160.
    expectRect(CCWebViewLayer::ConvertFrame(512, 384, 1024, 768, CCSizeMake(1136, 640)), 284, 160, 568, 320);
}

TEST_F(WebViewLayerTest, TheViewLiesOnTheConvertedRectangleAtEitherWindowSize) {
    // In the second row heights scale by 720 / 1536, so 200 becomes 93.75 and 1336 becomes 626.25.
    const struct {
        float width, height;
        platform::WebRect frame;
    } windows[] = {
        {1024, 768, {0, 100, 1024, 668}},
        {1280, 720, {0, 93.75f, 1280, 626.25f}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.width);
        // The window size is set before the layer is created, because the view's frame is worked
        // out from it.
        CCEGLView::sharedOpenGLView()->setFrameSize(w.width, w.height);
        CCLayer* page = nullptr;
        CCWebViewLayer* web = open(page);
        ASSERT_NE(views.last(), nullptr);
        expectRect(views.last()->frame, w.frame.x, w.frame.y, w.frame.width, w.frame.height);

        // The indicator is centred on the same rectangle in the engine's bottom-left space.
        views.last()->RaiseStart();
        ASSERT_NE(web->GetIndicator(), nullptr);
        // The middle of the content is converted to world space, so the check does not depend on
        // the indicator's anchor or parents.
        const CCPoint centre = web->GetIndicator()->convertToWorldSpace(
            ccp(web->GetIndicator()->getContentSize().width * 0.5f, web->GetIndicator()->getContentSize().height * 0.5f));
        EXPECT_FLOAT_EQ(centre.x, w.frame.x + w.frame.width * 0.5f);
        // The view's y runs down from the top and the engine's runs up from the bottom, hence the
        // subtraction. For 1280 x 720 that is 720 - 93.75 - 313.125 = 313.125.
        EXPECT_FLOAT_EQ(centre.y, w.height - w.frame.y - w.frame.height * 0.5f);
        web->Close();
    }
}

TEST_F(WebViewLayerTest, ALoadSpinsTheIndicatorUntilItFinishes) {
    CCLayer* page = nullptr;
    CCWebViewLayer* web = open(page);
    testsupport::FakeWebViewRecord* view = views.last();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->loads, (std::vector<std::string>{kHelp}));
    // Loaded, then put over the surface, with the delegate already listening.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"load", "show"}));
    EXPECT_NE(view->delegate, nullptr);
    EXPECT_FALSE(web->IsHidden());
    EXPECT_EQ(web->GetIndicator(), nullptr);

    view->RaiseStart();
    CCSprite* wheel = web->GetIndicator();
    ASSERT_NE(wheel, nullptr);
    const float angle = wheel->getRotation();
    // Several steps are needed, since the first one may only start the action.
    h.step(0.1f, 3);
    EXPECT_NE(wheel->getRotation(), angle);
    view->RaiseStart();  // a second start (a frame of the page) keeps the one indicator
    EXPECT_EQ(web->GetIndicator(), wheel);

    // The extra reference keeps the sprite readable after the layer lets go of it. A count of 1
    // afterwards shows that neither the layer nor a running action still holds it.
    wheel->retain();
    view->RaiseFinish();
    EXPECT_EQ(web->GetIndicator(), nullptr);
    EXPECT_EQ(wheel->getParent(), nullptr);
    EXPECT_EQ(wheel->retainCount(), 1u);
    wheel->release();

    // A further load goes to the same view, and its start report brings up an indicator again.
    web->LoadURL("http://help.example.com/rules.html");
    EXPECT_EQ(view->loads.back(), "http://help.example.com/rules.html");
    view->RaiseStart();
    EXPECT_NE(web->GetIndicator(), nullptr);
}

TEST_F(WebViewLayerTest, AFailedOrCancelledLoadStopsTheIndicator) {
    CCLayer* page = nullptr;
    CCWebViewLayer* web = open(page);
    testsupport::FakeWebViewRecord* view = views.last();
    view->RaiseStart();
    ASSERT_NE(web->GetIndicator(), nullptr);
    view->RaiseFail("cancelled");
    EXPECT_EQ(web->GetIndicator(), nullptr);
    view->RaiseFail("no network");  // with none showing, nothing happens
    EXPECT_EQ(web->GetIndicator(), nullptr);
    // A failure ends only that load; the next start shows the indicator as before.
    view->RaiseStart();
    EXPECT_NE(web->GetIndicator(), nullptr);
}

TEST_F(WebViewLayerTest, HistoryAndScrollingGoToTheView) {
    CCLayer* page = nullptr;
    CCWebViewLayer* web = open(page);
    testsupport::FakeWebViewRecord* view = views.last();
    EXPECT_FALSE(web->CanGoBack());
    EXPECT_FALSE(web->CanGoForward());
    // The flag is changed on the view after the layer was made, so the layer has to ask the view
    // each time and not remember an old answer.
    view->canGoBack = true;
    EXPECT_TRUE(web->CanGoBack());
    EXPECT_FALSE(web->CanGoForward());
    view->canGoForward = true;
    EXPECT_TRUE(web->CanGoForward());
    web->GoBack();
    web->GoForward();
    web->GoBack();
    web->SetScrollEnabled(false);
    EXPECT_FALSE(view->scrollEnabled);
    web->SetScrollEnabled(true);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"load", "show", "back", "forward", "back", "scroll off", "scroll on"}));
}

TEST_F(WebViewLayerTest, HidingTwiceThenShowingOnceShowsThePageAgain) {
    CCLayer* page = nullptr;
    CCWebViewLayer* web = open(page);
    testsupport::FakeWebViewRecord* view = views.last();
    view->RaiseStart();
    web->SetHidden(true);
    web->SetHidden(true);
    EXPECT_TRUE(web->IsHidden());
    EXPECT_FALSE(view->shown);
    // The indicator is hidden through its parent, so it stays in place and comes back when the
    // layer is shown.
    EXPECT_FALSE(web->GetIndicator()->getParent()->isVisible());
    web->SetHidden(false);
    web->SetHidden(false);
    EXPECT_FALSE(web->IsHidden());
    EXPECT_TRUE(view->shown);
    // Only a change of state reaches the view. Passing every call on would give two hides here and
    // three shows.
    EXPECT_EQ(view->count("hide"), 1);
    EXPECT_EQ(view->count("show"), 2);  // once at creation, once again now
    EXPECT_TRUE(web->GetIndicator()->getParent()->isVisible());
}

TEST_F(WebViewLayerTest, CloseRemovesTheViewAndReleasesAShowingIndicator) {
    CCLayer* page = nullptr;
    CCWebViewLayer* web = open(page);
    // Shared ownership of the record lets the test read it after the view itself has been
    // destroyed.
    std::shared_ptr<testsupport::FakeWebViewRecord> view = views.made().back();
    view->RaiseStart();  // closed while the page still loads
    CCSprite* wheel = web->GetIndicator();
    ASSERT_NE(wheel, nullptr);
    wheel->retain();

    web->Close();
    // The layer was made in this same frame, so the pool still holds it and the view is destroyed
    // only after this step.
    h.step(0);
    EXPECT_EQ(page->getChildrenCount(), 0u);
    EXPECT_TRUE(view->destroyed);
    // Clearing the delegate first means that the view cannot report to a layer that is being taken
    // down.
    EXPECT_TRUE(view->delegateClearedBeforeDestruction);
    view->RaiseFinish();  // a late report reaches nobody
    EXPECT_EQ(wheel->getParent(), nullptr);
    EXPECT_EQ(wheel->retainCount(), 1u);
    wheel->release();
}

TEST_F(WebViewLayerTest, TheDelegatesReturnClosesTheLayer) {
    CCLayer* page = nullptr;
    CCWebViewLayer* web = open(page);
    std::shared_ptr<testsupport::FakeWebViewRecord> view = views.made().back();
    // The record holds the delegate under a more general type, so the cast is needed to reach its
    // button handler and layer.
    auto* delegate = dynamic_cast<WebViewDelegate*>(view->delegate);
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->m_layer, web);
    // The handler is called as the return button would call it; the sender may be null.
    delegate->OnReturnBtn(nullptr);
    EXPECT_EQ(page->getChildrenCount(), 0u);
    h.step(0);  // the layer made in this frame is still in the pool
    EXPECT_TRUE(view->destroyed);
    EXPECT_TRUE(view->delegateClearedBeforeDestruction);
}

TEST_F(WebViewLayerTest, ALayerWithoutAParentClosesToNothingAndGoesWithItsOwner) {
    CCWebViewLayer* web = CCWebViewLayer::create(kHelp, 0, 0, 2048, 1536);
    ASSERT_NE(web, nullptr);
    std::shared_ptr<testsupport::FakeWebViewRecord> view = views.made().back();
    web->Close();
    // Without a parent there is nothing to be removed from, so closing leaves the view alive.
    EXPECT_FALSE(view->destroyed);
    h.step(0);  // the pool drops the unowned layer
    EXPECT_TRUE(view->destroyed);
    EXPECT_TRUE(view->delegateClearedBeforeDestruction);
}

TEST_F(WebViewLayerTest, SnapshotOfALoadingPage) {
    CCLayer* page = nullptr;
    CCWebViewLayer* web = open(page);
    // Placed at -1, the coloured layer lies behind the web layer and gives the indicator a
    // background in the picture.
    page->addChild(CCLayerColor::create(ccc4(40, 60, 90, 255)), -1);
    views.last()->RaiseStart();
    h.step(0.1f);
    ASSERT_NE(web->GetIndicator(), nullptr);
    EXPECT_TRUE(h.snapshot("web_view_loading.png"));
}

} // namespace
