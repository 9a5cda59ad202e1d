// The local server's free-gold answers by its settings and the notice it serves.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "core/records/FreeGoldResult.h"
#include "localserver/GameServer.h"
#include "localserver/HttpService.h"
#include "localserver/testclient/ScriptedPlayer.h"
#include "tests/support/LocalServerFixture.h"

using namespace localserver;

namespace {

// Returns the raw answer, status line, headers and body in one string, so the tests search it for
// pieces instead of comparing it whole. A failed connect gives an empty string, in which the
// callers' searches find nothing, so they fail without crashing.
std::string Get(uint16_t port, const std::string& path) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        close(fd);
        return "";
    }
    const std::string request = "GET " + path + " HTTP/1.0\r\n\r\n";
    send(fd, request.data(), request.size(), 0);
    std::string answer;
    char buffer[4096];
    // Reads until the server closes its side: recv gives 0 on an orderly close and -1 on an error,
    // and both end the loop. The buffer carries no terminating zero, so the length goes with each
    // append.
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<size_t>(n));
    close(fd);
    return answer;
}

class FreeGoldNoticeTest : public testsupport::LocalServerTest {
protected:
    void Start(int32_t gold, FreeGoldRules rules, const std::string& noticeFile = "") {
        StartServer([&](ServerOptions& o) {
            o.newPlayer.gold = gold;
            o.freeGold = rules;
            o.noticeFile = noticeFile;
        });
    }
    // The answer of one login, or code -1 when none came before the account query's answer.
    int Login(ScriptedPlayer& p, FreeGoldResult& r, bool& goldSent) {
        // A player object can log in more than once, so the history goes first; otherwise a
        // free-gold answer from an earlier login could pass for this one's.
        p.ForgetHistory();
        // Each failure has its own negative code, apart from the codes the tests expect of the
        // server (0 and up): -2 the login itself failed, -3 the answer came but its body did not
        // read.
        if (!p.LoginHall(server->Hall().port)) return -2;
        ScriptedPlayer::Message m;
        if (!p.WaitFor(2, 170, &m)) return -1;
        if (FreeGoldResult::Read(m.body.data(), m.body.size(), r) != 1) return -3;
        // The gold message may already have arrived while 2/170 was awaited, so the history is
        // searched before waiting. The early returns above leave goldSent as the caller set it.
        goldSent = !p.Received(2, 100).empty() || p.WaitFor(2, 100);
        return r.code;
    }
};

// The amount is kept small on purpose: 500 gold and one claim of 100 make 600, still poor enough
// for free gold, so the second login is turned down for its claims (code 2) and not for its
// wealth.
TEST_F(FreeGoldNoticeTest, UsedUpClaimsAreToldWhileThePlayerIsStillPoor) {
    FreeGoldRules rules;
    rules.perDay = 1;
    rules.amount = 100;
    rules.minutesToNext = 30;
    Start(500, rules);
    ScriptedPlayer p("poor", "p");
    FreeGoldResult r;
    bool gold = false;
    ASSERT_EQ(0, Login(p, r, gold));
    EXPECT_TRUE(gold);
    EXPECT_EQ(1, r.claimsToday);
    EXPECT_EQ(1, r.claimsPerDay);
    EXPECT_EQ(100, r.goldGranted);
    EXPECT_EQ(30, r.minutesToNext);
    p.Close();
    // A second player object with the same name and password: the claim count must follow the
    // account, not the connection. Having no claims left is an ordinary answer, so the server's
    // error count stays 0.
    ScriptedPlayer again("poor", "p");
    ASSERT_EQ(2, Login(again, r, gold));
    EXPECT_EQ(0, r.goldGranted);
    EXPECT_EQ(0, server->Errors());
}

TEST_F(FreeGoldNoticeTest, AForcedResultAnswersEveryLoginWithThatCode) {
    // The account holds 5000 gold, with which a login under the ordinary rules brings no free-gold
    // answer, so an answer here comes from forcedResult alone.
    for (int code : {1, 3, 7}) {
        SCOPED_TRACE(code);
        FreeGoldRules rules;
        rules.forcedResult = code;
        Start(5000, rules);
        ScriptedPlayer p("rich", "r");
        FreeGoldResult r;
        bool gold = true;
        ASSERT_EQ(code, Login(p, r, gold));
        EXPECT_EQ(0, r.goldGranted);
        p.Close();
        // The next round needs a server with another forced code, so this one is dropped first.
        server.reset();
    }
}

TEST_F(FreeGoldNoticeTest, ServesTheNoticeAndListsItInVersionXml) {
    Start(5000, FreeGoldRules());
    // Reads the file from the served folder itself, which shows that starting the server put a
    // notice on disk. Its ver must be the one that version.xml lists below.
    std::ifstream in(dir.file("www") + "/notice.xml");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("<notice ver=\"1\">"));
    const std::string version = Get(server->HttpPort(), "/download/version.xml");
    EXPECT_NE(std::string::npos, version.find("<file name=\"notice\" ver=\"1\"/>")) << version;
    EXPECT_NE(std::string::npos, version.find("name=\"phoneServer2\""));
    EXPECT_NE(std::string::npos, Get(server->HttpPort(), "/download/notice.xml").find("<content"));
}

TEST_F(FreeGoldNoticeTest, AGivenNoticeIsServedWithItsVersion) {
    const std::string own = dir.file("mine.xml");
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the server starts. The root element is not called notice, and the version is no plain
    // number: it has to be carried over as text.
    std::ofstream(own) << "<?xml version=\"1.0\"?><news ver=\"2024-5\"><content text=\"hi\"/></news>";
    Start(5000, FreeGoldRules(), own);
    EXPECT_NE(std::string::npos, Get(server->HttpPort(), "/version.xml").find("<file name=\"notice\" ver=\"2024-5\"/>"));
}

// WithEntry works on text alone, so no server is started. The first list has an entry of that
// name, whose old version must vanish rather than stand beside the new one; the second has no
// entries at all.
TEST(HttpServiceEntries, AnEntryIsReplacedOrAdded) {
    const std::string own = "<version>\n  <file name=\"notice\" ver=\"old\"/>\n</version>\n";
    const std::string replaced = HttpService::WithEntry(own, "notice", "new");
    EXPECT_NE(std::string::npos, replaced.find("<file name=\"notice\" ver=\"new\"/>"));
    EXPECT_EQ(std::string::npos, replaced.find("old"));
    const std::string added = HttpService::WithEntry("<version>\n</version>\n", "notice", "3");
    EXPECT_NE(std::string::npos, added.find("<file name=\"notice\" ver=\"3\"/>"));
}

} // namespace
