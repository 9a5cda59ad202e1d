/*
 * Sends player statistics through the ICountPlayerNumber singleton to an HTTP test server and
 * compares the recorded requests field by field and in order. The fixture points the build
 * settings at that server and registers a known identity, so an expected body is a fixed head plus
 * the fields of one event or action. Answers are handed out only while engine frames run, so
 * waiting for requests also steps the engine. Calls made on another thread stay in the main-thread
 * queue until a frame takes them out. The event and action numbers are checked separately, without
 * engine or server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/identity/ClientIdentity.h"
#include "data/settings/BuildSettings.h"
#include "data/stats/CHttpPack.h"
#include "data/stats/CountPlayerNumberImpl.h"
#include "data/stats/MainThreadQueue.h"
#include "data/stats/StatsCodes.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/WaitUntil.h"

using testsupport::HttpRecordedRequest;
using testsupport::HttpReply;
using testsupport::HttpTestServer;

namespace {

// Upper limit for one wait in Arrived. A test whose requests are missing spends this long before
// its check on the count fails.
const auto kPatience = std::chrono::seconds(20);

// Engine and server are new for each test, but the build settings, the identity source and the
// stats singleton belong to the process. What SetUp changes there has to be undone in TearDown, or
// it would reach the next test.
class StatsTest : public ::testing::Test {
protected:
    // The server has to be running before its address goes into the settings, and both have to be
    // in place before the first report. An ASSERT that fails here keeps the test body from
    // running.
    void SetUp() override {
        engine.director();  // the main thread is the one that made the director, as in the program
        ASSERT_TRUE(server.start());
        server.setReply("/sendUXW.html", HttpReply::ok("ok"));
        server.setReply("/tj.php", HttpReply::ok("ok"));
        // The report addresses are derived from this base, which is why the replies above are set
        // for /sendUXW.html and /tj.php. The key must be five digits or SetBuildSettings refuses
        // the settings; it comes back as tjkey in the event bodies.
        BuildSettings settings = BuildSettingsForBase(server.url("/"));
        settings.statsKey = "24680";
        ASSERT_TRUE(SetBuildSettings(settings));
        SetIdentity("A1B2C3", 7, 42);
    }
    void TearDown() override {
        SetClientIdentitySource(nullptr);
        ResetBuildSettings();
    }

    // The lambda captures by copy, because it is called after this method has returned and the
    // device reference may be gone by then.
    void SetIdentity(const std::string& device, int32_t agent, int32_t user) {
        SetClientIdentitySource([=] {
            ClientIdentity who;
            who.deviceId = device;
            who.agentId = agent;
            who.userId = user;
            return who;
        });
    }

    // Waits (bounded) for count requests in all; frames run meanwhile so that the HTTP client hands
    // its answers out.
    std::vector<HttpRecordedRequest> Arrived(size_t count) {
        // The result of the wait is not used: on a timeout the caller gets whatever has arrived.
        // Callers therefore assert the size before they index into the vector.
        testsupport::WaitUntil([&] { return server.requests().size() >= count; }, kPatience,
                               [&] { engine.step(0.0f); });
        return server.requests();
    }

    // Members are destroyed in reverse order, so the server goes away before the engine does.
    testsupport::EngineHarness engine;
    HttpTestServer server;
    ICountPlayerNumber* stats = CountPlayerNumberImpl::GetInstance();
};

// The values are those of SetUp: key 24680, device A1B2C3, agent 7, user 42. Events carry the key
// and call the device "uuid"; actions carry no key and call it "sn". A test that changes the
// identity has to spell out its whole body instead of using these heads.
const std::string kEventHead = "tjkey=24680&uuid=A1B2C3&gameid=1003&agentid=7&clienttype=1&userid=42&";
const std::string kActionHead = "sn=A1B2C3&gameid=1003&agentid=7&os=1&userid=42&";

// Each row pairs one call with the path and the exact body it must produce. A report without a
// parameter still sends param=0, so ReportEvent(STATS_LOGIN_OK) ends in "cmdtype=4&param=0".
TEST_F(StatsTest, EachReportArrivesWithEveryFieldInOrder) {
    struct Case {
        std::function<void(ICountPlayerNumber&)> report;
        std::string path;
        std::string body;
    };
    const std::vector<Case> cases = {
        {[](ICountPlayerNumber& s) { s.ReportEvent(STATS_LOGIN_OK); }, "/sendUXW.html", kEventHead + "cmdtype=4&param=0"},
        {[](ICountPlayerNumber& s) { s.ReportEventInt(STATS_ITEM_USED, 11); }, "/sendUXW.html",
         kEventHead + "cmdtype=19&param=11"},
        // Text goes unencoded, blanks, "&" and "=" included.
        {[](ICountPlayerNumber& s) { s.ReportEventText(STATS_ITEM_BOUGHT, "a b&c=d"); }, "/sendUXW.html",
         kEventHead + "cmdtype=20&param=a b&c=d"},
        {[](ICountPlayerNumber& s) { s.ReportAction(1, 2); }, "/tj.php", kActionHead + "act=1&val=2&param=0"},
        {[](ICountPlayerNumber& s) { s.ReportActionInt(1, 2, -5); }, "/tj.php", kActionHead + "act=1&val=2&param=-5"},
        {[](ICountPlayerNumber& s) { s.ReportActionText(3, 4, "x y"); }, "/tj.php", kActionHead + "act=3&val=4&param=x y"},
        // A null text is sent as an empty parameter.
        {[](ICountPlayerNumber& s) { s.ReportEventText(8, nullptr); }, "/sendUXW.html", kEventHead + "cmdtype=8&param="},
    };
    // Everything is sent before the first wait, so comparing got[i] with cases[i] also checks that
    // the requests arrive in the order of the calls, across both paths.
    for (const Case& c : cases) c.report(*stats);
    std::vector<HttpRecordedRequest> got = Arrived(cases.size());
    ASSERT_EQ(cases.size(), got.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ("POST", got[i].method) << i;
        EXPECT_EQ(cases[i].path, got[i].path) << i;
        EXPECT_EQ(cases[i].body, got[i].body) << i;
    }
}

// The second code is negative and must keep its sign in the text: cmdtype=-2. The action comes
// last although it goes to a different path than the two events.
TEST_F(StatsTest, LoadingSceneSequenceArrivesInOrder) {
    stats->ReportEvent(STATS_LOADING_ENTERED);
    stats->ReportEvent(STATS_LOADING_ENTERED_2);
    stats->ReportAction(kStatsActLifecycle, kStatsValLoadingEntered);
    std::vector<HttpRecordedRequest> got = Arrived(3);
    ASSERT_EQ(3u, got.size());
    EXPECT_EQ(kEventHead + "cmdtype=1&param=0", got[0].body);
    EXPECT_EQ(kEventHead + "cmdtype=-2&param=0", got[1].body);
    EXPECT_EQ(kActionHead + "act=1&val=1&param=0", got[2].body);
}

// The source is removed right after the first report and before any frame runs, yet that report
// still carries DEV. On the main thread the identity is thus read during the call, not when the
// request goes out. Without a source, text ids are empty and numeric ids are 0.
TEST_F(StatsTest, BeforeLoginTheUserIdIsZeroAndWithoutASourceEveryIdIsEmpty) {
    SetIdentity("DEV", 1, 0);
    stats->ReportEvent(STATS_LOGIN_FAILED);
    SetClientIdentitySource(nullptr);
    stats->ReportAction(1, 2);
    std::vector<HttpRecordedRequest> got = Arrived(2);
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ("tjkey=24680&uuid=DEV&gameid=1003&agentid=1&clienttype=1&userid=0&cmdtype=5&param=0", got[0].body);
    EXPECT_EQ("sn=&gameid=1003&agentid=0&os=1&userid=0&act=1&val=2&param=0", got[1].body);
}

TEST_F(StatsTest, AReportFromAnotherThreadIsBuiltAndPostedOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // The counter is atomic because a source called on the wrong thread would change it there. The
    // join below also orders such a write before the checks.
    std::atomic<int> reads{0};
    std::thread::id readOn;
    // This source refers to locals of the test, so it must not be called after the body has
    // returned; TearDown removes it.
    SetClientIdentitySource([&] {
        ++reads;
        readOn = std::this_thread::get_id();
        ClientIdentity who;
        who.deviceId = "DL";
        who.agentId = 3;
        who.userId = 9;
        return who;
    });

    std::thread download([this] { stats->ReportEvent(STATS_FIRST_DOWNLOAD); });
    download.join();
    // Nothing read of the identity (nor posted) on the download thread: the report waits whole.
    EXPECT_EQ(0, reads.load());
    // The one waiting item is the report itself. With no frame run since the join, the server
    // cannot have seen it yet.
    EXPECT_EQ(1, PendingMainThreadWork());
    EXPECT_EQ(0, server.totalRequests());

    // A single frame empties the queue. The identity is read exactly once, and on the main thread,
    // which the changed ids DL, 3 and 9 in the body confirm.
    engine.step(0.0f);
    EXPECT_EQ(0, PendingMainThreadWork());
    EXPECT_EQ(1, reads.load());
    EXPECT_EQ(mainThread, readOn);

    std::vector<HttpRecordedRequest> got = Arrived(1);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("/sendUXW.html", got[0].path);
    EXPECT_EQ("tjkey=24680&uuid=DL&gameid=1003&agentid=3&clienttype=1&userid=9&cmdtype=2&param=0", got[0].body);
}

// Goes below the report layer: the text is posted as given, with no head and no identity. The
// queue must hold it just as it holds a whole report.
TEST_F(StatsTest, APostFromAnotherThreadIsHandedToTheMainThread) {
    std::thread other([this] { CHttpPack::GetInstance()->Post(server.url("/tj.php"), "raw body"); });
    other.join();
    EXPECT_EQ(1, PendingMainThreadWork());
    std::vector<HttpRecordedRequest> got = Arrived(1);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("raw body", got[0].body);
}

// Only the event path answers with status 500. The action that follows must still arrive complete,
// and the count of two shows that the failed event is not sent a second time before it.
TEST_F(StatsTest, AFailedPostChangesNothing) {
    server.setReply("/sendUXW.html", HttpReply::withStatus(500));
    stats->ReportEvent(STATS_APP_EXIT);
    stats->ReportAction(1, 2);
    std::vector<HttpRecordedRequest> got = Arrived(2);
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(kActionHead + "act=1&val=2&param=0", got[1].body);
}

// These numbers go out as cmdtype, act and val, so a constant that is moved or renumbered would
// change what the receiver counts. The expected values are written as literals for that reason and
// must not be derived from the constants.
TEST(StatsCodesTest, EventCodesAreTheServicesNumbers) {
    const std::pair<int32_t, int32_t> codes[] = {
        {STATS_LOADING_ENTERED, 1}, {STATS_LOADING_ENTERED_2, -2}, {STATS_FIRST_DOWNLOAD, 2},
        {STATS_LOGIN_OK, 4}, {STATS_LOGIN_FAILED, 5}, {STATS_APP_EXIT, 6},
        {STATS_HELP_OPENED, 8}, {STATS_SIGN_IN_PRIZE, 9}, {STATS_LOUDSPEAKER, 10},
        {STATS_RECHARGE_OPENED, 13}, {STATS_RANKING_OPENED, 14}, {STATS_SHOP_OPENED, 15},
        {STATS_ITEM_USED, 19}, {STATS_ITEM_BOUGHT, 20}, {STATS_MAIN_MISSIONS_OPENED, 21},
        {STATS_SUB_MISSIONS_OPENED, 22}, {STATS_MAIN_MISSION_SUBMITTED, 23}, {STATS_OTHER_MISSION_SUBMITTED, 24},
        {kStatsActLifecycle, 1}, {kStatsValLoadingEntered, 1}, {kStatsValHallEntered, 2},
    };
    for (const auto& c : codes) EXPECT_EQ(c.second, c.first);
}

} // namespace
