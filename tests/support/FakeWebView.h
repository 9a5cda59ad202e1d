#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/WebView.h"

namespace testsupport {

// What one fake web view was asked, kept after the view is gone, and the events a test raises on
// it. A raise reaches the delegate the view holds at that moment (none once it is cleared).
struct FakeWebViewRecord {
    platform::WebRect frame;
    std::vector<std::string> loads;
    std::vector<std::string> calls;  // "load", "show", "hide", "scroll on", "scroll off", "back", "forward"
    bool shown = false;
    bool scrollEnabled = true;
    bool canGoBack = false;  // what CanGoBack and CanGoForward answer; set by the test
    bool canGoForward = false;
    platform::IWebViewDelegate* delegate = nullptr;
    bool destroyed = false;
    bool delegateClearedBeforeDestruction = false;

    void RaiseStart();
    void RaiseFinish();
    void RaiseFail(const std::string& reason = "failed");
    int count(const std::string& call) const;
};

// Makes every web view a recording fake for its life; the factory before it comes back after.
class FakeWebViews {
public:
    FakeWebViews();
    ~FakeWebViews();
    FakeWebViews(const FakeWebViews&) = delete;
    FakeWebViews& operator=(const FakeWebViews&) = delete;

    // Every view made, oldest first.
    const std::vector<std::shared_ptr<FakeWebViewRecord>>& made() const { return m_made; }
    // The newest view; null when none was made.
    FakeWebViewRecord* last() const { return m_made.empty() ? nullptr : m_made.back().get(); }

private:
    std::vector<std::shared_ptr<FakeWebViewRecord>> m_made;
};

} // namespace testsupport
