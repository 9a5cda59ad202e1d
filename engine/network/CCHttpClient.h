#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/CCHttpRequest.h"
#include "engine/network/CCHttpResponse.h"

NS_CC_EXT_BEGIN

// The engine's HTTP client: one process-wide instance that sends requests over libcurl on its own
// worker thread (one, started by the first send) and hands the answers to their targets on the
// main thread during a frame (a director frame hook), never from the worker.
//
// send is safe from any thread. The worker touches no engine object: send copies the request's
// address, method, body and headers, and the answer objects are made on the main thread.
// Only http and https are spoken; no signals are used; peers' certificates are verified.
class CCHttpClient : public cocos2d::CCObject {
public:
    static CCHttpClient* getInstance();
    // Stops the worker (a transfer under way is abandoned) and drops the answers not yet handed
    // out. Main thread; also allowed inside a response callback.
    static void destroyInstance();

    // Retains the request until its answer has been handed out.
    void send(CCHttpRequest* request);

    // Seconds; they apply to the requests sent after the change. The read time-out bounds the
    // whole transfer: a request still unanswered then fails.
    void setTimeoutForConnect(int value) { m_timeoutForConnect = value; }
    int getTimeoutForConnect() const { return m_timeoutForConnect; }
    void setTimeoutForRead(int value) { m_timeoutForRead = value; }
    int getTimeoutForRead() const { return m_timeoutForRead; }

    // Answers that wait for the next frame (for tests and tools).
    unsigned int getWaitingResponseCount();

private:
    struct Job {
        CCHttpRequest* request;  // retained by send, released on the main thread
        CCHttpRequest::HttpRequestType type;
        std::string url;
        std::vector<char> data;
        std::vector<std::string> headers;
        int connectTimeout;
        int readTimeout;
        // The outcome, filled in by the worker.
        bool succeed = false;
        long code = 0;
        std::vector<char> body;
        std::vector<char> header;
        std::string error;
    };

    CCHttpClient();
    ~CCHttpClient() override;

    void workerLoop();
    void perform(Job& job);
    void dispatchResponses();

    std::atomic<int> m_timeoutForConnect;
    std::atomic<int> m_timeoutForRead;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_requests;   // waiting for the worker
    std::deque<Job> m_responses;  // done, waiting for a frame
    bool m_stop;
    std::thread m_worker;
    void* m_multi;  // CURLM*, made with the client so that destroyInstance can wake a transfer
    int m_frameHook;
};

NS_CC_EXT_END
