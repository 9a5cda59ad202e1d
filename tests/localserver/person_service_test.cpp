// The hall's answers to the personal page: nickname, head picture, gift code and page notices.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "localserver/GameServer.h"
#include "localserver/testclient/ScriptedPlayer.h"
#include "tests/support/LocalServerFixture.h"
#include "tests/support/WaitUntil.h"

using namespace localserver;

namespace {

// Adds the terminating NUL that text messages need; the rule-breaking cases build their bytes by
// hand when they want it missing or misplaced.
Bytes TextBody(const std::string& text) {
    Bytes b(text.begin(), text.end());
    b.push_back(0);
    return b;
}

// Gives each test its own server, with a gift code worth 700 gold, and a player already logged
// into the hall.
class PersonServiceTest : public testsupport::LocalServerTest {
protected:
    void SetUp() override {
        StartServer([](ServerOptions& o) {
            o.person.giftCode = "GIFT2024CODE";
            o.person.giftGold = 700;
        });
        // A failed ASSERT inside StartServer only leaves that function, so this check keeps the
        // set-up from using a server that did not start.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(player.LoginHall(server->Hall().port));
        player.Drain();
    }
    // The errors logged after the marker: a bad message is logged before the marker's own line.
    int ErrorsAfter(int before) {
        // Counted before sending, so that a marker line from an earlier call cannot end the wait.
        // Only a new line shows that the messages sent before the marker have been handled.
        const size_t markers = Count("opens page 2");
        player.Send(2, 13, Bytes{2, 0, 0, 0});  // a good page notice as a marker
        EXPECT_TRUE(testsupport::WaitUntil([&] { return Count("opens page 2") > markers; }));
        return server->Errors() - before;
    }
    // Reads the whole log anew on each call, which lets WaitUntil poll it while the server writes.
    // A log that cannot be opened counts as no matches.
    size_t Count(const std::string& text) {
        std::FILE* f = std::fopen(dir.file("server.log").c_str(), "r");
        if (!f) return 0;
        std::string all;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) all.append(buffer, n);
        std::fclose(f);
        size_t count = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++count;
        return count;
    }
    bool LogHas(const std::string& text) { return Count(text) > 0; }

    ScriptedPlayer player{"pia", "p"};
};

TEST_F(PersonServiceTest, ANewNicknameIsStoredInGbkAndConfirmed) {
    // The name goes out as UTF-8, three bytes a character, and comes back as GBK with two: D0 A1
    // and C3 F7.
    ASSERT_TRUE(player.Send(5, 13, TextBody("小明")));
    ScriptedPlayer::Message m;
    ASSERT_TRUE(player.WaitFor(5, 130, &m));
    EXPECT_EQ(TextBody("\xD0\xA1\xC3\xF7"), m.body);  // GBK
    EXPECT_EQ(0, server->Errors());
}

TEST_F(PersonServiceTest, ANewHeadIsConfirmedAndABadOneIsAnError) {
    ASSERT_TRUE(player.Send(5, 14, Bytes{17, 0}));
    ScriptedPlayer::Message m;
    ASSERT_TRUE(player.WaitFor(5, 140, &m));
    EXPECT_EQ((Bytes{17, 0}), m.body);
    EXPECT_EQ(0, server->Errors());
    // 18 is one above the head accepted before; the other two bodies are one byte short and one
    // byte long.
    const Bytes bad[] = {Bytes{18, 0}, Bytes{1}, Bytes{1, 0, 0}};
    int before = 0;
    for (const Bytes& body : bad) {
        ASSERT_TRUE(player.Send(5, 14, body));
        EXPECT_EQ(1, ErrorsAfter(before));
        before = server->Errors();
    }
}

TEST_F(PersonServiceTest, TheGiftCodeOfTheSettingsGrantsGoldOnce) {
    ASSERT_TRUE(player.Send(2, 14, TextBody("GIFT2024CODE")));
    ScriptedPlayer::Message rewards;
    ASSERT_TRUE(player.WaitFor(2, 140, &rewards));
    // 700 is 0x02BC, so its low byte BC comes first.
    EXPECT_EQ((Bytes{1, 0, 0, 0, 0xBC, 0x02, 0, 0, 0, 0}), rewards.body);  // one reward: 700 gold
    ASSERT_TRUE(player.WaitFor(53, 100));

    ASSERT_TRUE(player.Send(2, 14, TextBody("GIFT2024CODE")));
    ScriptedPlayer::Message refused;
    ASSERT_TRUE(player.WaitFor(2, 141, &refused));
    EXPECT_EQ((Bytes{4, 0, 0, 0}), refused.body);  // used already

    // Drops the 2/141 already received, which could otherwise satisfy the wait below before the
    // answer to the wrong code arrives.
    player.ForgetHistory();
    ASSERT_TRUE(player.Send(2, 14, TextBody("WRONGCODE")));
    ASSERT_TRUE(player.WaitFor(2, 141, &refused));
    // The first word gives the reason: 1 for a code that does not match, where the used one got 4.
    EXPECT_EQ((Bytes{1, 0, 0, 0}), refused.body);
    EXPECT_EQ(0, server->Errors());
}

TEST_F(PersonServiceTest, MessagesThatBreakTheClientsRulesAreErrors) {
    struct Case {
        uint16_t main;
        uint16_t sub;
        Bytes body;
    };
    const Case cases[] = {
        {2, 14, TextBody("SHORT7C")},       // the client refuses codes under 8 bytes
        {2, 14, Bytes{'A', 'B', 'C'}},       // no NUL
        {5, 13, TextBody("")},               // empty name
        {5, 13, Bytes{'a', 0, 'b'}},         // bytes after the NUL
        {5, 13, TextBody("\xFF\xFE")},       // not UTF-8
        {2, 13, Bytes{9, 0, 0, 0}},          // no such page
        {2, 13, Bytes{2, 0}},                // short body
    };
    int before = 0;
    // Each case must log exactly one error. The same player sends them all, so a bad message must
    // also leave the connection usable for the marker and the next case.
    for (const Case& c : cases) {
        ASSERT_TRUE(player.Send(c.main, c.sub, c.body));
        EXPECT_EQ(1, ErrorsAfter(before)) << c.main << "/" << c.sub;
        before = server->Errors();
    }
}

TEST_F(PersonServiceTest, ThePersonalPageNoticeIsLogged) {
    ASSERT_TRUE(player.Send(2, 13, Bytes{2, 0, 0, 0}));
    // No reply is awaited for this notice; the log line is what shows that it arrived.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return LogHas("opens page 2"); }));
    EXPECT_EQ(0, server->Errors());
}

} // namespace
