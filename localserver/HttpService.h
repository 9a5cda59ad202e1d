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
// "version.xml" with the entry of the generated "phoneServer2.xml" set to that file's version,
// and the two statistics endpoints ("sendUXW.html", "tj.php"), recorded in the log and answered 200.
class HttpService {
public:
    HttpService(ServerLog& log, std::string folder, std::string serverListVersion);
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // The bound port, or 0.
    uint16_t Start(uint16_t port);
    void Stop();

    // "version.xml" as served: the folder's own with the server list's entry set (added when absent);
    // without a file of its own, a root with that one entry.
    static std::string VersionXml(const std::string& folderVersionXml, const std::string& serverListVersion);

private:
    ServerLog& m_log;
    std::string m_folder;
    std::string m_serverListVersion;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
};

} // namespace localserver
