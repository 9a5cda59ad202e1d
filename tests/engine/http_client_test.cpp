/*
 * Sends requests from the engine's HTTP client to a server run by the test and checks both what
 * the server saw and what the callback received. A worker does the transfers and queues the
 * answers; they are handed to the receiver during an engine step, on the thread that runs it. So
 * the tests follow one order: set the server's reply, send, wait until the worker has finished,
 * step the engine, then look at the answers. Checking before the step would find none.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/cocos-ext.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/WaitUntil.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Collects the answers handed to it, with the thread they arrived on.
class Receiver : public CCObject {
public:
    // Holds copies of the texts and the body, so the tests can read them after the callback has
    // returned. The user data is kept as the bare pointer, to be compared with the one that was
    // set.
    struct Answer {
        bool succeed;
        int code;
        std::string body;
        std::string error;
        std::string tag;
        void* userData;
        std::thread::id thread;
    };
    // The parameters follow the node-and-data callback form that callfuncND_selector expects; the
    // response arrives as the untyped second one.
    void onResponse(CCNode*, void* data) {
        CCHttpResponse* r = static_cast<CCHttpResponse*>(data);
        std::vector<char>* body = r->getResponseData();
        // The body is copied by its range, not as a C string, so zero bytes in it would not cut it
        // short.
        answers.push_back(Answer{r->isSucceed(), r->getResponseCode(), std::string(body->begin(), body->end()),
                                 r->getErrorBuffer(), r->getHttpRequest()->getTag(),
                                 r->getHttpRequest()->getUserData(), std::this_thread::get_id()});
        // Runs last, after the response has been read and recorded, because the hook may destroy
        // the client that is making this call.
        if (then) then();
    }
    std::vector<Answer> answers;
    // Optional: when empty, the callback just records.
    std::function<void()> then;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        receiver = new Receiver();
    }
    // The order matters: the client goes first, so that its worker no longer uses the server or
    // the receiver when those go. It also runs after a test whose callback has already destroyed
    // the client.
    void TearDown() override {
        CCHttpClient::destroyInstance();
        server.stop();
        receiver->release();
    }

    // The request is autoreleased, so the tests need not release it. The pool belongs to the main
    // thread, which is why the test that sends from another thread builds its request by hand.
    CCHttpRequest* request(CCHttpRequest::HttpRequestType type, const std::string& path) {
        CCHttpRequest* r = new CCHttpRequest();
        r->autorelease();
        r->setRequestType(type);
        r->setUrl(server.url(path).c_str());
        r->setResponseCallback(receiver, callfuncND_selector(Receiver::onResponse));
        return r;
    }

    // Waits (bounded) until the worker has finished n answers; none is handed out meanwhile.
    bool waitForWorker(unsigned int n) {
        // Relies on no engine step running in between, since a step hands answers out and would
        // lower the count.
        return testsupport::WaitUntil([&] { return CCHttpClient::getInstance()->getWaitingResponseCount() >= n; });
    }

    testsupport::EngineHarness engine;
    testsupport::HttpTestServer server;
    Receiver* receiver = nullptr;
};

TEST_F(HttpClientTest, GetReadsTheBodyAndAnswersOnlyInsideAFrameOnTheMainThread) {
    server.setReply("/token", testsupport::HttpReply::ok("abcdefghij"));
    // "%20" is an escaped space: the server is expected to see "k 1". An escape applied a second
    // time on the way would arrive as "k%201" instead.
    CCHttpRequest* r = request(CCHttpRequest::kHttpGet, "/token?tokenKey=k%201");
    int userData = 7;
    r->setTag("token");
    r->setUserData(&userData);
    r->setHeaders({"X-Probe: yes"});
    CCHttpClient::getInstance()->send(r);

    ASSERT_TRUE(waitForWorker(1));
    EXPECT_TRUE(receiver->answers.empty());  // done by the worker, but no frame has run yet
    engine.step(1.0f / 30);
    ASSERT_EQ(receiver->answers.size(), 1u);
    const Receiver::Answer& a = receiver->answers[0];
    EXPECT_TRUE(a.succeed);
    EXPECT_EQ(a.code, 200);
    EXPECT_EQ(a.body, "abcdefghij");
    EXPECT_EQ(a.tag, "token");
    // The same address must come back, not a copy of the value.
    EXPECT_EQ(a.userData, &userData);
    EXPECT_EQ(a.thread, std::this_thread::get_id());

    std::vector<testsupport::HttpRecordedRequest> seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].params.find("tokenKey")->second, "k 1");
    EXPECT_EQ(seen[0].headers.find("X-Probe")->second, "yes");

    engine.step(1.0f / 30);
    EXPECT_EQ(receiver->answers.size(), 1u);  // handed out once
}

TEST_F(HttpClientTest, PostSendsTheDataAndMayGoWithoutATarget) {
    server.setReply("/stat", testsupport::HttpReply::ok("ignored"));
    // The space and the ampersands are there on purpose: the data must reach the server byte for
    // byte, with no escaping added.
    const std::string body = "tjkey=12345&uuid=a b&param=x&y";
    // No callback is set on this request, so its answer has nowhere to go and must be dropped
    // quietly.
    CCHttpRequest* fireAndForget = new CCHttpRequest();
    fireAndForget->setUrl(server.url("/stat").c_str());
    fireAndForget->setRequestType(CCHttpRequest::kHttpPost);
    fireAndForget->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
    CCHttpClient::getInstance()->send(fireAndForget);
    fireAndForget->release();  // the client keeps it until the answer is out

    CCHttpRequest* answered = request(CCHttpRequest::kHttpPost, "/stat");
    answered->setRequestData("a=1", 3);
    CCHttpClient::getInstance()->send(answered);

    // Two, because the answer without a target is queued and counted like the other; the receiver
    // then gets just one.
    ASSERT_TRUE(waitForWorker(2));
    engine.step(1.0f / 30);
    ASSERT_EQ(receiver->answers.size(), 1u);
    EXPECT_TRUE(receiver->answers[0].succeed);

    std::vector<testsupport::HttpRecordedRequest> seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    // The first recorded request is the one sent first, which the checks by index depend on.
    EXPECT_EQ(seen[0].body, body);
    EXPECT_EQ(seen[1].body, "a=1");
}

TEST_F(HttpClientTest, FailuresAreReportedAsNotSucceeded) {
    server.setReply("/missing", testsupport::HttpReply::withStatus(404, "no"));
    server.setReply("/error", testsupport::HttpReply::withStatus(500, "broken"));
    CCHttpClient* client = CCHttpClient::getInstance();
    client->send(request(CCHttpRequest::kHttpGet, "/missing"));
    client->send(request(CCHttpRequest::kHttpGet, "/error"));
    CCHttpRequest* refused = request(CCHttpRequest::kHttpGet, "/");
    refused->setUrl("http://127.0.0.1:1/nothing");  // nobody listens there
    client->send(refused);
    CCHttpRequest* otherScheme = request(CCHttpRequest::kHttpGet, "/");
    otherScheme->setUrl("file:///etc/hostname");  // only http and https are spoken
    client->send(otherScheme);

    // Each failure still yields an answer, including the two requests that never reach the test
    // server.
    ASSERT_TRUE(waitForWorker(4));
    engine.step(1.0f / 30);
    ASSERT_EQ(receiver->answers.size(), 4u);
    // Answers come in the order of sending, and a failed one keeps the status the server gave.
    EXPECT_EQ(receiver->answers[0].code, 404);
    EXPECT_EQ(receiver->answers[1].code, 500);
    for (const Receiver::Answer& a : receiver->answers) {
        EXPECT_FALSE(a.succeed);
        EXPECT_FALSE(a.error.empty());
    }
    // Nothing was read from the local file that the address names.
    EXPECT_TRUE(receiver->answers[3].body.empty());
}

TEST_F(HttpClientTest, ReadTimeOutFailsTheRequest) {
    server.setReply("/slow", testsupport::HttpReply::stalled("0123456789", 2));
    CCHttpClient* client = CCHttpClient::getInstance();
    // Set before sending, so that the request below runs with the short time-out and fails while
    // waitForWorker is still waiting.
    client->setTimeoutForRead(1);
    EXPECT_EQ(client->getTimeoutForRead(), 1);
    client->send(request(CCHttpRequest::kHttpGet, "/slow"));

    ASSERT_TRUE(waitForWorker(1));
    engine.step(1.0f / 30);
    ASSERT_EQ(receiver->answers.size(), 1u);
    EXPECT_FALSE(receiver->answers[0].succeed);
    EXPECT_FALSE(receiver->answers[0].error.empty());
}

TEST_F(HttpClientTest, SendFromAnotherThreadAnswersOnTheMainThread) {
    server.setReply("/first", testsupport::HttpReply::ok("1"));
    std::thread other([this] {
        // Created and released by hand, leaving the main thread's autorelease pool alone.
        CCHttpRequest* r = new CCHttpRequest();
        r->setUrl(server.url("/first").c_str());
        r->setRequestType(CCHttpRequest::kHttpGet);
        r->setResponseCallback(receiver, callfuncND_selector(Receiver::onResponse));
        CCHttpClient::getInstance()->send(r);
        r->release();
    });
    // Joined first, so that the request has certainly been sent before the wait begins.
    other.join();
    ASSERT_TRUE(waitForWorker(1));
    engine.step(1.0f / 30);
    ASSERT_EQ(receiver->answers.size(), 1u);
    EXPECT_EQ(receiver->answers[0].thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, DestroyStopsAStalledTransferAndACallbackMayDestroyTheClient) {
    server.setReply("/stall", testsupport::HttpReply::stalled("xxxx", 0));
    server.setReply("/ok", testsupport::HttpReply::ok("ok"));
    // This one must be finished first: its answer then sits in the queue while the next transfer
    // hangs, and the step below has something to hand out.
    CCHttpClient::getInstance()->send(request(CCHttpRequest::kHttpGet, "/ok"));
    ASSERT_TRUE(waitForWorker(1));
    // A stalled transfer under way (read time-out 60 s) does not hold destroyInstance up.
    CCHttpClient::getInstance()->send(request(CCHttpRequest::kHttpGet, "/stall"));
    // Gives the second request time to reach the server, so that the client is destroyed in the
    // middle of a live transfer and not before it starts.
    testsupport::WaitUntil([&] { return server.inFlight() != 0; });
    receiver->then = [] { CCHttpClient::destroyInstance(); };
    engine.step(1.0f / 30);  // the "/ok" answer's callback destroys the client
    ASSERT_EQ(receiver->answers.size(), 1u);
    EXPECT_EQ(receiver->answers[0].body, "ok");
    // A step after the client is gone must run normally and call nothing of it.
    engine.step(1.0f / 30);
    EXPECT_EQ(receiver->answers.size(), 1u);  // the abandoned transfer is never handed out
}

} // namespace
