#include "localserver/HttpService.h"

#include <httplib.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace localserver {

HttpService::HttpService(ServerLog& log, std::string folder, std::string serverListVersion, std::string noticeVersion)
    : m_log(log), m_folder(std::move(folder)), m_serverListVersion(std::move(serverListVersion)),
      m_noticeVersion(std::move(noticeVersion)) {}

HttpService::~HttpService() { Stop(); }

std::string HttpService::VersionXml(const std::string& own, const std::string& version) {
    return WithEntry(own, "phoneServer2", version);
}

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
        e.text = req.method + " " + req.path + " " + std::to_string(res.status) + (req.body.empty() ? "" : " " + req.body);
        log.Write(e);
    };
    m_server->set_logger(record);
    const std::string folder = m_folder;
    const std::string version = m_serverListVersion;
    const std::string notice = m_noticeVersion;
    // The client asks under its download folder ("download/", see core/util/LocalServerHttp.h); the
    // root serves the same files for a browser.
    m_server->Get(R"(/(download/)?version\.xml)", [folder, version, notice](const httplib::Request&, httplib::Response& res) {
        std::ifstream in(folder + "/version.xml", std::ios::binary);
        std::stringstream own;
        if (in) own << in.rdbuf();
        std::string served = VersionXml(own.str(), version);
        if (!notice.empty()) served = WithEntry(served, "notice", notice);
        res.set_content(served, "text/xml");
    });
    auto statistics = [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); };
    m_server->Post(R"(/(.*/)?sendUXW\.html)", statistics);
    m_server->Post(R"(/(.*/)?tj\.php)", statistics);
    if (!m_server->set_mount_point("/download", m_folder) || !m_server->set_mount_point("/", m_folder)) return 0;
    const int bound = port == 0 ? m_server->bind_to_any_port("127.0.0.1") : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return 0;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    return static_cast<uint16_t>(bound);
}

void HttpService::Stop() {
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

} // namespace localserver
