#pragma once
#include <string>

#include "platform/WebView.h"

namespace platform {

// The desktop has no embedded browser. An http or https address opens in the desktop's browser
// through "xdg-open" (an argument list, never a shell line) and is reported started; when the page
// finishes is never known, so no finish follows. Any other address, or one the opener could not
// take, is reported failed. The browser keeps its own history, so this view has none. Showing,
// hiding and the scroll switch only keep their state.
class DesktopWebView : public IWebView {
public:
    explicit DesktopWebView(const WebRect& frame);

    void SetDelegate(IWebViewDelegate* delegate) override { m_delegate = delegate; }
    void LoadURL(const std::string& url) override;
    void Show() override { m_shown = true; }
    void Hide() override { m_shown = false; }
    void SetScrollEnabled(bool enabled) override { m_scrollEnabled = enabled; }
    void GoBack() override {}
    void GoForward() override {}
    bool CanGoBack() const override { return false; }
    bool CanGoForward() const override { return false; }

    const WebRect& GetFrame() const { return m_frame; }
    bool IsShown() const { return m_shown; }
    bool IsScrollEnabled() const { return m_scrollEnabled; }

    // An http or https address (scheme in any case) with a host, and no space or control byte.
    static bool IsBrowsable(const std::string& url);

private:
    WebRect m_frame;
    IWebViewDelegate* m_delegate = nullptr;
    bool m_shown = false;
    bool m_scrollEnabled = true;
};

} // namespace platform
