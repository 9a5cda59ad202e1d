#pragma once
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "localserver/HallService.h"
#include "localserver/HttpService.h"
#include "localserver/Players.h"
#include "localserver/RoomCatalog.h"
#include "localserver/RoomService.h"
#include "localserver/ServerLog.h"
#include "localserver/ServerOptions.h"
#include "localserver/net/ServerLoop.h"

namespace localserver {

// The whole local server: HTTP, the hall and the five rooms, run on one network thread (plus
// cpp-httplib's). Start binds every port and writes "phoneServer2.xml"; Stop ends it (any thread).
class GameServer {
public:
    explicit GameServer(const ServerOptions& options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // False with `error` set when a port, the resource folder or the log cannot be had.
    bool Start(std::string& error);
    void Stop();
    // Until Stop, or until --exit-after-games games ended.
    void Wait();

    // "ports http=P hall=P 10037=P 10031=P 10032=P 10038=P 10036=P"
    std::string PortsLine() const;
    uint16_t HttpPort() const { return m_httpPort; }
    const RoomDef& Hall() const { return m_hall; }
    const std::vector<RoomDef>& Rooms() const { return m_rooms; }
    uint16_t RoomPort(uint16_t roomId) const;
    int Errors() const { return m_log.Errors(); }
    int GamesFinished() const { return m_gamesFinished.load(); }
    ServerLog& Log() { return m_log; }

    static constexpr int32_t kGoldPerYuan = 10000;
    static constexpr long kMaxFee = 100000;
    static constexpr int kPayWaitSeconds = 5;

private:
    // Writes "notice.xml" into the resource folder (--notice, else the folder's own, else the
    // built-in one) and gives its root's "ver".
    bool WriteNotice(std::string& version, std::string& error) const;
    void OnGameFinished();  // loop thread
    // A desktop channel payment (HTTP thread): the account is credited on the loop thread.
    bool TakePayment(const std::map<std::string, std::string>& form, std::string& why);

    ServerOptions m_options;
    ServerLog m_log;
    ServerLoop m_loop;
    Players m_players;
    RoomDef m_hall;
    std::vector<RoomDef> m_rooms;
    std::unique_ptr<HallService> m_hallService;
    std::vector<std::unique_ptr<RoomService>> m_roomServices;
    std::unique_ptr<SpeakerService> m_speakers;
    std::unique_ptr<HttpService> m_http;
    uint16_t m_httpPort = 0;
    std::thread m_thread;
    std::atomic<int> m_gamesFinished{0};
    std::mutex m_stopLock;
    std::mutex m_lock;
    std::condition_variable m_done;
    bool m_stopped = false;
};

} // namespace localserver
