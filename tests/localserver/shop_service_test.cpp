/*
 * Exercises the shop through a live hall connection, from the price list on disk to the replies
 * the client gets. The fixture writes the list before the server starts and logs in one player;
 * each test then sends purchase bodies of little-endian 32-bit fields and reads back either the
 * goods or a refusal code. Refused purchases leave the server's error count alone, while malformed
 * bodies raise it, so the tests check that count to tell the two apart.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "localserver/GameServer.h"
#include "localserver/testclient/ScriptedPlayer.h"
#include "tests/support/LocalServerFixture.h"

using namespace localserver;

namespace {

// Packs each value low byte first, going through unsigned so a negative shifts in zeros; {4, 42}
// becomes 4, 0, 0, 0, 42, 0, 0, 0.
Bytes I32s(std::initializer_list<int32_t> values) {
    Bytes out;
    for (int32_t v : values) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    return out;
}

// A player of 5000 gold and no ingots, and a catalogue of flowers (500 gold), a loudspeaker
// (2 ingots) and an item sold for nothing.
class ShopServiceTest : public testsupport::LocalServerTest {
protected:
    void SetUp() override {
        const std::string www = dir.file("www");
        mkdir(www.c_str(), 0755);
        std::ofstream(www + "/item.xml")
            << "<items>\n  <item sno=\"42\" type=\"4\" name=\"x\" stonePrice=\"0\" goldPrice=\"500\"/>\n"
               "  <item sno=\"11\" type=\"2\" name=\"y\"\n        stonePrice=\"2\" goldPrice=\"0\"/>\n"
               "  <item sno=\"7\" type=\"2\" name=\"z\"/>\n</items>\n";
        StartServer();
        // A failed ASSERT inside StartServer leaves only that function, so without this check the
        // next line could use a server that never started.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(player.LoginHall(server->Hall().port));
    }
    void TearDown() override {
        player.Close();
        if (server) server->Stop();
    }
    // The code of the next refusal.
    int32_t Refusal() {
        // Returns -1 when nothing arrives or the body is not four bytes, a value none of the
        // expected codes has.
        ScriptedPlayer::Message m;
        if (!player.WaitFor(51, 100, &m) || m.body.size() != 4) return -1;
        return static_cast<int32_t>(m.body[0] | m.body[1] << 8 | m.body[2] << 16 | m.body[3] << 24);
    }

    ScriptedPlayer player{"shopper", "secret"};
};

TEST_F(ShopServiceTest, APurchaseIsChargedAndAnsweredWithTheItemAndTheBalances) {
    ASSERT_TRUE(player.Send(2, 13, I32s({1})));
    // The fields are currency (4 gold, 1 ingots, 2 小J), item and quantity: 3 flowers at 500 make
    // the 1500 looked for in the log.
    ASSERT_TRUE(player.Send(51, 1, I32s({4, 42, 3})));
    ScriptedPlayer::Message bought;
    ASSERT_TRUE(player.WaitFor(51, 101, &bought));
    EXPECT_EQ(I32s({42, 3}), bought.body);
    ScriptedPlayer::Message wealth;
    ASSERT_TRUE(player.WaitFor(53, 100, &wealth));
    const std::string log = LogText();
    EXPECT_NE(log.find("buys 3 of item 42 for 1500"), std::string::npos) << log;
    EXPECT_NE(log.find("opens page 1"), std::string::npos) << log;
    EXPECT_EQ(0, server->Errors()) << log;
}

TEST_F(ShopServiceTest, ShortBalancesAndGoodsNotForSaleAreRefusedWithTheirCodes) {
    ASSERT_TRUE(player.Send(51, 1, I32s({4, 42, 11})));  // 5500 gold > 5000
    EXPECT_EQ(16, Refusal());
    // Drops the refusal just read, so the next code can only belong to the next request.
    player.ForgetHistory();
    ASSERT_TRUE(player.Send(51, 1, I32s({1, 11, 1})));  // no ingots
    EXPECT_EQ(4, Refusal());
    player.ForgetHistory();
    ASSERT_TRUE(player.Send(51, 1, I32s({2, 11, 1})));  // no 小J price
    EXPECT_EQ(1, Refusal());
    player.ForgetHistory();
    ASSERT_TRUE(player.Send(51, 1, I32s({1, 7, 1})));  // sold for nothing
    EXPECT_EQ(1, Refusal());
    EXPECT_TRUE(player.Received(51, 101).empty());
    EXPECT_EQ(0, server->Errors()) << LogText();
}

TEST_F(ShopServiceTest, MalformedBodiesAreTheClientsFault) {
    // In turn: the quantity is missing, the quantity is zero, the page is 9, and the page body is
    // one byte long. Each adds one error.
    ASSERT_TRUE(player.Send(51, 1, I32s({4, 42})));
    ASSERT_TRUE(player.Send(51, 1, I32s({4, 42, 0})));
    ASSERT_TRUE(player.Send(2, 13, I32s({9})));
    ASSERT_TRUE(player.Send(2, 13, {1}));
    // The server still sells afterwards.
    ASSERT_TRUE(player.Send(51, 1, I32s({4, 42, 1})));
    ASSERT_TRUE(player.WaitFor(51, 101));
    EXPECT_EQ(4, server->Errors()) << LogText();
}

} // namespace
