/*
 * Stands in for the platform's web view and records what is asked of it. While a FakeWebViews
 * lives, the factory it installs makes a record for each view and shares it between the view and
 * the list of made views. Calls on the view change the record, and the test reads it or raises
 * events through it to the delegate. Shared ownership lets the record outlive the view.
 */
#include "tests/support/FakeWebView.h"

#include <algorithm>

namespace testsupport {

namespace {

class FakeWebView : public platform::IWebView {
public:
    explicit FakeWebView(std::shared_ptr<FakeWebViewRecord> record) : m_record(std::move(record)) {}
    ~FakeWebView() override {
        m_record->destroyed = true;
        // Must be read before the delegate is cleared below, or it would be true for every view
        // and could not show whether the owner had detached first.
        m_record->delegateClearedBeforeDestruction = m_record->delegate == nullptr;
        // A native view dies with its delegate pointer; nothing may reach the old owner afterwards.
        m_record->delegate = nullptr;
    }

    void SetDelegate(platform::IWebViewDelegate* delegate) override { m_record->delegate = delegate; }
    void LoadURL(const std::string& url) override {
        m_record->loads.push_back(url);
        m_record->calls.push_back("load");
    }
    void Show() override {
        m_record->shown = true;
        m_record->calls.push_back("show");
    }
    void Hide() override {
        m_record->shown = false;
        m_record->calls.push_back("hide");
    }
    void SetScrollEnabled(bool enabled) override {
        m_record->scrollEnabled = enabled;
        // The state goes into the text, so a test can count "scroll on" and "scroll off"
        // separately.
        m_record->calls.push_back(enabled ? "scroll on" : "scroll off");
    }
    void GoBack() override { m_record->calls.push_back("back"); }
    void GoForward() override { m_record->calls.push_back("forward"); }
    bool CanGoBack() const override { return m_record->canGoBack; }
    bool CanGoForward() const override { return m_record->canGoForward; }

private:
    std::shared_ptr<FakeWebViewRecord> m_record;
};

} // namespace

void FakeWebViewRecord::RaiseStart() {
    // With no delegate set, or after the view is destroyed, the event is dropped.
    if (delegate) delegate->WebViewDidStartLoad();
}

void FakeWebViewRecord::RaiseFinish() {
    if (delegate) delegate->WebViewDidFinishLoad();
}

void FakeWebViewRecord::RaiseFail(const std::string& reason) {
    if (delegate) delegate->WebViewDidFailLoad(reason);
}

int FakeWebViewRecord::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

FakeWebViews::FakeWebViews() {
    platform::SetWebViewFactory([this](const platform::WebRect& frame) -> std::unique_ptr<platform::IWebView> {
        auto record = std::make_shared<FakeWebViewRecord>();
        record->frame = frame;
        // The list keeps its own reference, so made and last still work after the caller destroys
        // the view.
        m_made.push_back(record);
        return std::make_unique<FakeWebView>(record);
    });
}

// The factory captures this, so it must not stay installed after the object is gone.
FakeWebViews::~FakeWebViews() { platform::SetWebViewFactory({}); }

} // namespace testsupport
