#include "platform/DesktopWebView.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "platform/BrowserLauncher.h"

namespace platform {

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

} // namespace

DesktopWebView::DesktopWebView(const WebRect& frame) : m_frame(frame) {}

bool DesktopWebView::IsBrowsable(const std::string& url) {
    size_t rest = 0;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

// Each path ends in its one report, so that the delegate may destroy this view in its handler.
void DesktopWebView::LoadURL(const std::string& url) {
    if (!IsBrowsable(url)) {
        // The address is left out of the log: page addresses carry the user's query keys.
        std::fprintf(stderr, "Platform: web view refused an address that is not http or https\n");
        if (m_delegate) m_delegate->WebViewDidFailLoad("not an http or https address");
        return;
    }
    if (!LaunchBrowser({"xdg-open", url})) {
        if (m_delegate) m_delegate->WebViewDidFailLoad("the browser could not be started");
        return;
    }
    if (m_delegate) m_delegate->WebViewDidStartLoad();
}

} // namespace platform
