/*
 * Joins a native page view to an engine layer and keeps the two in step. initWithURL builds the
 * listener, the container for the loading indicator and the native view, connects them and only
 * then starts the load. The other calls pass straight to the native view, and until it exists they
 * do nothing or answer false. The state sits in one PIMPLE, which the destructor takes apart in a
 * fixed order, cutting the listener's links before letting it go.
 */
#include "ui/web/CCWebViewLayer.h"

#include <algorithm>
#include <memory>

#include "ui/web/WebViewDelegate.h"

USING_NS_CC;

namespace {
const float kFrameLong = 2048;
const float kFrameShort = 1536;
}

struct CCWebViewLayer::PIMPLE {
    CCNode* container = nullptr;  // child of the layer; holds the indicator over the page
    std::unique_ptr<platform::IWebView> webView;
    WebViewDelegate* delegate = nullptr;  // retained
    // Starts false to match the Show that ends initWithURL.
    bool hidden = false;
};

CCWebViewLayer* CCWebViewLayer::create(const char* url, float x, float y, float width, float height) {
    CCWebViewLayer* layer = new CCWebViewLayer();
    if (!layer->init()) {
        // Not yet in the autorelease pool, so it is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    layer->initWithURL(url, x, y, width, height);
    return layer;
}

CCWebViewLayer::CCWebViewLayer() : m_pImpl(new PIMPLE) {}

// The delegate is cleared first, so that no report of a load still under way reaches a layer that
// is going; an indicator still showing goes with the layer.
CCWebViewLayer::~CCWebViewLayer() {
    if (m_pImpl->webView) {
        m_pImpl->webView->SetDelegate(nullptr);
        m_pImpl->webView.reset();
    }
    if (WebViewDelegate* delegate = m_pImpl->delegate) {
        // The container still exists here, as the base destructor that drops the children runs
        // after this body.
        delegate->closeIndicator();
        // Another holder may keep the delegate alive. With these pointers cleared, its OnReturnBtn
        // and WebViewDidStartLoad do nothing.
        delegate->m_layer = nullptr;
        delegate->View = nullptr;
        delegate->WebView = nullptr;
        delegate->release();
    }
    delete m_pImpl;
}

platform::WebRect CCWebViewLayer::ConvertFrame(float x, float y, float width, float height, const CCSize& screenBounds) {
    // Sorting the sides gives the same result for 1024 x 768 and 768 x 1024: the point (1024, 768)
    // of the page frame becomes (512, 384). Each axis has its own factor, so a screen of another
    // shape stretches the rectangle.
    const float longSide = std::max(screenBounds.width, screenBounds.height);
    const float shortSide = std::min(screenBounds.width, screenBounds.height);
    platform::WebRect frame;
    frame.x = x * longSide / kFrameLong;
    frame.y = y * shortSide / kFrameShort;
    frame.width = width * longSide / kFrameLong;
    frame.height = height * shortSide / kFrameShort;
    return frame;
}

bool CCWebViewLayer::initWithURL(const char* url, float x, float y, float width, float height) {
    if (m_pImpl->webView) return false;  // one page view per layer

    WebViewDelegate* delegate = new WebViewDelegate();
    delegate->m_layer = this;
    m_pImpl->delegate = delegate;

    const CCSize screen = CCEGLView::sharedOpenGLView()->getFrameSize();
    const platform::WebRect frame = ConvertFrame(x, y, width, height, screen);

    // The container stands where the native view lies, turned into the engine's bottom-left space.
    CCNode* container = CCNode::create();
    container->setContentSize(CCSizeMake(frame.width, frame.height));
    // The frame counts y down from the top, the engine up from the bottom: on a screen 768 high, a
    // frame at y 100 with height 200 gets its lower edge at 468.
    container->setPosition(ccp(frame.x, screen.height - frame.y - frame.height));
    addChild(container);
    m_pImpl->container = container;

    m_pImpl->webView = platform::CreateWebView(frame);
    delegate->View = container;
    delegate->WebView = m_pImpl->webView.get();
    // Must come after View is set and before LoadURL: without a container the delegate shows no
    // indicator, and without a delegate the first load's start would go unreported.
    m_pImpl->webView->SetDelegate(delegate);

    LoadURL(url);
    m_pImpl->webView->Show();
    return true;
}

void CCWebViewLayer::SetHidden(bool hide) {
    if (!m_pImpl->webView || hide == m_pImpl->hidden) return;
    m_pImpl->hidden = hide;
    // The indicator is an engine node and the page a native view, so each has to be hidden by its
    // own call.
    m_pImpl->container->setVisible(!hide);
    if (hide) {
        m_pImpl->webView->Hide();
    } else {
        m_pImpl->webView->Show();
    }
}

bool CCWebViewLayer::IsHidden() { return m_pImpl->hidden; }

void CCWebViewLayer::LoadURL(const char* url) {
    if (m_pImpl->webView) m_pImpl->webView->LoadURL(url ? url : "");
}

// This can destroy the layer, so a caller without its own reference must not use it afterwards.
void CCWebViewLayer::Close() { removeFromParentAndCleanup(true); }

void CCWebViewLayer::SetScrollEnabled(bool enabled) {
    if (m_pImpl->webView) m_pImpl->webView->SetScrollEnabled(enabled);
}

void CCWebViewLayer::GoBack() {
    if (m_pImpl->webView) m_pImpl->webView->GoBack();
}

void CCWebViewLayer::GoForward() {
    if (m_pImpl->webView) m_pImpl->webView->GoForward();
}

bool CCWebViewLayer::CanGoBack() { return m_pImpl->webView && m_pImpl->webView->CanGoBack(); }

bool CCWebViewLayer::CanGoForward() { return m_pImpl->webView && m_pImpl->webView->CanGoForward(); }

CCSprite* CCWebViewLayer::GetIndicator() const { return m_pImpl->delegate ? m_pImpl->delegate->m_indicator : nullptr; }
