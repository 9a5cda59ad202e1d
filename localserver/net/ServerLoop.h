#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "localserver/ServerLog.h"
#include "localserver/faults/HostileTraffic.h"
#include "localserver/net/ServerCipher.h"
#include "localserver/protocol/Bodies.h"
#include "localserver/protocol/Messages.h"

namespace localserver {

// What a listening port's service is told. Calls come on the loop thread only.
class ConnectionHandler {
public:
    virtual ~ConnectionHandler() = default;
    virtual std::string Role() const = 0;
    virtual void OnMessage(int connection, uint16_t mainCmd, uint16_t subCmd, const Bytes& body) = 0;
    // The connection is gone (peer closed, error, or the server closed it); it takes no more sends.
    virtual void OnClosed(int connection) = 0;
};

// Faults the loop injects on every connection, for the tests of the client and of this server.
struct LoopFaults {
    int closeAfterMessages = 0;    // close once a connection has sent this many (heartbeats aside)
    int malformedAfterMessages = 0;  // once it has sent this many, write it a frame of Size 3
    int delayMs = 0;               // hold every outgoing packet this long
    bool split = false;            // write every outgoing packet in two pieces, 2 ms apart
    int hostileMs = 0;             // for this long from the start: random messages, real ones mangled
    uint32_t hostileSeed = 1;
};

// The server's one network thread: listeners on 127.0.0.1, every connection's framing and cipher
// (the server's half, ServerCipher), timers. Everything below runs on the loop thread, except
// Stop and Post, which any thread may call. A connection that breaks the framing is logged as an
// error and closed alone; the others go on.
class ServerLoop {
public:
    explicit ServerLoop(ServerLog& log);
    ~ServerLoop();
    ServerLoop(const ServerLoop&) = delete;
    ServerLoop& operator=(const ServerLoop&) = delete;

    // Before Run. The bound port, or 0 when the port cannot be had (0 asks for a free one).
    uint16_t Listen(uint16_t port, ConnectionHandler* handler);
    void SetFaults(const LoopFaults& faults);

    void Run();
    void Stop();
    void Post(std::function<void()> task);

    // False when the connection is gone.
    bool Send(int connection, const msg::Id& id, const Bytes& body);
    // Writes what is pending, then closes; the handler's OnClosed runs before Close returns, so a
    // handler closes only where it may be told of it.
    void Close(int connection, const std::string& reason);
    bool IsOpen(int connection) const { return m_connections.count(connection) != 0; }

    uint64_t After(int ms, std::function<void()> task);
    void Cancel(uint64_t timer);
    static int64_t NowMs();

    // A client message that breaks a rule: logged with the "error" field.
    void ClientError(int connection, uint16_t mainCmd, uint16_t subCmd, const Bytes& body, const std::string& why);
    ServerLog& Log() { return m_log; }

private:
    struct Chunk {
        Bytes bytes;
        int64_t notBefore = 0;
    };
    struct Connection {
        int id = 0;
        int fd = -1;
        ConnectionHandler* handler = nullptr;
        ServerCipher cipher;
        bool keyed = false;
        Bytes in;
        std::deque<Chunk> out;
        int64_t lastNotBefore = 0;
        int messages = 0;
        bool malformedSent = false;
        bool doomed = false;  // dropped by the loop at the end of this pass
    };
    struct Listener {
        int fd = -1;
        ConnectionHandler* handler = nullptr;
    };

    void Accept(const Listener& listener);
    void Read(int connection);
    void Frames(Connection& c);
    bool Flush(Connection& c, bool all);
    void Drop(int connection, const std::string& reason, bool error);
    void RunDueTimers();
    void RunPosted();
    int NextWaitMs() const;
    std::string RoleOf(const Connection& c) const { return c.handler ? c.handler->Role() : std::string(); }

    void HostileTick();

    ServerLog& m_log;
    LoopFaults m_faults;
    std::unique_ptr<HostileTraffic> m_hostile;
    int64_t m_hostileUntil = 0;
    std::vector<Listener> m_listeners;
    std::map<int, std::unique_ptr<Connection>> m_connections;
    int m_nextConnection = 1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    bool m_stop = false;

    std::map<std::pair<int64_t, uint64_t>, std::function<void()>> m_timers;
    std::map<uint64_t, int64_t> m_timerDue;
    uint64_t m_nextTimer = 1;

    std::mutex m_postLock;  // guards m_posted and m_stopAsked
    std::vector<std::function<void()>> m_posted;
    bool m_stopAsked = false;
};

} // namespace localserver
