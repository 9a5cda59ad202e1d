/*
 * Serves a folder over HTTP on the loopback address, with a few answers computed instead of read
 * from disk. Start builds a fresh server, registers the handlers and mount points, binds, and then
 * runs the listening loop on its own thread; Stop ends that loop and joins the thread. A request
 * first meets the pre-routing handler, which may answer it with a planned fault or a computed
 * version.xml; what it leaves unhandled goes on to the POST routes and the mounted folder. The
 * handlers work on copies of the settings taken in Start, so a later change of a setter's value
 * does not reach a running server.
 */
#include "localserver/HttpService.h"

#include <chrono>

#include <httplib.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace localserver {

HttpService::HttpService(ServerLog& log, std::string folder, std::string serverListVersion, std::string noticeVersion)
    : m_log(log), m_folder(std::move(folder)), m_serverListVersion(std::move(serverListVersion)),
      m_noticeVersion(std::move(noticeVersion)) {}

// Destroying a std::thread that is still joinable terminates the process, so the loop is stopped
// and joined before the members go.
HttpService::~HttpService() { Stop(); }

std::string HttpService::VersionXml(const std::string& own, const std::string& version) {
    return WithEntry(own, "phoneServer2", version);
}

// Three cases: no text gives a small document holding just this entry, an element with this name
// is replaced whole (its other attributes go too), and otherwise the entry is inserted before the
// last closing tag. Text without a closing tag comes back unchanged.
std::string HttpService::WithEntry(const std::string& own, const std::string& name, const std::string& version) {
    const std::string entry = "<file name=\"" + name + "\" ver=\"" + version + "\"/>";
    if (own.empty()) return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<version>\n  " + entry + "\n</version>\n";
    // Names are the server's own table names: letters and digits only.
    const std::regex existing("<[A-Za-z_][^<>]*name=\"" + name + "\"[^<>]*/>");
    if (std::regex_search(own, existing)) return std::regex_replace(own, existing, entry, std::regex_constants::format_first_only);
    const size_t close = own.rfind("</");
    if (close == std::string::npos) return own;
    return own.substr(0, close) + "  " + entry + "\n" + own.substr(close);
}

uint16_t HttpService::Start(uint16_t port) {
    m_server = std::make_unique<httplib::Server>();
    ServerLog& log = m_log;
    auto record = [&log](const httplib::Request& req, const httplib::Response& res) {
        ServerLog::Entry e;
        e.role = "http";
        e.direction = "in";
        // A payment's form holds the channel's key: its body stays out of the log.
        const bool secret = req.path.size() >= 7 && req.path.compare(req.path.size() - 7, 7, "pay.php") == 0;
        e.text = req.method + " " + req.path + " " + std::to_string(res.status) +
                 (req.body.empty() || secret ? "" : " " + req.body);
        log.Write(e);
    };
    m_server->set_logger(record);
    const std::string folder = m_folder;
    const std::string version = m_serverListVersion;
    const std::string notice = m_noticeVersion;
    // The client asks under its download folder ("download/", see core/util/LocalServerHttp.h); the
    // root serves the same files for a browser.
    // "version.xml" is made here even where the folder holds one of its own, which the mount
    // points would otherwise serve as it stands; so it is answered before the routing.
    const std::regex versionPath(R"(/(download/)?version\.xml)");
    // The file is read again for each request, so an edit shows without a restart. A missing file
    // leaves the stream empty, which VersionXml turns into a document of its own.
    auto versionXml = [folder, version, notice](httplib::Response& res) {
        std::ifstream in(folder + "/version.xml", std::ios::binary);
        std::stringstream own;
        if (in) own << in.rdbuf();
        std::string served = VersionXml(own.str(), version);
        if (!notice.empty()) served = WithEntry(served, "notice", notice);
        res.set_content(served, "text/xml");
    };
    std::shared_ptr<HttpFaults> faults = m_faults;
    m_server->set_pre_routing_handler([faults, &log, versionPath, versionXml](const httplib::Request& req, httplib::Response& res) {
        // The part after the last slash; without a slash, rfind gives npos, and npos + 1 wraps to
        // 0, which keeps the whole path.
        const std::string file = req.path.substr(req.path.rfind('/') + 1);
        HttpFault::Kind kind;
        if (faults && faults->Take(file, kind)) {
            if (kind == HttpFault::Kind::NotFound) {
                log.Event("http", "fault: " + file + " answered 404");
                res.status = 404;
                res.set_content("not found (fault injection)", "text/plain");
            } else {
                log.Event("http", "fault: " + file + " cut short");
                // The length promised is more than is sent: the provider gives up after a piece.
                res.set_content_provider(4096, "text/xml", [](size_t offset, size_t, httplib::DataSink& sink) {
                    static const char kPiece[] = "<?xml version=\"1.0\"?>\n<vip ";
                    if (offset == 0) sink.write(kPiece, sizeof kPiece - 1);
                    return false;
                });
            }
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.method == "GET" && std::regex_match(req.path, versionPath)) {
            versionXml(res);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto statistics = [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); };
    m_server->Post(R"(/(.*/)?sendUXW\.html)", statistics);
    m_server->Post(R"(/(.*/)?tj\.php)", statistics);
    PayHandler pay = m_payHandler;
    m_server->Post(R"(/(.*/)?pay\.php)", [pay](const httplib::Request& req, httplib::Response& res) {
        std::string why = "payments are not taken here";
        // With no handler set, the request is refused with the default reason; a handler that
        // refuses may replace it through `why`.
        if (pay && pay(ParseForm(req.body), why)) {
            res.set_content("ok", "text/plain");
        } else {
            res.status = 400;
            res.set_content(why, "text/plain");
        }
    });
    if (!m_server->set_mount_point("/download", m_folder) || !m_server->set_mount_point("/", m_folder)) return 0;
    // Binding happens before the thread starts, so the caller learns the real port (port 0 lets
    // the system choose one) and a failure is returned as 0 with no thread running.
    const int bound = port == 0 ? m_server->bind_to_any_port("127.0.0.1") : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return 0;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop that comes before the listening loop runs is lost (the loop would then run for ever
    // and Stop's join hang): start returns once the loop runs, bounded.
    for (int waited = 0; !m_server->is_running() && waited < 5000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return static_cast<uint16_t>(bound);
}

// Works before Start and when called twice: the server pointer and the joinable check cover both.
void HttpService::Stop() {
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A "%" without two hex digits after it is kept as it stands. "%41" becomes 4 * 16 + 1 = 65, the
// letter A, while "%4" at the end stays "%4".
std::string DecodeFormValue(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// The body is split at "&" and "=" before decoding, so an encoded "%26" stays inside its value.
// "a&b=1" gives a with an empty value and b with "1"; empty pieces, as in "a=1&&b=2", are skipped.
std::map<std::string, std::string> HttpService::ParseForm(const std::string& body) {
    std::map<std::string, std::string> form;
    size_t start = 0;
    // The start may equal the size, which yields one empty piece; the step to end + 1 then passes
    // the size and ends the loop.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        if (!pair.empty()) {
            const std::string name = DecodeFormValue(pair.substr(0, eq));
            const std::string value = eq == std::string::npos ? std::string() : DecodeFormValue(pair.substr(eq + 1));
            form.emplace(name, value);
        }
        start = end + 1;
    }
    return form;
}

} // namespace localserver
