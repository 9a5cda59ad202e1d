/*
 * Checks how the shared agent keeps its login state: the account and password texts, the logged-in
 * flag, and who is told when a login ends. The tests drive a stubbed TestAgent in the order the
 * program would, first giving it a device, hooks or a callback and then calling the operation that
 * uses them. A login is made by setting tokenResult to 1 and calling OnTokenVerified. The last
 * test turns to the channel's real CAgent instance, and a compile-time check closes the file.
 */
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/agent/TestAgent.h"
#include "include/Agent/CAgent.h"

namespace {

// The account is the first 9 characters of the device id and the password is the whole id, so a
// 32-character id gives "012345678" with all 32 characters as password.
TEST(AgentAccountTest, AnonymousAccountFromTheDeviceId) {
    struct Case {
        const char* deviceId;
        const char* account;
    };
    const Case cases[] = {
        {"0123456789ABCDEF0123456789ABCDEF", "012345678"},
        {"ABCDEFGHI", "ABCDEFGHI"},
        {"ABC", "ABC"},  // shorter than 9: the whole id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceId);
        // Declared before the agent so that it is destroyed after it; the agent reads the id
        // through this pointer later, not in SetDevice.
        FakeDevice device(c.deviceId);
        TestAgent agent;
        agent.SetDevice(&device);
        // Log in first; otherwise the check that making an account ends the login would pass
        // without proving anything.
        agent.tokenResult = 1;
        agent.OnTokenVerified();
        ASSERT_TRUE(agent.IsLoggedIn());
        EXPECT_EQ(agent.MakeAnonymousAccount(), 1);
        EXPECT_FALSE(agent.IsLoggedIn());
        EXPECT_STREQ(agent.GetAccount(), c.account);
        EXPECT_STREQ(agent.GetPassword(), c.deviceId);
    }
}

TEST(AgentAccountTest, WithoutADeviceIdNoAccountIsMade) {
    // The cast gives both list entries the type const char*; a bare nullptr beside "" would leave
    // the list's type impossible to deduce.
    for (const char* id : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(id ? "empty" : "null");
        FakeDevice device(id);
        TestAgent agent;
        agent.SetDevice(&device);
        agent.tokenResult = 1;
        agent.OnTokenVerified();
        // The failure is reported, so the caller sends no account query with empty credentials.
        EXPECT_EQ(agent.MakeAnonymousAccount(), 0);
        // The old login is dropped even though no new account could be made.
        EXPECT_FALSE(agent.IsLoggedIn());
        EXPECT_STREQ(agent.GetAccount(), "");
        EXPECT_STREQ(agent.GetPassword(), "");
        // One read serves both the account and the password, and a failed read is not tried again.
        EXPECT_EQ(device.idReads, 1);
    }
}

TEST(AgentAccountTest, AccountAndPasswordBuffers) {
    TestAgent agent;
    EXPECT_TRUE(agent.SetAccount("player"));
    EXPECT_TRUE(agent.SetPassword("secret"));
    // A null text changes nothing.
    EXPECT_FALSE(agent.SetAccount(nullptr));
    EXPECT_FALSE(agent.SetPassword(nullptr));
    EXPECT_STREQ(agent.GetAccount(), "player");
    EXPECT_STREQ(agent.GetPassword(), "secret");

    // One character less than the buffer, since the terminating zero needs the last place; tooLong
    // fills the buffer exactly and so is one too many.
    const std::string fits(CAgentBase::kBufferSize - 1, 'a');
    const std::string tooLong(CAgentBase::kBufferSize, 'b');
    EXPECT_TRUE(agent.SetPassword(fits.c_str()));
    EXPECT_EQ(agent.GetPassword(), fits);
    // Too long to fit: refused rather than cut, and the old value is not kept either.
    EXPECT_FALSE(agent.SetPassword(tooLong.c_str()));
    EXPECT_STREQ(agent.GetPassword(), "");
    EXPECT_FALSE(agent.SetAccount(tooLong.c_str()));
    EXPECT_STREQ(agent.GetAccount(), "");
}

TEST(AgentAccountTest, ClearLoginAndTokenVerification) {
    int doneCalls = 0;
    AgentHooks hooks;
    hooks.platformLoginDone = [&doneCalls]() { ++doneCalls; };
    TestAgent agent;
    agent.SetHooks(hooks);

    // A result of 0 means the token was refused: the flag stays off and platformLoginDone is not
    // called.
    agent.tokenResult = 0;
    agent.OnTokenVerified();
    EXPECT_FALSE(agent.IsLoggedIn());
    EXPECT_EQ(doneCalls, 0);

    agent.tokenResult = 1;
    agent.OnTokenVerified();
    EXPECT_TRUE(agent.IsLoggedIn());
    EXPECT_EQ(doneCalls, 1);

    agent.ClearLogin();
    EXPECT_FALSE(agent.IsLoggedIn());
}

// Counts the logins reported to it, so a test can tell the callback's path from the login scene's.
struct RecordingCallBack : IAgentCallBack {
    void OnAgentLogin() override { ++logins; }
    int logins = 0;
};

TEST(AgentAccountTest, LoginFinishedGoesToTheCallbackElseToTheLoginScene) {
    int sceneCalls = 0;
    AgentHooks hooks;
    hooks.enterLoginScene = [&sceneCalls]() { ++sceneCalls; };
    TestAgent agent;
    agent.SetHooks(hooks);
    RecordingCallBack callback;

    agent.SetCallback(&callback);
    agent.OnLoginFinished();
    EXPECT_EQ(callback.logins, 1);
    EXPECT_EQ(sceneCalls, 0);

    // With the callback gone the same event falls through to the enterLoginScene hook; the
    // callback's count must stand still.
    agent.ClearCallback();
    agent.OnLoginFinished();
    EXPECT_EQ(callback.logins, 1);
    EXPECT_EQ(sceneCalls, 1);

    // Nothing registered at all: nothing happens.
    TestAgent bare;
    bare.OnLoginFinished();
    bare.ShowBusy("x", 1.0f);
    bare.HideBusy();
}

TEST(AgentAccountTest, BusyOverlayText) {
    std::vector<std::string> shown;
    std::vector<float> seconds;
    int hidden = 0;
    AgentHooks hooks;
    hooks.showBusy = [&](const char* text, float s) {
        shown.push_back(text);
        seconds.push_back(s);
    };
    hooks.hideBusy = [&hidden]() { ++hidden; };
    TestAgent agent;
    agent.SetHooks(hooks);

    // A null text is replaced by "Loading..." before the hook sees it, which matters here because
    // the hook builds a std::string from the pointer.
    agent.ShowBusy(nullptr, 0.0f);
    agent.ShowBusy("正在支付", 3.5f);
    agent.HideBusy();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Loading...");
    EXPECT_EQ(shown[1], "正在支付");
    EXPECT_FLOAT_EQ(seconds[1], 3.5f);
    EXPECT_EQ(hidden, 1);
}

TEST(AgentAccountTest, ChannelAgentKeepsTheSharedBehaviour) {
    // This instance is shared by the whole process, so the empty token texts expected below rely
    // on no earlier token answer being left on it.
    CAgent* agent = CAgent::GetInstance();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent, CAgent::GetInstance());
    IAgent* base = agent;
    EXPECT_EQ(base->GetTelecomsOper(), 3);
    EXPECT_EQ(base->GetMuteState(), 0);
    EXPECT_EQ(base->ApplyTokenResult(), 0);
    EXPECT_EQ(base->GetTokenResponse(), "");
    EXPECT_EQ(base->GetTokenAccount(), "");
    // ApplyTokenResult gives 0 without a token answer, so verification must not log in.
    base->OnTokenVerified();
    EXPECT_FALSE(base->IsLoggedIn());
}

} // namespace

// Holders of engine objects (scheduler, callbacks) can keep the agent like any other object.
static_assert(std::is_base_of<cocos2d::CCObject, IAgent>::value, "the agent is an engine object");
