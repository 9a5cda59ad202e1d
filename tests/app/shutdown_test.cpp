#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/app/AppFixture.h"
#include "app/AppDelegate.h"
#include "core/net/CClientSocket.h"
#include "data/download/HttpDownloader.h"
#include "data/download/IDownloadCB.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/ScriptedGameServer.h"

namespace {

class CountingListener : public IDownloadCB {
public:
    void OnDownloadFinished(const char*, const char*, int) override { ++calls; }
    std::atomic<int> calls{0};
};

// Polls a condition that other threads make true; bounded.
template <class F>
bool WaitFor(F done, int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class Shutdown : public AppTest {
protected:
    ~Shutdown() override { AppDelegate::SetContestListDestroyer(nullptr); }
};

// The listener is freed right after the shutdown: a download thread still running would report
// to it (a use after free that AddressSanitizer names), and the connection's worker would report
// its closing to the freed global state.
TEST_F(Shutdown, StopsTheConnectionsWorkerAndARunningDownloadBeforeFreeing) {
    writeAgent("");
    testsupport::ScriptedGameServer game;
    testsupport::HttpTestServer http;
    ASSERT_TRUE(http.start());
    http.setReply("/held", testsupport::HttpReply::stalled("0123456789", 4));
    const std::string file = writableDir.file("held.bin");

    CountingListener* listener = new CountingListener();
    HttpDownloader* downloader = new HttpDownloader();
    downloader->SetListener(listener);
    {
        AppDelegate app(&agent);
        app.applicationDidFinishLaunching();
        CGlobalData* global = CGlobalData::GetInstance();
        global->SetScales(2.0f, 2.0f);
        ASSERT_EQ(global->Connect(game.address(), game.port()), 1);
        ASSERT_TRUE(game.WaitForConnections(1));
        ASSERT_EQ(downloader->AddDownload(http.url("/held").c_str(), file.c_str(), 0), 1);
        ASSERT_TRUE(WaitFor([&] { return http.inFlight() == 1; }));
    }  // the application ends here

    // The worker has gone with its connection, which the server saw close.
    EXPECT_EQ(CClientSocket::GetInstance()->GetSocket(), nullptr);
    EXPECT_EQ(CClientSocket::GetInstance()->GetState(), 0);
    EXPECT_TRUE(game.WaitForPeerCloses(1));
    // The download was aborted and waited for; nothing more may start.
    EXPECT_EQ(downloader->IsIdle(), 1);
    EXPECT_EQ(downloader->AddDownload(http.url("/held").c_str(), file.c_str(), 0), 0);
    EXPECT_EQ(listener->calls.load(), 0);
    delete listener;
    http.releaseStalls();
    http.stop();
    downloader->Release();
    EXPECT_FALSE(std::filesystem::exists(file));

    // The global state was freed: a new one starts from scratch.
    EXPECT_FLOAT_EQ(CGlobalData::GetInstance()->GetHeightScale(), 1.0f);
}

TEST_F(Shutdown, TheContestListsAreFreedOnlyOnceTheirStoreRegistered) {
    writeAgent("");
    {
        AppDelegate app(&agent);
        app.applicationDidFinishLaunching();
    }  // nothing registered: skipped
    int freed = 0;
    {
        AppDelegate app(&agent);
        app.applicationDidFinishLaunching();
        // The start-up registers the contest's own store; this one stands in for it.
        AppDelegate::SetContestListDestroyer([&] { ++freed; });
        EXPECT_EQ(freed, 0);
    }
    EXPECT_EQ(freed, 1);
}

TEST_F(Shutdown, AConnectionAfterAShutdownGetsAFreshWorker) {
    writeAgent("");
    testsupport::ScriptedGameServer game;
    {
        AppDelegate app(&agent);
        app.applicationDidFinishLaunching();
    }
    ASSERT_EQ(CClientSocket::GetInstance()->GetSocket(), nullptr);
    // A new global state starts the connection again.
    CGlobalData* global = CGlobalData::GetInstance();
    ASSERT_NE(CClientSocket::GetInstance()->GetSocket(), nullptr);
    ASSERT_EQ(global->Connect(game.address(), game.port()), 1);
    EXPECT_TRUE(game.WaitForConnections(1));
    global->CloseSocket(0);
}

} // namespace
