/*
 * Drives the loading scene's table update against a test HTTP server. A test writes local tables,
 * sets the server's replies, starts the scene and runs frames until the login is asked for or the
 * failure dialog opens. It then compares request counts per file, the tables on disk, the open
 * dialogs and the scene's retry count. Replies and download limits have to be in place before the
 * attempt that should meet them, because an attempt fetches version.xml first and then the tables
 * that differ.
 */
#include <gtest/gtest.h>

#include "tests/hall/LoadingFixture.h"

USING_NS_CC;
using namespace loadingtest;
using testsupport::HttpReply;

namespace {

TEST_F(LoadingTest, AllTablesCurrentGoesStraightToLogin) {
    writeLocal("item.xml", table("7"));
    writeLocal("mission.xml", table("3.1"));
    // A comment and loose text stand between the entries, so the list reader has to step over
    // nodes that are not elements and still reach the second table.
    serveVersions("<!-- tables -->" + entry("item", "7") + "text" + entry("mission", "3.1"));
    start();
    ASSERT_TRUE(waitForLogin());
    EXPECT_EQ(loading->GetUpdateState(), CLoadingScene::kStateDone);
    EXPECT_EQ(requests("version.xml"), 1);
    EXPECT_EQ(requests("item.xml"), 0);
    EXPECT_EQ(requests("mission.xml"), 0);
    EXPECT_EQ(agent.logins, 1);
    EXPECT_EQ(agent.analytics, 1);
    ASSERT_NE(loading->GetHallScene(), nullptr);  // prepared a second after the start

    // The channel reports the login: the prepared hall scene replaces the loading scene.
    agent.OnLoginFinished();
    // The director swaps scenes when the next frame begins, so one frame of zero length is needed
    // before the running scene can be read.
    h.step(0);
    ASSERT_NE(h.director()->getRunningScene(), nullptr);
    EXPECT_EQ(h.director()->getRunningScene()->getTag(), kHallTag);
    EXPECT_EQ(CGlobalData::GetInstance()->GetState(), CGlobalData::kStateStarted);
    EXPECT_EQ(CGlobalData::GetInstance()->IsResourceReady(), 1);
    h.step(0.1f, 5);
    EXPECT_EQ(agent.logins, 1);  // once
}

// A table is fetched when its local ver differs from the listed one or cannot be read: item has 1
// against 2, vip does not parse and quickchat has no file. mission (5 and 5) and server (9 and 9)
// match. level has no ver locally and an empty one in the list, which also counts as a match.
TEST_F(LoadingTest, TablesOutOfDateMissingOrDamagedAreFetchedAgain) {
    writeLocal("item.xml", table("1"));         // older version
    writeLocal("mission.xml", table("5"));      // current
    writeLocal("vip.xml", "<table ver=\"2\">"); // does not parse
    writeLocal("level.xml", "<table/>");        // no ver: counts as empty
    // quickchat.xml: missing
    serveVersions(entry("item", "2") + entry("mission", "5") + entry("vip", "2") + entry("quickchat", "1") +
                  entry("level", "") + entry("server", "9"));
    writeLocal("server.xml", table("9"));
    // The served tables carry versions such as new-item, not the listed 2. The login still
    // follows, so a finished download is not held against the list again.
    for (const char* t : {"item", "vip", "quickchat"}) serve(std::string(t) + ".xml", table(std::string("new-") + t));
    start();
    ASSERT_TRUE(waitForLogin());
    EXPECT_EQ(requests("item.xml"), 1);
    EXPECT_EQ(requests("vip.xml"), 1);
    EXPECT_EQ(requests("quickchat.xml"), 1);
    EXPECT_EQ(requests("mission.xml"), 0);
    EXPECT_EQ(requests("level.xml"), 0);
    EXPECT_EQ(requests("server.xml"), 0);
    EXPECT_EQ(local("item.xml"), table("new-item"));
    EXPECT_EQ(local("vip.xml"), table("new-vip"));
    EXPECT_EQ(local("quickchat.xml"), table("new-quickchat"));
    EXPECT_EQ(local("mission.xml"), table("5"));
    EXPECT_TRUE(dialogs().empty());
}

// With a single download the first result is also the last one, so the same result has to both
// store the table and lead on to the login.
TEST_F(LoadingTest, OneTableOutOfDate) {
    writeLocal("item.xml", table("1"));
    serveVersions(entry("item", "2"));
    serve("item.xml", table("2"));
    start();
    ASSERT_TRUE(waitForLogin());
    EXPECT_EQ(local("item.xml"), table("2"));
}

// Each damaged list, failed download or refused name opens the dialog once, with retry number 1,
// and the login is not asked for.
TEST_F(LoadingTest, EachFailureOpensTheDialogOnce) {
    // The first two lists are well-formed XML in which one entry lacks an attribute. In the first,
    // the valid and outdated item entry does not save the list: it is refused as a whole. The last
    // one is a valid list, and the failure comes from the table.
    const std::vector<std::pair<std::string, std::string>> lists = {
        {"child without ver", "<versions>" + entry("item", "2") + "<file name=\"vip\"/></versions>"},
        {"child without name", "<versions><file ver=\"1\"/></versions>"},
        {"invalid XML", "<versions><file name=\"item\" ver=\"2\"></versions>"},
        {"empty file", ""},
        {"a table answers 404", "<versions>" + entry("nosuch", "1") + "</versions>"},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(c.first);
        serve("version.xml", c.second);
        serve("item.xml", table("2"));
        start();
        ASSERT_TRUE(waitForDialog());
        // Ten frames of zero length give late results a chance to arrive without moving the
        // dialog's countdown, so a second dialog would show up here.
        h.step(0.0f, 10);
        EXPECT_EQ(dialogs().size(), 1u);
        EXPECT_EQ(dialogs()[0]->GetRetryNumber(), 1);
        EXPECT_EQ(loading->GetRetryCount(), 1);
        EXPECT_EQ(agent.logins, 0);
        // A prefix test: it picks the two cases whose label begins with "child". An entry without
        // a version must not be taken as a table to fetch.
        if (c.first.rfind("child", 0) == 0) {
            EXPECT_EQ(requests("vip.xml"), 0);
        }
        // The next pass needs a new scene whose retry count starts from zero. The old scene goes
        // when the frame runs, so the pointer to it is dropped right after.
        h.director()->replaceScene(CCScene::create());
        h.step(0);
        loading = nullptr;
    }
}

TEST_F(LoadingTest, VersionFileNotFound) {
    server.setReply(at("version.xml"), HttpReply::withStatus(404));
    start();
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(requests("version.xml"), 3);  // the downloader's three attempts
    EXPECT_EQ(agent.logins, 0);
}

TEST_F(LoadingTest, AStalledServerTimesOut) {
    HttpDownloadLimits quick;
    quick.connectSeconds = 2;
    quick.lowSpeedSeconds = 1;
    // Set ahead of start() so that the transfers of this scene run under the short limits and the
    // test does not sit through the normal ones.
    CLoadingScene::SetDownloadLimits(quick);
    serveVersions(entry("item", "2"));
    server.setReply(at("item.xml"), HttpReply::stalled(table("2"), 0));
    start();
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(dialogs().size(), 1u);
    // The fixture answers "(none)" for a file that does not exist: the broken transfer left
    // nothing under the table's name.
    EXPECT_EQ(local("item.xml"), "(none)");
    server.releaseStalls();
}

TEST_F(LoadingTest, TheLastTableFailingAfterTheOthersFinishedIsAFailure) {
    std::string list;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "t" + std::to_string(i);
        list += entry(name, "1");
        serve(name + ".xml", table("1"));
    }
    list += entry("late", "1");
    serveVersions(list);
    HttpReply late = HttpReply::withStatus(500);
    late.delayMs = 150;  // the others have long finished when this one fails
    server.setReply(at("late.xml"), late);
    start();
    // Waits for either outcome, so a wrong login ends the wait at once and is reported by the
    // check below instead of as a timeout.
    ASSERT_TRUE(waitFor([&] { return !dialogs().empty() || agent.logins > 0; }));
    h.step(0.0f, 10);
    EXPECT_EQ(agent.logins, 0);
    EXPECT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(requests("late.xml"), 3);
}

TEST_F(LoadingTest, ResultsOfAFailedAttemptAreIgnoredAndTheRetryStartsAfresh) {
    serveVersions(entry("bad", "1") + entry("slow", "1"));
    // The 404 comes without delay while each answer for slow takes 100 ms, so bad fails first and
    // opens the dialog while slow is still in its own attempts.
    server.setReply(at("bad.xml"), HttpReply::withStatus(404));
    HttpReply slow = HttpReply::withStatus(500);
    slow.delayMs = 100;
    server.setReply(at("slow.xml"), slow);
    start();
    ASSERT_TRUE(waitForDialog());
    // The slow table fails later in the same attempt: no second dialog.
    ASSERT_TRUE(waitFor([&] { return loading->GetIgnoredResults() == 1; }));
    h.step(0.0f, 10);
    EXPECT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(loading->GetRetryCount(), 1);

    // The next attempt: the slow table hangs, and the retry in progress is released by another.
    server.setReply(at("bad.xml"), HttpReply::ok(table("1")));
    server.setReply(at("slow.xml"), HttpReply::stalled(table("1"), 2));
    // Starts the second attempt with the replies set just above; the dialog has to be gone as soon
    // as the call returns.
    dialogs()[0]->OnRetry();
    EXPECT_TRUE(dialogs().empty());
    // The first attempt used up three requests for slow, so the fourth belongs to the new attempt
    // and shows that its transfer is under way before it is cut off.
    ASSERT_TRUE(waitFor([&] { return requests("slow.xml") >= 4; }));
    loading->RetryUpdate(nullptr, nullptr);  // returns although the old transfer still hangs
    server.setReply(at("slow.xml"), HttpReply::ok(table("1")));
    server.releaseStalls();
    ASSERT_TRUE(waitForLogin());
    // Still 1 after two restarts: a failure raises the count, while starting a retry does not.
    EXPECT_EQ(loading->GetRetryCount(), 1);
    EXPECT_EQ(local("slow.xml"), table("1"));
}

TEST_F(LoadingTest, ThreeAutomaticRetriesThenOnlyQuit) {
    server.setReply(at("version.xml"), HttpReply::withStatus(404));
    start();
    for (int retry = 1; retry <= 4; ++retry) {
        SCOPED_TRACE(retry);
        ASSERT_TRUE(waitForDialog());
        ASSERT_EQ(dialogs().size(), 1u);
        CNetFailureDlg* dialog = dialogs()[0];
        EXPECT_EQ(dialog->GetRetryNumber(), retry);
        EXPECT_EQ(dialog->IsQuitOnly(), retry == 4);
        if (retry == 4) break;
        // 14.5 seconds stay short of the 15 second limit, and the next 0.6 bring the total to
        // 15.1, just past it.
        h.advance(14.5f, 0.5f);
        EXPECT_EQ(dialogs().size(), 1u);  // still counting
        h.advance(0.6f, 0.5f);            // 15 seconds: it retries by itself
        EXPECT_TRUE(dialogs().empty());
    }
    // Four attempts of three requests each: the first one and the three automatic retries.
    EXPECT_EQ(requests("version.xml"), 12);
    // The quit-only dialog waits: no more attempts, whatever the time.
    h.advance(30.0f, 0.5f);
    EXPECT_EQ(requests("version.xml"), 12);
    EXPECT_EQ(dialogs().size(), 1u);

    // The first download result of the process is counted once, not once per attempt.
    ASSERT_TRUE(waitFor([&] { return eventsSent(2) >= 1; }));
    h.step(0.0f, 20);
    EXPECT_EQ(eventsSent(2), 1);
    EXPECT_EQ(eventsSent(1), 1);
    EXPECT_EQ(eventsSent(-2), 1);
}

TEST_F(LoadingTest, UnsafeTableNamesAreRefused) {
    const std::vector<std::string> names = {"", "..", "../escape", "sub/item", "sub\\item", "a.b", "it em",
                                            "\xe5\x90\x8d", "%2e%2e"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The valid entry comes first, so a refusal must also hold when a good table has already
        // been read from the list.
        serveVersions(entry("item", "2") + entry(name, "1"));
        serve("item.xml", table("2"));
        start();
        ASSERT_TRUE(waitForDialog());
        EXPECT_EQ(agent.logins, 0);
        h.director()->replaceScene(CCScene::create());
        h.step(0);
    }
    // Subtracts the requests that may occur, for the list, for item and for two other paths. A
    // remainder of zero means that no refused name reached the server under whatever path it would
    // have produced.
    EXPECT_EQ(server.totalRequests() - requests("version.xml") - requests("item.xml") -
                  server.requestCount("/sendUXW.html") - server.requestCount("/tj.php"),
              0);
}

// Checks the rule by itself, without a scene. The accepted names use ASCII letters, digits,
// underscore and hyphen, and one character is enough. A dot is refused wherever it stands, which
// covers ".." as well as "a.b".
TEST(LoadingNames, SafeTableNames) {
    for (const char* ok : {"item", "Quick_Chat-2", "x", "0"}) EXPECT_TRUE(CLoadingScene::IsSafeTableName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a.b", "a b", "a\tb", "\xe5\x90\x8d"}) {
        EXPECT_FALSE(CLoadingScene::IsSafeTableName(bad)) << bad;
    }
}

} // namespace
