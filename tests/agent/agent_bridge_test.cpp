#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/CCTime.h"
#include "engine/files/CCMessageBox.h"
#include "include/Agent/CAgent.h"
#include "include/Agent/CAgentCallBack.h"
#include "platform/ChannelSdk.h"
#include "tests/support/DataFolders.h"
#include "tests/support/EngineHarness.h"

namespace {

// Records what the agent asks of the channel package.
class RecordingSdk : public platform::ChannelSdk {
public:
    void SetLogging(int level) override { logging = level; }
    void SetDelegate(platform::ChannelSdkDelegate* d) override { delegate = d; }
    void SetUrlScheme(const std::string& s) override { scheme = s; }
    void ShowUserScreen() override { ++userScreens; }
    void StartPay(const platform::ChannelPayOrder& order) override { orders.push_back(order); }
    int CheckPayResult(const std::string&) override { return 0; }
    void StartAnalytics() override {}

    int logging = 0;
    platform::ChannelSdkDelegate* delegate = nullptr;
    std::string scheme;
    int userScreens = 0;
    std::vector<platform::ChannelPayOrder> orders;
};

// The prices matter to the tests: fees are worked out from them and not from the amount passed to
// Pay.
const char kAgentXml[] =
    "<AgentConfig><Agent id=\"1\"/><login Anonymous=\"false\" platformLogin=\"true\"/>"
    "<goods support=\"true\" supportMultiBuy=\"true\">"
    "<good id=\"1\" price=\"6\" name=\"small\"/><good id=\"2\" price=\"30\" name=\"mid\"/>"
    "<good id=\"3\" price=\"98\" name=\"big\"/></goods></AgentConfig>";

class AgentBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The package and the file must both be in place before Init, which hands the package its
        // delegate and log level and reads the configuration.
        platform::SetChannelSdk(&sdk);
        folders.writeBundle("Agent.xml", kAgentXml);
        agent = CAgent::GetInstance();
        agent->Init();
        AgentHooks hooks;
        hooks.sendChargeUpdate = [this] { ++chargeUpdates; };
        hooks.showErrorBox = [this](const char* text) { errors.push_back(text); };
        agent->SetHooks(hooks);
        cocos2d::CCMessageBoxClearHistory();
        // A clock that stands still makes the time part of an order number predictable and puts
        // two payments in the same second.
        cocos2d::CCTime::setTimeSource([this](cocos2d::cc_timeval* tp) {
            tp->tv_sec = now;
            tp->tv_usec = 0;
        });
    }
    void TearDown() override {
        agent->StopPayPolling();
        // Stopping does not cancel the call already scheduled. It is due within 10 s, so 11 s lets
        // it run now, while the hooks still point at a living fixture, and not in the next test.
        harness.advance(11.0f, 1.0f);
        // The hooks capture this fixture and the agent outlives it, so they have to be replaced
        // before the fixture goes.
        agent->SetHooks(AgentHooks());
        cocos2d::CCTime::setTimeSource(nullptr);
        platform::SetChannelSdk(nullptr);
    }

    testsupport::DataFolders folders;
    testsupport::EngineHarness harness;
    RecordingSdk sdk;
    CAgent* agent = nullptr;
    int chargeUpdates = 0;
    std::vector<std::string> errors;
    long now = 1700000000;
};

TEST_F(AgentBridgeTest, InitInstallsTheDelegateAndLogging) {
    EXPECT_EQ(sdk.logging, 1);
    EXPECT_EQ(sdk.delegate, CAgentCallBack::shareAgentCallback());
    EXPECT_EQ(sdk.scheme, "zorvan");
}

TEST_F(AgentBridgeTest, PayPassesTheSevenFieldsWithTheFeeFromTheFile) {
    agent->Pay(1, 3, 999);
    ASSERT_EQ(sdk.orders.size(), 1u);
    const platform::ChannelPayOrder& o = sdk.orders[0];
    // Three pieces at the file's price of 6 make 18; the 999 given to Pay is ignored.
    EXPECT_EQ(o.fee, "18");
    EXPECT_EQ(o.gameId, "9425");
    EXPECT_EQ(o.gameServer, "");
    EXPECT_EQ(o.subject, "small");
    EXPECT_EQ(o.key.size(), 32u);
    EXPECT_EQ(o.urlScheme, "zorvan");
    EXPECT_EQ(o.orderId.find_first_not_of("0123456789"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // number begins with the clock's seconds.
    EXPECT_EQ(o.orderId.rfind("1700000000", 0), 0u);
}

TEST_F(AgentBridgeTest, TwoPaymentsInOneSecondGetDifferentDecimalNumbers) {
    agent->Pay(1, 1, 6);
    agent->Pay(2, 1, 30);
    ASSERT_EQ(sdk.orders.size(), 2u);
    // The seconds are equal for both orders, so the digits after them must make the difference.
    EXPECT_NE(sdk.orders[0].orderId, sdk.orders[1].orderId);
    EXPECT_EQ(sdk.orders[1].orderId.find_first_not_of("0123456789"), std::string::npos);
}

TEST_F(AgentBridgeTest, UnknownGoodsShowsTheAlertAndPaysNothing) {
    agent->Pay(77, 1, 6);
    // Goods are looked up before anything is sent: an unknown id starts neither an order nor the
    // polling.
    EXPECT_TRUE(sdk.orders.empty());
    ASSERT_EQ(cocos2d::CCMessageBoxHistory().size(), 1u);
    EXPECT_EQ(cocos2d::CCMessageBoxHistory()[0].message, "购买的商品不存在！");
    EXPECT_EQ(chargeUpdates, 0);
}

TEST_F(AgentBridgeTest, PollingSendsAtOnceThenEveryTenSecondsSixtyInAll) {
    agent->Pay(1, 1, 6);
    EXPECT_EQ(chargeUpdates, 1);
    harness.advance(9.5f, 0.5f);
    EXPECT_EQ(chargeUpdates, 1);
    harness.advance(1.0f, 0.5f);
    EXPECT_EQ(chargeUpdates, 2);
    // Sends fall at 0, 10, 20 and so on up to 590 s, which makes 60; the time beyond that shows
    // that the polling ends by itself.
    harness.advance(700.0f, 0.5f);
    EXPECT_EQ(chargeUpdates, 60);
}

TEST_F(AgentBridgeTest, ASecondPaymentRestartsTheCount) {
    agent->Pay(1, 1, 6);
    harness.advance(5.0f, 0.5f);
    agent->Pay(1, 1, 6);
    // One immediate send for each of the two payments.
    EXPECT_EQ(chargeUpdates, 2);
    harness.advance(9.0f, 0.5f);  // the first payment's call (due at 10 s) was cancelled
    EXPECT_EQ(chargeUpdates, 2);
    // The second payment came at 5 s, so its next send is due at 15 s; this step moves the time
    // from 14 s to 15.5 s.
    harness.advance(1.5f, 0.5f);
    EXPECT_EQ(chargeUpdates, 3);
    harness.advance(800.0f, 0.5f);
    // One send from the first payment plus a full run of 60 from the second.
    EXPECT_EQ(chargeUpdates, 61);
}

TEST_F(AgentBridgeTest, StopLetsTheScheduledCallSendOnceMore) {
    agent->Pay(1, 1, 6);
    agent->StopPayPolling();
    harness.advance(100.0f, 0.5f);
    // One send came from Pay and one from the call that was already scheduled; that call sees the
    // stop and schedules no other.
    EXPECT_EQ(chargeUpdates, 2);
}

struct TokenCase {
    size_t length;
    bool accepted;
    const char* account;  // expected, for accepted answers
};

TEST_F(AgentBridgeTest, TokenAnswersShortNormalAndOversized) {
    // The account is at most the first 7 characters of the answer, while the password is all of
    // it. The limit itself is still accepted and one character more is refused.
    const TokenCase cases[] = {
        {3, true, "aaa"},
        {40, true, "aaaaaaa"},
        {CAgent::kMaxPasswordLength, true, "aaaaaaa"},
        {CAgent::kMaxPasswordLength + 1, false, ""},
        {0, false, ""},
    };
    for (const TokenCase& c : cases) {
        errors.clear();
        // The agent is shared between the cases, so a login accepted in the previous one must not
        // carry over.
        agent->ClearLogin();
        agent->TakeTokenAnswer(std::string(c.length, 'a'));
        EXPECT_EQ(agent->IsLoggedIn(), c.accepted) << c.length;
        // The answer is kept whole even when the login is refused.
        EXPECT_EQ(agent->GetTokenResponse().size(), c.length);
        if (c.accepted) {
            EXPECT_STREQ(agent->GetAccount(), c.account);
            EXPECT_EQ(std::string(agent->GetPassword()).size(), c.length);
        }
        // Only an answer that is too long brings up the error box; an empty one is refused
        // silently.
        EXPECT_EQ(errors.size(), c.length > CAgent::kMaxPasswordLength ? 1u : 0u) << c.length;
    }
}

TEST_F(AgentBridgeTest, TheChannelLoginScreenAndTopButtonsOpenThePackage) {
    agent->ShowLoginView();
    // The button with parameter 102 leads to the same user screen as the login view, hence two
    // openings in all.
    agent->OnTopButton(102);
    EXPECT_EQ(sdk.userScreens, 2);
}

} // namespace
