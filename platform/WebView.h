#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

// A rectangle on the main screen in points, origin at the top left: the space of the native views
// that lie over the rendering surface.
struct WebRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// What a web view reports about its loads. Main thread only.
class IWebViewDelegate {
public:
    virtual ~IWebViewDelegate() = default;
    virtual void WebViewDidStartLoad() = 0;
    virtual void WebViewDidFinishLoad() = 0;
    // The load failed or was cancelled; the reason is for the log only.
    virtual void WebViewDidFailLoad(const std::string& reason) = 0;
};

// A native web view over the rendering surface. A new view has a clear background, fits pages to
// its width, shows no scroll indicators and neither bounces nor zooms. It is created hidden with
// nothing loaded. A report may arrive from inside any call, and is always the call's last step, so
// the delegate may destroy the view from its handler. Destroying a view takes it off the screen.
// Main thread only.
class IWebView {
public:
    virtual ~IWebView() = default;
    // Not owned. Null stops every report: the owner clears it before it goes.
    virtual void SetDelegate(IWebViewDelegate* delegate) = 0;
    virtual void LoadURL(const std::string& url) = 0;
    // Over the rendering surface / off the screen, the page kept.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetScrollEnabled(bool enabled) = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;
};

using WebViewFactory = std::function<std::unique_ptr<IWebView>(const WebRect& frame)>;

// Replaces how views are made (tests); an empty function restores the desktop's (DesktopWebView).
void SetWebViewFactory(WebViewFactory factory);
// Never null.
std::unique_ptr<IWebView> CreateWebView(const WebRect& frame);

} // namespace platform
