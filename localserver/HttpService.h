#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "localserver/ServerLog.h"
#include "localserver/faults/HttpFaults.h"

namespace httplib {
class Server;
}

namespace localserver {

// The HTTP side on 127.0.0.1 (cpp-httplib, its own threads): the resource folder as it stands,
// "version.xml" with the entries of the generated "phoneServer2.xml" and "notice.xml" set to their versions,
// and the two statistics endpoints ("sendUXW.html", "tj.php"), recorded in the log and answered 200.
//
// "pay.php" takes the desktop channel's payments (a form: order, fee, game, server, subject, key,
// scheme, account); the pay handler, run on an HTTP thread, credits them. 200 "ok" when it did,
// 400 with its reason when not. The form's key is never logged.
class HttpService {
public:
    // Fields of the pay form by name; false with `why` set when the payment is refused.
    using PayHandler = std::function<bool(const std::map<std::string, std::string>& form, std::string& why)>;

    // `noticeVersion` non-empty: "version.xml" also lists "notice" with it.
    HttpService(ServerLog& log, std::string folder, std::string serverListVersion, std::string noticeVersion = "");
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Before Start.
    void SetPayHandler(PayHandler handler) { m_payHandler = std::move(handler); }
    // Before Start: files failed on purpose (404 or a cut answer) their first few times.
    void SetFaults(const std::vector<HttpFault>& faults) { m_faults = std::make_shared<HttpFaults>(faults); }
    // "a=1&b=x%20y" as its fields (values decoded, "+" a space); a repeated name keeps the first.
    static std::map<std::string, std::string> ParseForm(const std::string& body);

    // The bound port, or 0.
    uint16_t Start(uint16_t port);
    void Stop();

    // "version.xml" as served: the folder's own with the server list's entry set (added when absent);
    // without a file of its own, a root with that one entry.
    static std::string VersionXml(const std::string& folderVersionXml, const std::string& serverListVersion);
    // The same for any entry: the folder's entry of that name set to the version, or added.
    static std::string WithEntry(const std::string& versionXml, const std::string& name, const std::string& version);

private:
    ServerLog& m_log;
    std::string m_folder;
    std::string m_serverListVersion;
    PayHandler m_payHandler;
    std::string m_noticeVersion;
    std::shared_ptr<HttpFaults> m_faults;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
};

} // namespace localserver
