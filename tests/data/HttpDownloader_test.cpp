/*
 * Runs HttpDownloader against a local HTTP server and checks what reaches the disk, the listener
 * and the server. AddDownload queues a URL and a target path; background tasks fetch it, try up to
 * three times, replace the file on success and report once to the listener, 0 for success and -1
 * for failure. The tests therefore wait on the listener or poll IsIdle instead of sleeping.
 * Handlers on the server hold or stall requests to fix the moment at which a release, a cancel or
 * a limit takes effect. The fixture owns the downloader and releases it before it stops the
 * server.
 */
#include "data/download/HttpDownloader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/base/CCLog.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

using testsupport::HttpReply;
using testsupport::HttpTestServer;
using testsupport::TempDir;

namespace {

// Upper bound for waits on background work; never reached unless something hangs.
const auto kPatience = std::chrono::seconds(20);

// Keeps the thread id besides the arguments, so a test can tell that the report came from another
// thread than its own.
struct Report {
    std::string url;
    std::string path;
    int result;
    std::thread::id thread;
};

class RecordingListener : public IDownloadCB {
public:
    std::function<void(const Report&)> onReport;  // runs on the task thread, before recording

    void OnDownloadFinished(const char* url, const char* path, int result) override {
        Report r{url, path, result, std::this_thread::get_id()};
        // Called without the lock, so a hook may block or queue downloads while the test still
        // reads reports(). As recording comes after it, waitFor returning means the hook has
        // finished for the reports counted.
        if (onReport) onReport(r);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reports.push_back(r);
        m_cv.notify_all();
    }

    bool waitFor(size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The condition is tested before sleeping, so a report that arrived before the call is not
        // missed. False means the time ran out.
        return m_cv.wait_for(lock, kPatience, [&] { return m_reports.size() >= count; });
    }

    // Returns a copy made under the lock, since tasks may add reports while the test looks at the
    // list.
    std::vector<Report> reports() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Report> m_reports;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Polls a condition that background threads make true (bounded; no fixed sleeps).
bool eventually(const std::function<bool()>& condition) {
    return testsupport::WaitUntil(condition, kPatience);
}

class HttpDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Log lines may come from background threads while a test reads them, hence the mutex here
        // and in log().
        cocos2d::CCSetLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_logMutex);
            m_log.push_back(line);
        });
        ASSERT_TRUE(server.start());
        downloader = new HttpDownloader;
        downloader->SetListener(&listener);
        // Short limits let a stalled transfer fail after about a second. Tests that hold requests
        // on purpose put the default limits back.
        HttpDownloadLimits limits;
        limits.connectSeconds = 2;
        limits.lowSpeedSeconds = 1;
        downloader->SetLimits(limits);
    }

    // The order matters: the downloader goes first, so no task can still use the server, the
    // listener or the log sink. The sink is removed last, because it captures this fixture. Tests
    // that release the downloader themselves set the pointer to null, which prevents a second
    // release here.
    void TearDown() override {
        if (downloader != nullptr) downloader->Release();
        server.stop();
        cocos2d::CCSetLogSink(nullptr);
    }

    // True means that the download was accepted and queued, not that it succeeded. The two c_str()
    // pointers are valid only until this statement ends.
    bool add(const std::string& urlPath, const std::string& file) {
        return downloader->AddDownload(server.url(urlPath).c_str(), dir.file(file).c_str(), 0) == 1;
    }

    std::vector<std::string> log() {
        std::lock_guard<std::mutex> lock(m_logMutex);
        return m_log;
    }

    TempDir dir;
    HttpTestServer server;
    RecordingListener listener;
    HttpDownloader* downloader = nullptr;

private:
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

TEST_F(HttpDownloaderTest, GoodDownloadReplacesTheFileAndReportsOnTheTaskThread) {
    server.setReply("/version.xml", HttpReply::ok("<versions/>"));
    // With an older file in place, the check below shows that it is replaced and not appended to.
    writeFile(dir.file("version.xml"), "old");

    ASSERT_TRUE(add("/version.xml", "version.xml"));
    ASSERT_TRUE(listener.waitFor(1));

    auto reports = listener.reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].result, 0);
    EXPECT_EQ(reports[0].url, server.url("/version.xml"));
    EXPECT_EQ(reports[0].path, dir.file("version.xml"));
    EXPECT_NE(reports[0].thread, std::this_thread::get_id());
    EXPECT_EQ(readFile(dir.file("version.xml")), "<versions/>");
    EXPECT_FALSE(exists(dir.file("version.xml.tmp")));
    // Polled and not checked at once, because the report is sent while the task still counts as
    // busy.
    EXPECT_TRUE(eventually([&] { return downloader->IsIdle() == 1; }));
    EXPECT_EQ(server.requestCount("/version.xml"), 1);

    auto lines = log();
    // The log line is compared as a whole, with its prefix and the newline at its end. It is
    // searched for in the list, since other lines may be logged as well.
    std::string start = "Cocos2d: Start download _____ path: " + dir.file("version.xml") +
                        " ____ url: " + server.url("/version.xml") + "\n";
    EXPECT_NE(std::find(lines.begin(), lines.end(), start), lines.end());
}

TEST_F(HttpDownloaderTest, LibcurlWritesNothingToTheTerminal) {
    server.setReply("/a.xml", HttpReply::ok(std::string(200000, 'a')));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(add("/a.xml", "a.xml"));
    // The result is kept and asserted only after the capture has been closed; an assertion here
    // would leave the test with stderr still captured.
    bool reported = listener.waitFor(1);
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(reported);
    EXPECT_EQ(listener.reports()[0].result, 0);
    EXPECT_EQ(err, "");
}

// Failure must be invisible on disk: the old content stays and no .tmp file is left behind. The
// redirect case counts requests to the first path only, so 3 there means that each attempt starts
// again from the original URL.
TEST_F(HttpDownloaderTest, ErrorAnswerKeepsTheOldFileAfterThreeAttempts) {
    struct Case {
        const char* name;
        HttpReply reply;
    };
    std::vector<Case> cases = {
        {"404 with a body", HttpReply::withStatus(404, "<html>gone</html>")},
        {"500", HttpReply::withStatus(500, "oops")},
        {"redirect to a missing page", HttpReply::redirect("/missing")},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        std::string path = "/t" + std::to_string(i) + ".xml";
        std::string file = "t" + std::to_string(i) + ".xml";
        server.setReply(path, cases[i].reply);
        writeFile(dir.file(file), "old");

        ASSERT_TRUE(add(path, file));
        // The listener keeps its reports across the cases, so case i waits for i + 1 of them and
        // reads the one at index i.
        ASSERT_TRUE(listener.waitFor(i + 1));
        EXPECT_EQ(listener.reports()[i].result, -1);
        EXPECT_EQ(readFile(dir.file(file)), "old");
        EXPECT_FALSE(exists(dir.file(file + ".tmp")));
        EXPECT_EQ(server.requestCount(path), 3);
    }
    EXPECT_TRUE(eventually([&] { return downloader->IsIdle() == 1; }));
    EXPECT_EQ(listener.reports().size(), cases.size());
}

TEST_F(HttpDownloaderTest, FailedAttemptsAreRetriedUntilOneSucceeds) {
    // The replies are used in order: the 503 fails the first attempt and the second gets the file,
    // so two requests are made and the third attempt is not needed.
    server.setReplies("/b.xml", {HttpReply::withStatus(503, "busy"), HttpReply::ok("fresh")});
    ASSERT_TRUE(add("/b.xml", "b.xml"));
    ASSERT_TRUE(listener.waitFor(1));
    EXPECT_EQ(listener.reports()[0].result, 0);
    EXPECT_EQ(readFile(dir.file("b.xml")), "fresh");
    EXPECT_EQ(server.requestCount("/b.xml"), 2);
}

TEST_F(HttpDownloaderTest, RedirectIsFollowed) {
    server.setReply("/old/c.xml", HttpReply::redirect("/new/c.xml"));
    server.setReply("/new/c.xml", HttpReply::ok("moved"));
    ASSERT_TRUE(add("/old/c.xml", "c.xml"));
    ASSERT_TRUE(listener.waitFor(1));
    EXPECT_EQ(listener.reports()[0].result, 0);
    // The listener gets the URL that was asked for, not the one the redirect led to.
    EXPECT_EQ(listener.reports()[0].url, server.url("/old/c.xml"));
    EXPECT_EQ(readFile(dir.file("c.xml")), "moved");
}

TEST_F(HttpDownloaderTest, RefusedAndMalformedUrls) {
    // Five characters are too short for a URL. An empty path and a null URL are refused as well,
    // and a refusal is told by the return value alone, without a report.
    EXPECT_EQ(downloader->AddDownload("http:", dir.file("x").c_str(), 0), 0);
    EXPECT_EQ(downloader->AddDownload(server.url("/x").c_str(), "", 0), 0);
    EXPECT_EQ(downloader->AddDownload(nullptr, dir.file("x").c_str(), 0), 0);
    EXPECT_EQ(downloader->IsIdle(), 1);  // nothing was queued

    // Six characters are accepted; libcurl rejects them on every attempt.
    ASSERT_EQ(downloader->AddDownload("http:/", dir.file("x").c_str(), 0), 1);
    ASSERT_TRUE(listener.waitFor(1));
    EXPECT_EQ(listener.reports()[0].result, -1);
    EXPECT_FALSE(exists(dir.file("x")));
    EXPECT_FALSE(exists(dir.file("x.tmp")));
    EXPECT_TRUE(eventually([&] { return downloader->IsIdle() == 1; }));
    EXPECT_EQ(listener.reports().size(), 1u);
}

TEST_F(HttpDownloaderTest, SevenAtOnceRunAtMostFiveAndAreEachReportedOnce) {
    // Long limits: the held requests must not time out.
    downloader->SetLimits(HttpDownloadLimits());
    std::mutex gateMutex;
    std::condition_variable gateCv;
    bool open = false;
    for (int i = 0; i < 7; ++i) {
        std::string name = "/f" + std::to_string(i) + ".xml";
        // The name is captured by value because it ends with this loop pass, while the handler
        // runs later. The gate variables are captured by reference and shared by all seven
        // handlers.
        server.setHandler(name, [&, name](const testsupport::HttpRecordedRequest&) {
            std::unique_lock<std::mutex> lock(gateMutex);
            gateCv.wait(lock, [&] { return open; });
            return HttpReply::ok("body of " + name);
        });
    }
    for (int i = 0; i < 7; ++i) {
        std::string name = "f" + std::to_string(i) + ".xml";
        ASSERT_TRUE(add("/" + name, name));
    }
    // Five held requests mean that all the slots are taken. The total of 5 checked below shows
    // that the other two have not even been sent.
    ASSERT_TRUE(eventually([&] { return server.inFlight() == 5; }));
    EXPECT_EQ(downloader->IsIdle(), 0);
    EXPECT_EQ(server.totalRequests(), 5);
    {
        std::lock_guard<std::mutex> lock(gateMutex);
        // Set under the mutex, so a handler that has just found the gate closed can't miss the
        // wake-up before it starts waiting.
        open = true;
    }
    gateCv.notify_all();

    ASSERT_TRUE(listener.waitFor(7));
    EXPECT_TRUE(eventually([&] { return downloader->IsIdle() == 1; }));
    // The highest number seen over the whole test, so it also covers the moment when the last two
    // took over free slots.
    EXPECT_EQ(server.maxInFlight(), 5);
    auto reports = listener.reports();
    ASSERT_EQ(reports.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        std::string name = "f" + std::to_string(i) + ".xml";
        int seen = 0;
        // Reports may come in any order, so they are matched by path.
        for (const auto& r : reports) seen += r.path == dir.file(name) ? 1 : 0;
        EXPECT_EQ(seen, 1) << name;
        EXPECT_EQ(readFile(dir.file(name)), "body of /" + name);
    }
}

TEST_F(HttpDownloaderTest, StalledServerIsAFailedAttemptWithinTheLimit) {
    // The stall comes first: the later attempts (quick failures) only happen once it has ended.
    HttpReply silent;
    // 60 seconds is far above both the one-second limit and the 20 seconds the test waits, so only
    // the limit can end this attempt in time.
    silent.delayMs = 60000;  // no answer at all (the server's stop cuts it short)
    struct Case {
        const char* name;
        HttpReply stall;
    };
    std::vector<Case> cases = {
        {"stalls in the body", HttpReply::stalled("0123456789", 0)},
        {"never answers", silent},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        std::string file = "slow" + std::to_string(i) + ".xml";
        // One stall and two quick 404s make up the three attempts, which keeps the waiting to a
        // single limit per case.
        server.setReplies("/" + file, {cases[i].stall, HttpReply::withStatus(404, "no"),
                                       HttpReply::withStatus(404, "no")});
        writeFile(dir.file(file), "old");
        ASSERT_TRUE(add("/" + file, file));
        ASSERT_TRUE(listener.waitFor(i + 1));
        EXPECT_EQ(listener.reports()[i].result, -1);
        EXPECT_EQ(server.requestCount("/" + file), 3);
        EXPECT_EQ(readFile(dir.file(file)), "old");
        EXPECT_FALSE(exists(dir.file(file + ".tmp")));
    }
}

// IsIdle must not turn 1 between the end of the first file and the queueing of its followers, or a
// caller would take the whole update for finished. Several rounds with many small files give that
// gap many chances to show.
TEST_F(HttpDownloaderTest, NeverIdleWhileADownloadIsUnreported) {
    // The first file's listener queues more, as the resource update does with its version list.
    const int kRounds = 4;
    const int kFollowers = 40;
    for (int i = 0; i <= kFollowers; ++i) {
        server.setReply("/s" + std::to_string(i), HttpReply::ok(std::to_string(i)));
    }
    std::atomic<int> queued{0};
    std::atomic<int> reported{0};
    listener.onReport = [&](const Report& r) {
        // Compares the last three characters, so "/s0" matches but a path ending in "/s10" does
        // not. Only the first file queues followers.
        if (r.path.size() >= 3 && r.path.compare(r.path.size() - 3, 3, "/s0") == 0) {
            for (int i = 1; i <= kFollowers; ++i) {
                std::string name = "s" + std::to_string(i);
                ASSERT_EQ(downloader->AddDownload(server.url("/" + name).c_str(),
                                                  dir.file(name).c_str(), 0), 1);
                ++queued;
            }
        }
        // Counted after the followers are queued, so reported can't catch up with queued while the
        // hook is still adding.
        ++reported;
    };
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // Resetting is possible here because the previous round ended idle, with no hook left to
        // change the counters.
        queued = 0;
        reported = 0;
        ++queued;
        ASSERT_TRUE(add("/s0", "s0"));
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        // Polls without a sleep, so that even a brief false idle is likely to be caught. The
        // deadline keeps a hang from looping forever.
        while (downloader->IsIdle() == 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        }
        // The first file and its 40 followers make 41, and at the first idle answer all of them
        // must have been reported.
        EXPECT_EQ(queued.load(), kFollowers + 1);
        EXPECT_EQ(reported.load(), queued.load());
    }
    for (const auto& r : listener.reports()) EXPECT_EQ(r.result, 0) << r.path;
}

TEST_F(HttpDownloaderTest, StopEndsTheQueueThreadAndTheNextDownloadRestartsIt) {
    server.setReply("/d1", HttpReply::ok("one"));
    server.setReply("/d2", HttpReply::ok("two"));
    EXPECT_FALSE(downloader->IsRunning());
    ASSERT_TRUE(add("/d1", "d1"));
    // Adding a download starts the queue thread by itself, so no call to Start is needed, neither
    // the first time nor after a Stop.
    EXPECT_TRUE(downloader->IsRunning());
    ASSERT_TRUE(listener.waitFor(1));
    ASSERT_TRUE(eventually([&] { return downloader->IsIdle() == 1; }));

    downloader->Stop();
    EXPECT_FALSE(downloader->IsRunning());

    ASSERT_TRUE(add("/d2", "d2"));
    EXPECT_TRUE(downloader->IsRunning());
    ASSERT_TRUE(listener.waitFor(2));
    EXPECT_EQ(readFile(dir.file("d2")), "two");
    downloader->Stop();
}

TEST_F(HttpDownloaderTest, ReleaseAbortsRunningDownloadsSilently) {
    downloader->SetLimits(HttpDownloadLimits());  // only the release may end these transfers
    // All seven downloads use this one path, so its request count below is the sum over all of
    // them.
    server.setReply("/held", HttpReply::stalled("0123456789", 2));
    for (int i = 0; i < 7; ++i) {
        std::string name = "held" + std::to_string(i);
        writeFile(dir.file(name), "old");
        ASSERT_EQ(downloader->AddDownload(server.url("/held").c_str(), dir.file(name).c_str(), 0),
                  1);
    }
    // Waiting for five makes sure that the release hits running transfers, with two more still in
    // the queue.
    ASSERT_TRUE(eventually([&] { return server.inFlight() == 5; }));

    downloader->Release();
    // Tells TearDown that there is nothing left to release.
    downloader = nullptr;

    // Every task has finished touching the files and the listener by now.
    for (int i = 0; i < 7; ++i) {
        std::string name = "held" + std::to_string(i);
        EXPECT_EQ(readFile(dir.file(name)), "old");
        EXPECT_FALSE(exists(dir.file(name + ".tmp")));
    }
    EXPECT_TRUE(listener.reports().empty());
    // One request for each of the five that were running; the two queued ones were dropped without
    // being sent.
    EXPECT_EQ(server.requestCount("/held"), 5);  // no retries after the release
}

TEST_F(HttpDownloaderTest, ListenerRunningDuringReleaseCannotQueueMore) {
    // The listener is still busy with the version list when the downloader is released: what it
    // queues then would start a queue thread on an object about to be freed.
    server.setReply("/v", HttpReply::ok("list"));
    server.setReply("/next", HttpReply::ok("next"));
    std::atomic<bool> entered{false};
    // Starts at -1, so a hook that never got to AddDownload can't be mistaken for a refusal, which
    // gives 0.
    std::atomic<int> addResult{-1};
    listener.onReport = [&](const Report&) {
        entered = true;
        // Holds the hook until the release has begun, so that the AddDownload after it comes
        // during the release and not before.
        eventually([&] { return downloader->IsCancelled(); });
        addResult = downloader->AddDownload(server.url("/next").c_str(), dir.file("next").c_str(), 0);
    };
    ASSERT_TRUE(add("/v", "v"));
    // The release must wait for this: if it came earlier, it could abort the transfer and the hook
    // would never run.
    ASSERT_TRUE(eventually([&] { return entered.load(); }));

    downloader->Release();  // returns once the listener has
    downloader = nullptr;

    EXPECT_EQ(addResult.load(), 0);
    EXPECT_EQ(server.requestCount("/next"), 0);
    EXPECT_FALSE(exists(dir.file("next")));
}

} // namespace

TEST_F(HttpDownloaderTest, CancelAllStopsEveryLiveDownloaderAndLeavesThemToTheirOwners) {
    downloader->SetLimits(HttpDownloadLimits());  // only the cancel may end these transfers
    server.setReply("/held", HttpReply::stalled("0123456789", 2));
    // A second downloader with its own queue but the same listener, so an empty report list speaks
    // for both.
    HttpDownloader* second = new HttpDownloader;
    second->SetListener(&listener);
    writeFile(dir.file("a"), "old");
    writeFile(dir.file("b"), "old");
    ASSERT_TRUE(add("/held", "a"));
    ASSERT_EQ(second->AddDownload(server.url("/held").c_str(), dir.file("b").c_str(), 0), 1);
    // Both transfers must be running before the cancel, one in each downloader.
    ASSERT_TRUE(eventually([&] { return server.inFlight() == 2; }));

    HttpDownloader::CancelAll();

    // Both transfers were aborted and waited for: nothing reported, no file touched.
    EXPECT_EQ(downloader->IsIdle(), 1);
    EXPECT_EQ(second->IsIdle(), 1);
    EXPECT_TRUE(listener.reports().empty());
    EXPECT_EQ(readFile(dir.file("a")), "old");
    EXPECT_EQ(readFile(dir.file("b")), "old");
    EXPECT_FALSE(add("/held", "a"));  // refused from now on
    second->Release();                // the owners still release them
    // The second downloader is freed by now, so this call must no longer reach it, while the
    // fixture's own one is cancelled again without harm and stays for TearDown to release.
    HttpDownloader::CancelAll();      // with one freed, the other is left alone
    // One request from each downloader: no retry after the cancel, and nothing sent for the
    // refused download.
    EXPECT_EQ(server.requestCount("/held"), 2);
}
