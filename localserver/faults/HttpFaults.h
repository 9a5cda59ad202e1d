#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace localserver {

// A file the HTTP side fails on purpose a set number of times before it serves it as usual: for
// the client's tests of a resource update that fails and is retried.
struct HttpFault {
    enum class Kind {
        NotFound,  // answered 404
        Cut,       // the answer's length is sent, then the connection is cut halfway through the body
    };
    std::string file;  // the requested path's last part, e.g. "vip.xml"
    Kind kind = Kind::NotFound;
    int times = 0;
};

// "NAME:COUNT" (COUNT from 1; NAME without '/'); false when malformed.
bool ParseHttpFault(const std::string& text, HttpFault::Kind kind, HttpFault& out);

// The failures left, taken by the HTTP threads.
class HttpFaults {
public:
    explicit HttpFaults(const std::vector<HttpFault>& faults);

    // Once per request of a file: true with `kind` set while the file has failures left, each such
    // call using one up. Any thread.
    bool Take(const std::string& file, HttpFault::Kind& kind);

private:
    std::mutex m_lock;
    std::map<std::string, HttpFault> m_left;
};

} // namespace localserver
