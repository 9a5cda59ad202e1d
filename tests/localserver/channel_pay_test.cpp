// A recharge end to end against the local game server: the agent pays through the desktop channel
// package, which posts the order to the server's "pay.php"; the server credits the paying account,
// and the agent's 2/15 polling finds the charge in a 2/150. The channel's pay key stays out of the
// server's log.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/util/LocalServerHttp.h"
#include "data/settings/BuildSettings.h"
#include "include/Agent/CAgent.h"
#include "localserver/GameServer.h"
#include "localserver/HttpService.h"
#include "localserver/testclient/ScriptedPlayer.h"
#include "platform/ChannelSdk.h"
#include "platform/DesktopChannelSdk.h"
#include "tests/support/DataFolders.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LocalServerFixture.h"

using namespace localserver;

namespace {

const char kAgentXml[] =
    "<AgentConfig><Agent id=\"1\"/><login Anonymous=\"false\" platformLogin=\"true\"/>"
    "<goods support=\"true\"><good id=\"1\" price=\"6\" name=\"small\"/><good id=\"3\" price=\"98\" name=\"big\"/>"
    "</goods></AgentConfig>";

int32_t I32At(const Bytes& body, size_t offset) {
    int32_t v = 0;
    if (body.size() >= offset + 4) std::memcpy(&v, body.data() + offset, 4);
    return v;
}

class ChannelPayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServerOptions o = testsupport::LocalServerOptions(dir);
        o.autoplay = true;
        server = std::make_unique<GameServer>(o);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
        ASSERT_TRUE(player.LoginHall(server->Hall().port));

        // The client as built for the local server: its pay address and key.
        BuildSettings settings = BuildSettingsForBase("http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/");
        ASSERT_TRUE(SetBuildSettings(settings));
        sdk = platform::DesktopChannelSdk::GetInstance();
        sdk->SetPayUrl(settings.payUrl);
        sdk->SetAccountSource([] { return std::string("alice"); });
        platform::SetChannelSdk(nullptr);  // the desktop stand-in

        folders.writeBundle("Agent.xml", kAgentXml);
        agent = CAgent::GetInstance();
        agent->Init();
        AgentHooks hooks;
        hooks.sendChargeUpdate = [this] {
            ++chargeUpdates;
            player.Send(2, 15);
        };
        agent->SetHooks(hooks);
    }
    void TearDown() override {
        agent->StopPayPolling();
        harness.advance(11.0f, 1.0f);
        agent->SetHooks(AgentHooks());
        if (!sdk) return;
        sdk->WaitForLastPay();
        sdk->SetPayUrl(std::string());
        sdk->SetAccountSource(nullptr);
        ResetBuildSettings();
        player.Close();
        if (server) server->Stop();
    }
    std::string LogText() const {
        std::ifstream in(dir.file("server.log"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    testsupport::TempDir dir;
    testsupport::DataFolders folders;
    testsupport::EngineHarness harness;
    std::unique_ptr<GameServer> server;
    ScriptedPlayer player{"alice", "secret"};
    platform::DesktopChannelSdk* sdk = nullptr;
    CAgent* agent = nullptr;
    int chargeUpdates = 0;
};

TEST_F(ChannelPayTest, APaymentIsCreditedAndFoundByThePolling) {
    agent->Pay(1, 3, 6);  // fee 18
    ASSERT_TRUE(sdk->WaitForLastPay());
    EXPECT_EQ(chargeUpdates, 1);  // at once, maybe before the server had the order

    // The next poll, ten seconds on, finds it.
    harness.advance(10.5f, 0.5f);
    EXPECT_EQ(chargeUpdates, 2);
    ScriptedPlayer::Message m;
    ASSERT_TRUE(player.WaitFor(2, 150, &m));
    EXPECT_EQ(I32At(m.body, 8), 18 * GameServer::kGoldPerYuan);
    EXPECT_EQ(player.Received(2, 150).size(), 1u);

    // Reported once: a poll after it finds nothing, and the next 2/150 is the next payment's.
    harness.advance(10.5f, 0.5f);
    EXPECT_EQ(chargeUpdates, 3);
    agent->Pay(3, 1, 98);  // a second payment restarts the polling at once
    ASSERT_TRUE(sdk->WaitForLastPay());
    harness.advance(10.5f, 0.5f);
    EXPECT_EQ(chargeUpdates, 5);
    ASSERT_TRUE(player.WaitFor(2, 150, &m));
    EXPECT_EQ(I32At(m.body, 8), 98 * GameServer::kGoldPerYuan);
    EXPECT_EQ(player.Received(2, 150).size(), 2u);

    const std::string log = LogText();
    EXPECT_NE(log.find("credits " + std::to_string(18 * GameServer::kGoldPerYuan) + " gold"), std::string::npos) << log;
    EXPECT_EQ(log.find(kLocalServerPayKey), std::string::npos);
    EXPECT_EQ(server->Errors(), 0) << log;
}

TEST_F(ChannelPayTest, AWrongKeyIsRefusedAndNotLogged) {
    platform::ChannelPayOrder order;
    order.orderId = "1700000000001";
    order.fee = "6";
    order.gameId = "9425";
    order.subject = "small";
    order.key = "not-the-key-0123456789";
    order.urlScheme = "zorvan";
    sdk->StartPay(order);
    EXPECT_FALSE(sdk->WaitForLastPay());

    // Nothing was credited: the next charge that 2/15 reports is the right-keyed one alone.
    platform::ChannelPayOrder good = order;
    good.orderId = "1700000000002";
    good.key = kLocalServerPayKey;
    sdk->StartPay(good);
    ASSERT_TRUE(sdk->WaitForLastPay());
    ASSERT_TRUE(player.Send(2, 15));
    ScriptedPlayer::Message m;
    ASSERT_TRUE(player.WaitFor(2, 150, &m));
    EXPECT_EQ(I32At(m.body, 8), 6 * GameServer::kGoldPerYuan);
    EXPECT_EQ(player.Received(2, 150).size(), 1u);

    const std::string log = LogText();
    EXPECT_EQ(log.find(order.key), std::string::npos) << log;
    EXPECT_EQ(log.find(kLocalServerPayKey), std::string::npos);
    EXPECT_NE(log.find("wrong payment key"), std::string::npos) << log;
}

TEST_F(ChannelPayTest, ACreditThatTheBalanceCannotHoldIsRefused) {
    platform::ChannelPayOrder order;
    order.gameId = "9425";
    order.subject = "big";
    order.key = kLocalServerPayKey;
    order.fee = std::to_string(GameServer::kMaxFee);  // 10^9 gold each; the balance holds two
    const bool expected[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        order.orderId = "170000000000" + std::to_string(i);
        sdk->StartPay(order);
        EXPECT_EQ(sdk->WaitForLastPay(), expected[i]) << i;
    }
    ASSERT_TRUE(player.Send(2, 15));
    ScriptedPlayer::Message m;
    ASSERT_TRUE(player.WaitFor(2, 150, &m));
    ASSERT_TRUE(player.WaitFor(2, 150, &m));
    EXPECT_EQ(I32At(m.body, 8), GameServer::kMaxFee * GameServer::kGoldPerYuan);
    // Behind the two: a right-sized payment is the next and last report, the refused one none.
    order.orderId = "1700000000009";
    order.fee = "1";
    sdk->StartPay(order);
    ASSERT_TRUE(sdk->WaitForLastPay());
    ASSERT_TRUE(player.Send(2, 15));
    ASSERT_TRUE(player.WaitFor(2, 150, &m));
    EXPECT_EQ(I32At(m.body, 8), GameServer::kGoldPerYuan);
    EXPECT_EQ(player.Received(2, 150).size(), 3u);
    EXPECT_NE(LogText().find("the account cannot hold more gold"), std::string::npos);
}

TEST(DesktopChannelPayForm, HoldsTheEightFieldsEncodedSoTheServerReadsThemBack) {
    platform::ChannelPayOrder order;
    order.orderId = "1700000000002";
    order.fee = "18";
    order.gameId = "9425";
    order.gameServer = "";
    order.subject = "60 gold & more=\xe9\x87\x91+";
    order.key = "k/e?y%20#";
    order.urlScheme = "zorvan";
    const std::string form = platform::DesktopChannelSdk::PayForm(order, "al ice&x=1");
    EXPECT_EQ(form.find(' '), std::string::npos);
    EXPECT_EQ(form.rfind("order=1700000000002&fee=18&game=9425&server=&subject=", 0), 0u) << form;
    const std::map<std::string, std::string> fields = HttpService::ParseForm(form);
    const std::map<std::string, std::string> expected = {
        {"order", order.orderId}, {"fee", "18"},         {"game", "9425"},        {"server", ""},
        {"subject", order.subject}, {"key", order.key}, {"scheme", "zorvan"}, {"account", "al ice&x=1"},
    };
    EXPECT_EQ(fields, expected);
}

} // namespace
