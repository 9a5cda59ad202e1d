/*
 * Drives the desktop web view with a launcher that records argument lists instead of starting a
 * browser, and checks what reaches it and what the delegate hears. An address passes the scheme
 * and host check first, then goes to the launcher, and the outcome becomes one start or fail
 * event. The launcher and the view factory are process-wide, so tests that replace them must put
 * something harmless back. The last two groups cover the factory and the system launcher.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/BrowserLauncher.h"
#include "platform/DesktopWebView.h"
#include "platform/WebView.h"

namespace {

// Keeps the callbacks in order as text; a failure carries its reason behind the "fail: " prefix,
// so tests can match the prefix alone.
struct RecordingDelegate : platform::IWebViewDelegate {
    void WebViewDidStartLoad() override { events.push_back("start"); }
    void WebViewDidFinishLoad() override { events.push_back("finish"); }
    void WebViewDidFailLoad(const std::string& reason) override { events.push_back("fail: " + reason); }
    std::vector<std::string> events;
};

// Records every launch and answers as told; afterwards every launch fails again, as the test
// environment has it, so that no later test can start a browser.
class DesktopWebViewTest : public ::testing::Test {
protected:
    DesktopWebViewTest() {
        platform::SetBrowserLauncher([this](const std::vector<std::string>& argv) {
            launches.push_back(argv);
            return launchSucceeds;
        });
        view.SetDelegate(&delegate);
    }
    ~DesktopWebViewTest() override {
        // Also drops the lambda that captured this fixture, which would otherwise be left pointing
        // at a destroyed object.
        platform::SetBrowserLauncher([](const std::vector<std::string>&) { return false; });
    }

    std::vector<std::vector<std::string>> launches;
    bool launchSucceeds = true;
    RecordingDelegate delegate;
    // Declared after the delegate and so destroyed before it; the view's delegate pointer never
    // outlives its target.
    platform::DesktopWebView view{platform::WebRect{0, 100, 1024, 668}};
};

TEST_F(DesktopWebViewTest, AnHttpAddressOpensInTheBrowserFromAnArgumentList) {
    // The &, ; and $( ) would mean something to a shell. Finding the address whole as one list
    // element shows that it is passed on unquoted and unsplit.
    const std::string url = "http://help.example.com/page?uid=7&name=a;b$(c)";
    view.LoadURL(url);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", url}));
    // The browser never tells when the page is done: the load only starts.
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"start"}));

    // The scheme is matched without regard to case, but the address itself is handed on with its
    // capitals unchanged.
    view.LoadURL("HTTPS://Help.Example.com/");
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[1][1], "HTTPS://Help.Example.com/");
}

TEST_F(DesktopWebViewTest, AnAddressOfAnotherSchemeIsRefusedAndReportedFailed) {
    view.LoadURL("file:///etc/passwd");
    // The refusal comes before the launcher is asked, and the failure is the sole event: no start
    // precedes it.
    EXPECT_TRUE(launches.empty());
    ASSERT_EQ(delegate.events.size(), 1u);
    EXPECT_EQ(delegate.events[0].rfind("fail", 0), 0u) << delegate.events[0];
}

TEST_F(DesktopWebViewTest, ABrowserThatCannotStartIsReportedFailed) {
    launchSucceeds = false;
    view.LoadURL("https://example.com/");
    // The launcher was tried once, yet no start event is recorded, so a start is reported only for
    // a launch that succeeded.
    EXPECT_EQ(launches.size(), 1u);
    ASSERT_EQ(delegate.events.size(), 1u);
    // rfind with position 0 can match only at the beginning, which makes this a prefix test and
    // leaves the reason's wording free.
    EXPECT_EQ(delegate.events[0].rfind("fail", 0), 0u) << delegate.events[0];
}

TEST_F(DesktopWebViewTest, WithoutADelegateNothingIsReported) {
    view.SetDelegate(nullptr);
    view.LoadURL("https://example.com/");
    view.LoadURL("ftp://example.com/");
    // The https address still launches and the ftp one is still refused; without a delegate both
    // outcomes must go by without a call through the null pointer.
    EXPECT_EQ(launches.size(), 1u);
    EXPECT_TRUE(delegate.events.empty());
}

TEST_F(DesktopWebViewTest, ShowHideScrollAndHistoryKeepTheirState) {
    EXPECT_FALSE(view.IsShown());
    view.Show();
    EXPECT_TRUE(view.IsShown());
    view.Hide();
    EXPECT_FALSE(view.IsShown());
    EXPECT_TRUE(view.IsScrollEnabled());
    view.SetScrollEnabled(false);
    EXPECT_FALSE(view.IsScrollEnabled());
    // History calls on a view that has loaded nothing must neither launch a browser nor claim that
    // there is a page to go to.
    view.GoBack();
    view.GoForward();
    EXPECT_FALSE(view.CanGoBack());
    EXPECT_FALSE(view.CanGoForward());
    EXPECT_TRUE(launches.empty());
    EXPECT_FLOAT_EQ(view.GetFrame().y, 100);
}

TEST(DesktopWebViewAddressTest, OnlyHttpAndHttpsAddressesWithAHostAreBrowsable) {
    const struct {
        const char* url;
        bool browsable;
    } cases[] = {
        {"http://example.com", true},
        {"https://example.com/a/b?c=d#e", true},
        {"HtTpS://example.com", true},
        {"http://10.0.0.1:8080/x", true},
        {"http://example.com/\xe5\xb8\xae\xe5\x8a\xa9", true},
        {"", false},
        {"http", false},
        {"http:", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"http://?q", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"httpx://example.com", false},
        {"-http://example.com", false},
        {" http://example.com", false},
        {"http://example.com/a b", false},
        {"http://example.com/\n--help", false},
        {"http://example.com/\x7f", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::DesktopWebView::IsBrowsable(c.url), c.browsable) << "\"" << c.url << "\"";
    }
}

TEST(WebViewFactoryTest, TheDesktopViewIsMadeUnlessAFactoryIsSet) {
    std::unique_ptr<platform::IWebView> view = platform::CreateWebView(platform::WebRect{1, 2, 3, 4});
    auto* desktop = dynamic_cast<platform::DesktopWebView*>(view.get());
    ASSERT_NE(desktop, nullptr);
    EXPECT_FLOAT_EQ(desktop->GetFrame().width, 3);

    int made = 0;
    platform::SetWebViewFactory([&made](const platform::WebRect& frame) -> std::unique_ptr<platform::IWebView> {
        ++made;
        // A width of 99 instead of the requested 3 proves that the returned view came from this
        // factory.
        return std::make_unique<platform::DesktopWebView>(platform::WebRect{frame.x, frame.y, 99, 99});
    });
    view = platform::CreateWebView(platform::WebRect{1, 2, 3, 4});
    EXPECT_EQ(made, 1);
    EXPECT_FLOAT_EQ(dynamic_cast<platform::DesktopWebView*>(view.get())->GetFrame().width, 99);
    // An empty function brings the desktop view back, and it also removes the lambda holding a
    // reference to the local counter before that goes out of scope.
    platform::SetWebViewFactory({});
    view = platform::CreateWebView(platform::WebRect{1, 2, 3, 4});
    EXPECT_EQ(made, 1);
}

// The system launcher itself, with harmless programs in place of the browser opener.
TEST(BrowserLauncherTest, TheSystemLauncherStartsAProgramFromItsArgumentList) {
    // An empty function selects the system launcher, replacing the failing one that the fixture
    // leaves behind.
    platform::SetBrowserLauncher({});
    // The program "true" ignores its arguments. A shell would cut this one at the semicolon and
    // run "false" as a second command.
    EXPECT_TRUE(platform::LaunchBrowser({"true", "http://example.com/;false"}));
    // A program that cannot be found has to be reported to the caller as a failed launch.
    EXPECT_FALSE(platform::LaunchBrowser({"zorvan-no-such-program-here"}));
    EXPECT_FALSE(platform::LaunchBrowser({}));
    // Leaves the failing launcher in place for later tests; the same "true" that could start above
    // now gives false.
    platform::SetBrowserLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(platform::LaunchBrowser({"true"}));
}

} // namespace
