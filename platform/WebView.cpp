#include "platform/WebView.h"

#include <mutex>

#include "platform/DesktopWebView.h"

namespace platform {

namespace {

std::mutex g_mutex;

// Function-local, so that a factory installed from another file's static initialiser finds it built.
WebViewFactory& factory() {
    static WebViewFactory f;
    return f;
}

} // namespace

void SetWebViewFactory(WebViewFactory f) {
    std::lock_guard<std::mutex> lock(g_mutex);
    factory() = std::move(f);
}

std::unique_ptr<IWebView> CreateWebView(const WebRect& frame) {
    WebViewFactory f;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        f = factory();
    }
    if (f) {
        if (std::unique_ptr<IWebView> view = f(frame)) return view;
    }
    return std::make_unique<DesktopWebView>(frame);
}

} // namespace platform
