/*
 * Runs a scripted HTTP server inside the test process. Requests go through one route into serve(),
 * which records the request, picks the handler for its path and turns the returned HttpReply into
 * a response, either whole or stalled part way. One mutex guards the routes, records and counters,
 * and one condition variable wakes the workers that sleep in a delay or a stall. stop() has to
 * wake those sleepers before it joins the serving thread, because the join waits for the workers.
 */
#include "tests/support/HttpTestServer.h"

#include <httplib.h>

#include <chrono>

namespace testsupport {

HttpReply HttpReply::ok(std::string body) {
    HttpReply r;
    r.body = std::move(body);
    return r;
}

HttpReply HttpReply::withStatus(int status, std::string body) {
    HttpReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

HttpReply HttpReply::redirect(std::string location, int status) {
    HttpReply r;
    r.status = status;
    r.headers.emplace_back("Location", std::move(location));
    return r;
}

HttpReply HttpReply::stalled(std::string body, int afterBytes) {
    HttpReply r;
    r.body = std::move(body);
    r.stallAfterBytes = afterBytes;
    return r;
}

HttpTestServer::HttpTestServer() : m_server(new httplib::Server) {}

HttpTestServer::~HttpTestServer() { stop(); }

bool HttpTestServer::start() {
    if (m_thread.joinable()) {
        return true;
    }
    // Enough workers for every client a test runs at once, plus stalled ones.
    m_server->new_task_queue = [] { return new httplib::ThreadPool(32); };
    m_server->set_keep_alive_timeout(1);
    // Copies the request into a plain record, so handlers and tests need no httplib types; the
    // response travels as void* for the same reason.
    auto route = [this](const httplib::Request& req, httplib::Response& res) {
        HttpRecordedRequest rec;
        rec.method = req.method;
        rec.path = req.path;
        rec.body = req.body;
        for (const auto& p : req.params) rec.params.insert(p);
        for (const auto& h : req.headers) rec.headers.insert(h);
        serve(rec, &res);
    };
    // The pattern matches any path, which leaves the choice by path to m_routes in serve().
    const char* any = ".*";
    m_server->Get(any, route);
    m_server->Post(any, route);
    m_server->Put(any, route);
    m_server->Delete(any, route);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        m_port = 0;
        return false;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // The socket already listens; waiting for the loop keeps an early stop() from being missed.
    while (!m_server->is_running()) std::this_thread::yield();
    return true;
}

void HttpTestServer::stop() {
    {
        // The flag changes under the mutex, so a worker between testing its condition and going to
        // sleep can't miss the wake-up.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

std::string HttpTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void HttpTestServer::setReply(const std::string& path, HttpReply reply) {
    setHandler(path, [reply](const HttpRecordedRequest&) { return reply; });
}

void HttpTestServer::setReplies(const std::string& path, std::vector<HttpReply> replies) {
    auto shared = std::make_shared<std::vector<HttpReply>>(std::move(replies));
    auto next = std::make_shared<std::size_t>(0);
    // Handlers run under no lock of ours, so the counter is guarded by its own mutex.
    auto guard = std::make_shared<std::mutex>();
    // With two replies the requests get index 0, 1, 1 and so on, since the counter stops at the
    // size. The empty list is handled first because size() - 1 would wrap around.
    setHandler(path, [shared, next, guard](const HttpRecordedRequest&) {
        std::lock_guard<std::mutex> lock(*guard);
        if (shared->empty()) return HttpReply::withStatus(404, "not found");
        std::size_t i = *next < shared->size() ? (*next)++ : shared->size() - 1;
        return (*shared)[i];
    });
}

void HttpTestServer::setHandler(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Replaces the handler but keeps the hits, so a path scripted again goes on counting.
    m_routes[path].handler = std::move(handler);
}

void HttpTestServer::releaseStalls() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A number instead of a flag: it frees the stalls waiting now, while a later stall
        // remembers the new number and waits for the next release.
        ++m_stallGeneration;
    }
    m_wake.notify_all();
}

int HttpTestServer::requestCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_routes.find(path);
    // A path without a route has no hit counter, so its 404 answers are counted from the records.
    if (it != m_routes.end()) return it->second.hits;
    int n = 0;
    for (const auto& r : m_requests) n += r.path == path ? 1 : 0;
    return n;
}

int HttpTestServer::totalRequests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_requests.size());
}

int HttpTestServer::inFlight() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_inFlight;
}

int HttpTestServer::maxInFlight() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_maxInFlight;
}

std::vector<HttpRecordedRequest> HttpTestServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void HttpTestServer::leave() {
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_inFlight;
}

bool HttpTestServer::waitQuietly(int ms, bool stall) {
    std::unique_lock<std::mutex> lock(m_mutex);
    unsigned generation = m_stallGeneration;
    // A delay passes stall = false and so sleeps through releaseStalls(); stop() ends both kinds
    // of wait.
    auto woken = [&] { return m_stopping || (stall && m_stallGeneration != generation); };
    if (ms < 0) {
        m_wake.wait(lock, woken);
        return false;
    }
    return !m_wake.wait_for(lock, std::chrono::milliseconds(ms), woken);
}

void HttpTestServer::serve(const HttpRecordedRequest& request, void* response) {
    auto& res = *static_cast<httplib::Response*>(response);
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
        // The increment comes first, so the peak includes this request: with 2 in flight and a
        // peak of 2, both become 3.
        m_maxInFlight = std::max(m_maxInFlight, ++m_inFlight);
        auto it = m_routes.find(request.path);
        if (it != m_routes.end()) {
            ++it->second.hits;
            // The handler is copied and called after the lock is gone, so it may call the server's
            // own methods and a slow one doesn't hold up other requests.
            handler = it->second.handler;
        }
    }
    HttpReply reply = handler ? handler(request) : HttpReply::withStatus(404, "not found");
    if (reply.delayMs > 0) {
        waitQuietly(reply.delayMs, false);
    }
    res.status = reply.status;
    for (const auto& h : reply.headers) res.set_header(h.first.c_str(), h.second);
    if (reply.stallAfterBytes < 0) {
        res.set_content(reply.body, reply.contentType.c_str());
        leave();
        return;
    }
    // Stalled: the request stays in flight until the provider gives up.
    auto body = std::make_shared<std::string>(std::move(reply.body));
    // Asking for 10 bytes of a 4-byte body gives a prefix of 4.
    std::size_t prefix = std::min<std::size_t>(static_cast<std::size_t>(reply.stallAfterBytes),
                                               body->size());
    // The announced length is at least one more than the prefix, so httplib still expects data and
    // calls the provider again, where it stalls. A 4-byte body stalled after 4 bytes announces 5;
    // an empty one announces 1.
    res.set_content_provider(
        std::max<std::size_t>(body->size(), prefix + 1), reply.contentType.c_str(),
        [this, body, prefix](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset < prefix) {
                sink.write(body->data() + offset, prefix - offset);
                return true;
            }
            waitQuietly(-1, true);
            return false;  // drops the connection
        },
        [this](bool) { leave(); });
}

} // namespace testsupport
