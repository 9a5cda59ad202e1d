// The token check over HTTP: the channel's token goes to the token page as "tokenKey" in a GET
// through the engine's HTTP client, and the page's answer (short, normal, too long for the login,
// or a failure) decides the login.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/settings/BuildSettings.h"
#include "engine/network/CCHttpClient.h"
#include "engine/network/CCHttpRequest.h"
#include "include/Agent/CAgent.h"
#include "include/Agent/CAgentCallBack.h"
#include "platform/ChannelSdk.h"
#include "tests/support/DataFolders.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/WaitUntil.h"

namespace {

const char kTokenPath[] = "/vt/checktoken.php";

// A package that hands its delegate the token as the real one does after its user screen.
class TokenSdk : public platform::ChannelSdk {
public:
    void SetLogging(int) override {}
    void SetDelegate(platform::ChannelSdkDelegate* d) override { delegate = d; }
    void SetUrlScheme(const std::string&) override {}
    void ShowUserScreen() override {
        if (delegate) delegate->OnLoginWithToken(token);
    }
    void StartPay(const platform::ChannelPayOrder&) override {}
    int CheckPayResult(const std::string&) override { return 0; }
    void StartAnalytics() override {}

    platform::ChannelSdkDelegate* delegate = nullptr;
    std::string token = "vt token/+&=\xe4\xb8\xad";
};

class AgentTokenHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(page.start());
        BuildSettings settings = GetBuildSettings();
        settings.tokenPageUrl = page.url(kTokenPath);
        ASSERT_TRUE(SetBuildSettings(settings));
        platform::SetChannelSdk(&sdk);
        folders.writeBundle("Agent.xml", "<AgentConfig><Agent id=\"1\"/><login platformLogin=\"true\"/></AgentConfig>");
        agent = CAgent::GetInstance();
        agent->Init();
        AgentHooks hooks;
        hooks.showErrorBox = [this](const char* text) { errors.push_back(text); };
        hooks.platformLoginDone = [this] { ++loginsDone; };
        agent->SetHooks(hooks);
        // What an earlier answer left is not this test's.
        agent->TakeTokenAnswer(std::string());
        agent->ClearLogin();
        readTimeout = cocos2d::extension::CCHttpClient::getInstance()->getTimeoutForRead();
    }
    void TearDown() override {
        cocos2d::extension::CCHttpClient::getInstance()->setTimeoutForRead(readTimeout);
        agent->SetHooks(AgentHooks());
        platform::SetChannelSdk(nullptr);
        ResetBuildSettings();
        page.stop();
    }

    // The channel's screen logs in; frames until its answer was handed out.
    void login() {
        agent->ShowLoginView();
        flush();
    }
    // The client has one worker and hands answers out in order: once a marker request sent
    // after the token check is answered, the token check's answer has been handed out.
    void flush() {
        Marker* marker = new Marker();
        cocos2d::extension::CCHttpRequest* request = new cocos2d::extension::CCHttpRequest();
        request->setRequestType(cocos2d::extension::CCHttpRequest::kHttpGet);
        request->setUrl(page.url("/marker").c_str());
        request->setResponseCallback(marker, callfuncND_selector(Marker::Done));
        cocos2d::extension::CCHttpClient::getInstance()->send(request);
        request->release();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return marker->done; }, std::chrono::milliseconds(10000),
                                           [&] { harness.step(1.0f / 30); }));
        marker->release();
    }
    struct Marker : public cocos2d::CCObject {
        void Done(cocos2d::CCNode*, void*) { done = true; }
        bool done = false;
    };

    testsupport::DataFolders folders;
    testsupport::EngineHarness harness;
    testsupport::HttpTestServer page;
    TokenSdk sdk;
    CAgent* agent = nullptr;
    std::vector<std::string> errors;
    int loginsDone = 0;
    int readTimeout = 0;
};

TEST_F(AgentTokenHttpTest, TheGetCarriesTheTokenAsTokenKeyWithTheLongReadTimeout) {
    page.setReply(kTokenPath, testsupport::HttpReply::ok("abcdefg-rest"));
    login();
    std::vector<testsupport::HttpRecordedRequest> requests;
    for (const testsupport::HttpRecordedRequest& r : page.requests())
        if (r.path == kTokenPath) requests.push_back(r);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, kTokenPath);
    ASSERT_EQ(requests[0].params.count("tokenKey"), 1u);
    EXPECT_EQ(requests[0].params.find("tokenKey")->second, sdk.token);
    EXPECT_EQ(cocos2d::extension::CCHttpClient::getInstance()->getTimeoutForRead(), CAgent::kTokenReadTimeout);
    EXPECT_EQ(CAgent::kTokenReadTimeout, 150);
}

struct AnswerCase {
    const char* name;
    std::string body;
    bool accepted;
    std::string account;
};

TEST_F(AgentTokenHttpTest, ShortNormalAndOversizedAnswers) {
    const std::string longest(CAgent::kMaxPasswordLength, 'p');
    const AnswerCase cases[] = {
        {"short", "ab1", true, "ab1"},
        {"normal", "1234567|0123456789abcdef0123456789abcdef", true, "1234567"},
        {"the longest that 1/11 carries", longest, true, "ppppppp"},
        {"too long for 1/11", longest + "p", false, ""},
        {"empty", "", false, ""},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        loginsDone = 0;
        agent->ClearLogin();
        page.setReply(kTokenPath, testsupport::HttpReply::ok(c.body));
        login();
        EXPECT_EQ(agent->GetTokenResponse(), c.body);  // held whole, whatever its length
        EXPECT_EQ(agent->IsLoggedIn(), c.accepted);
        EXPECT_EQ(loginsDone, c.accepted ? 1 : 0);
        if (c.accepted) {
            EXPECT_EQ(std::string(agent->GetAccount()), c.account);
            EXPECT_EQ(std::string(agent->GetPassword()), c.body);
        }
        EXPECT_EQ(errors.size(), c.body.size() > CAgent::kMaxPasswordLength ? 1u : 0u);
    }
}

TEST_F(AgentTokenHttpTest, AFailedRequestLeavesThePlayerLoggedOut) {
    page.setReply(kTokenPath, testsupport::HttpReply::withStatus(500, "abcdefghij"));
    login();
    EXPECT_FALSE(agent->IsLoggedIn());
    EXPECT_EQ(agent->GetTokenResponse(), "");
    EXPECT_EQ(loginsDone, 0);
    EXPECT_TRUE(errors.empty());

    // No page at all: the transfer fails and nothing changes either.
    BuildSettings settings = GetBuildSettings();
    settings.tokenPageUrl = "http://127.0.0.1:1/checktoken.php";
    ASSERT_TRUE(SetBuildSettings(settings));
    login();
    EXPECT_FALSE(agent->IsLoggedIn());
    EXPECT_EQ(loginsDone, 0);
}

} // namespace
