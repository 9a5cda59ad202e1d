/*
 * Runs HTTP transfers one at a time on a worker thread and delivers the results on the thread that
 * runs the frame hook. A Job moves from send into m_requests, through perform on the worker, into
 * m_responses, and out again in dispatchResponses, which builds the response object and calls the
 * target. m_mutex guards both queues and m_stop, and is not held during a transfer or a callback.
 * g_instanceMutex guards only the instance pointer, which dispatchResponses also uses to notice
 * that a callback has destroyed the client.
 */
#include "engine/network/CCHttpClient.h"

#include <curl/curl.h>

#include "engine/director/CCDirector.h"

NS_CC_EXT_BEGIN

namespace {

std::mutex g_instanceMutex;
CCHttpClient* g_instance = nullptr;

// Collects both body and header bytes. libcurl may call it many times per transfer, so it appends,
// and it must return the full byte count, as any other value makes libcurl fail the transfer.
size_t appendBytes(char* ptr, size_t size, size_t count, void* userdata) {
    std::vector<char>* out = static_cast<std::vector<char>*>(userdata);
    out->insert(out->end(), ptr, ptr + size * count);
    return size * count;
}

} // namespace

CCHttpClient* CCHttpClient::getInstance() {
    static std::once_flag curlReady;
    // Once per process, even if the client is destroyed and made again, and ahead of the
    // constructor, which already calls into libcurl.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance = new CCHttpClient();
    return g_instance;
}

void CCHttpClient::destroyInstance() {
    // The pointer is cleared under the lock but released outside it, because the destructor waits
    // for the worker to end.
    CCHttpClient* client = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        client = g_instance;
        g_instance = nullptr;
    }
    if (client) client->release();
}

CCHttpClient::CCHttpClient()
    : m_timeoutForConnect(30), m_timeoutForRead(60), m_stop(false), m_multi(curl_multi_init()), m_frameHook(0) {
    m_frameHook = cocos2d::CCDirector::addFrameHook([this] { dispatchResponses(); });
}

CCHttpClient::~CCHttpClient() {
    // The hook captures this, so it goes before anything is torn down.
    cocos2d::CCDirector::removeFrameHook(m_frameHook);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so the worker can't miss it between testing its wait condition and
        // falling asleep.
        m_stop = true;
    }
    m_wake.notify_all();
    // The notification above reaches a worker waiting for requests; this reaches one waiting
    // inside curl_multi_poll.
    if (m_multi) curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    // Joined before the multi handle is cleaned up, since perform uses it. After that the queues
    // can be read without the lock.
    if (m_worker.joinable()) m_worker.join();
    if (m_multi) curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    for (Job& job : m_requests) job.request->release();
    for (Job& job : m_responses) job.request->release();
}

void CCHttpClient::send(CCHttpRequest* request) {
    if (!request) return;
    // Balanced by the release in dispatchResponses, or in the destructor for a job that is never
    // handed out.
    request->retain();
    Job job;
    job.request = request;
    job.type = request->getRequestType();
    job.url = request->getUrl();
    if (request->getRequestDataSize() > 0) {
        const char* data = request->getRequestData();
        job.data.assign(data, data + request->getRequestDataSize());
    }
    job.headers = request->getHeaders();
    job.connectTimeout = m_timeoutForConnect;
    job.readTimeout = m_timeoutForRead;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(std::move(job));
        // Tested and started under the mutex, so two threads sending at once can't start two
        // workers.
        if (!m_worker.joinable() && !m_stop) m_worker = std::thread([this] { workerLoop(); });
    }
    m_wake.notify_one();
}

unsigned int CCHttpClient::getWaitingResponseCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<unsigned int>(m_responses.size());
}

void CCHttpClient::workerLoop() {
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The condition is tested before sleeping, so a request queued while the worker was
            // busy isn't missed.
            m_wake.wait(lock, [this] { return m_stop || !m_requests.empty(); });
            if (m_stop) return;
            job = std::move(m_requests.front());
            m_requests.pop_front();
        }
        // Runs without the lock, so send and dispatchResponses aren't held up by a slow transfer.
        perform(job);
        // Queued even when stopping: the destructor gives back every queued request.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_responses.push_back(std::move(job));
        if (m_stop) return;
    }
}

void CCHttpClient::perform(Job& job) {
    // A request whose type was never set ends here too, and its target still gets an answer, with
    // this error.
    if (job.type != CCHttpRequest::kHttpGet && job.type != CCHttpRequest::kHttpPost) {
        job.error = "unsupported request type";
        return;
    }
    CURL* handle = curl_easy_init();
    if (!handle) {
        job.error = "curl_easy_init failed";
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& h : job.headers) headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(handle, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // Zero doesn't mean an immediate time-out to libcurl: here it selects the default connect
    // limit, and for CURLOPT_TIMEOUT it means no limit.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeout));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, static_cast<long>(job.readTimeout));
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBytes);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &job.body);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, appendBytes);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &job.header);
    if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    if (job.type == CCHttpRequest::kHttpPost) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // The explicit size lets the body hold zero bytes. libcurl doesn't copy POSTFIELDS, so
        // job.data must stay unchanged until the transfer is over.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.data.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, job.data.empty() ? "" : job.data.data());
    } else {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    }

    // Through the multi interface, so that destroyInstance can wake and abandon a transfer.
    CURLM* multi = static_cast<CURLM*>(m_multi);
    // Stays a failure unless a finished message for this handle replaces it, which covers a failed
    // add or an early break.
    CURLcode result = CURLE_FAILED_INIT;
    bool abandoned = false;
    if (multi && curl_multi_add_handle(multi, handle) == CURLM_OK) {
        int running = 1;
        while (running) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            if (!running) break;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stop) {
                    abandoned = true;
                    break;
                }
            }
            // Sleeps until there is socket activity, a wake-up or one second has passed, then the
            // loop checks m_stop again.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        int left = 0;
        // Read before the handle is removed, because removal discards its messages.
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == handle) result = msg->data.result;
        }
        curl_multi_remove_handle(multi, handle);
    }
    // Has to come before the cleanup frees the handle; the code stays 0 when no response arrived.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &job.code);
    curl_easy_cleanup(handle);
    // Freed only after the handle that refers to the list.
    curl_slist_free_all(headers);

    if (abandoned) {
        job.error = "abandoned";
    } else if (result != CURLE_OK) {
        // The buffer holds the more specific text when libcurl wrote one; otherwise the general
        // text for the code is used.
        job.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
    } else if (job.code != 200) {
        // Only 200 counts as success. A 204 or an unfollowed redirect such as 302 is reported as
        // an error, with the received body and headers still in the job.
        job.error = "HTTP status " + std::to_string(job.code);
    } else {
        job.succeed = true;
    }
}

void CCHttpClient::dispatchResponses() {
    std::deque<Job> ready;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taken out in one go so the callbacks run without the lock: a callback may call send,
        // which locks m_mutex. Answers finished meanwhile wait for the next frame.
        ready.swap(m_responses);
    }
    while (!ready.empty()) {
        Job job = std::move(ready.front());
        // Removed before the callback, so that ready holds only the jobs still to be handed out.
        ready.pop_front();
        CCHttpRequest* request = job.request;
        CCHttpResponse* response = new CCHttpResponse(request);
        response->setSucceed(job.succeed);
        response->setResponseCode(static_cast<int>(job.code));
        response->setResponseData(&job.body);
        response->setResponseHeader(&job.header);
        response->setErrorBuffer(job.error.c_str());
        cocos2d::CCObject* target = request->getTarget();
        cocos2d::SEL_CallFuncND selector = request->getSelector();
        if (target && selector) (target->*selector)(reinterpret_cast<cocos2d::CCNode*>(this), response);
        // Dropped right after the callback; a target that needs the response for longer must
        // retain it.
        response->release();
        request->release();

        bool destroyed = false;
        {
            std::lock_guard<std::mutex> lock(g_instanceMutex);
            // Compares the pointer and reads no member, since this may already be deleted.
            destroyed = g_instance != this;
        }
        if (destroyed) {
            // The callback destroyed the client: this object is gone; give back the rest.
            for (Job& rest : ready) rest.request->release();
            return;
        }
    }
}

NS_CC_EXT_END
