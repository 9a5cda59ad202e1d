#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "localserver/ServerLog.h"

namespace httplib {
class Server;
}

namespace localserver {

// The HTTP side on 127.0.0.1 (cpp-httplib, its own threads): the resource folder as it stands,
// "version.xml" with the entries of the generated "phoneServer2.xml" and "notice.xml" set to their versions,
// and the two statistics endpoints ("sendUXW.html", "tj.php"), recorded in the log and answered 200.
class HttpService {
public:
    // `noticeVersion` non-empty: "version.xml" also lists "notice" with it.
    HttpService(ServerLog& log, std::string folder, std::string serverListVersion, std::string noticeVersion = "");
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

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
    std::string m_noticeVersion;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
};

} // namespace localserver
