#pragma once
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testsupport {

// One request as the server saw it.
struct HttpRecordedRequest {
    std::string method;                                        // "GET", "POST", ...
    std::string path;                                          // without the query
    std::multimap<std::string, std::string> params;            // query (and form) parameters
    std::multimap<std::string, std::string> headers;
    std::string body;
};

// A scripted answer.
struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    std::vector<std::pair<std::string, std::string>> headers;  // extra headers
    int delayMs = 0;          // wait this long before answering (cut short by stop())
    // Stall: -1 answers normally. 0 or more sends the status line, the headers (Content-Length of
    // the whole body) and this many body bytes, then sends nothing more until releaseStalls() or
    // stop(), after which the connection is dropped.
    int stallAfterBytes = -1;

    static HttpReply ok(std::string body);
    static HttpReply withStatus(int status, std::string body = std::string());
    // A redirect (302 unless given) to location, which may be a path on this server or a full URL.
    static HttpReply redirect(std::string location, int status = 302);
    static HttpReply stalled(std::string body = std::string(), int afterBytes = 0);
};

// An HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests of the HTTP clients.
// Answers are scripted per path (any method); an unknown path answers 404 "not found".
// It counts requests per path and the requests in flight, and records every request.
// All members are thread-safe. The destructor stops the server.
class HttpTestServer {
public:
    using Handler = std::function<HttpReply(const HttpRecordedRequest&)>;

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Binds and starts serving on a background thread; false when it could not bind.
    bool start();
    // Wakes every delayed or stalled answer, stops serving and joins the threads. Idempotent.
    void stop();

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path (path starts with '/').
    std::string url(const std::string& path) const;

    // Every request to path gets reply.
    void setReply(const std::string& path, HttpReply reply);
    // Request n (0-based) to path gets replies[n]; later requests get the last one.
    void setReplies(const std::string& path, std::vector<HttpReply> replies);
    // Full control: handler computes the reply (it runs on a server thread).
    void setHandler(const std::string& path, Handler handler);

    // Lets every stalled answer go on (their connections are dropped).
    void releaseStalls();

    int requestCount(const std::string& path) const;
    int totalRequests() const;
    int inFlight() const;       // requests being answered right now
    int maxInFlight() const;    // the most ever in flight at once
    std::vector<HttpRecordedRequest> requests() const;

private:
    struct Route {
        Handler handler;
        int hits = 0;
    };

    void serve(const HttpRecordedRequest& request, void* response);
    void leave();
    // Waits up to ms (forever when ms < 0) or until stop()/releaseStalls(); false when woken.
    bool waitQuietly(int ms, bool stall);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<std::string, Route> m_routes;
    std::vector<HttpRecordedRequest> m_requests;
    int m_inFlight = 0;
    int m_maxInFlight = 0;
    bool m_stopping = false;
    unsigned m_stallGeneration = 0;
};

} // namespace testsupport
