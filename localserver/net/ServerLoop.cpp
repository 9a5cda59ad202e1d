/*
 * Runs listeners, connections, timers and posted tasks on the one thread that calls Run. Bytes go
 * from Read to Frames, which cuts and deciphers packets and calls the connection's handler;
 * answers go through Send into a queue of timed chunks that Flush writes out. Post and Stop take a
 * lock and write to a wake pipe, so other threads can reach the loop through them; the remaining
 * state has no lock. Handlers can close connections during a call, so the code keeps ids and looks
 * them up again.
 */
#include "localserver/net/ServerLoop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/net/PacketHeader.h"

namespace localserver {
namespace {

// Send compares this with what is already queued, so the queue can exceed 1 MiB by the last packet
// added.
constexpr size_t kMaxQueuedBytes = 1 << 20;
constexpr int kHostileTickMs = 25;  // made-up messages per connection: 40 a second

void NonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

} // namespace

ServerLoop::ServerLoop(ServerLog& log) : m_log(log) {
    int pipeFds[2];
    // Both ends are non-blocking: RunPosted can read until the pipe is empty, and a writer does
    // not hang on a full one.
    if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) == 0) {
        m_wakeRead = pipeFds[0];
        m_wakeWrite = pipeFds[1];
    }
}

ServerLoop::~ServerLoop() {
    // The sockets are closed directly and not through Drop, so handlers get no OnClosed when the
    // loop is destroyed.
    for (auto& entry : m_connections) ::close(entry.second->fd);
    for (auto& l : m_listeners) ::close(l.fd);
    if (m_wakeRead >= 0) ::close(m_wakeRead);
    if (m_wakeWrite >= 0) ::close(m_wakeWrite);
}

int64_t ServerLoop::NowMs() {
    // The steady clock keeps delays right when the system time is changed.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Returns the bound port, or 0 on failure. With port 0 the system chooses a free one, which
// getsockname then reports.
uint16_t ServerLoop::Listen(uint16_t port, ConnectionHandler* handler) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // Bound to loopback, so only programs on this machine can connect.
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    local.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || listen(fd, 256) != 0) {
        ::close(fd);
        return 0;
    }
    socklen_t size = sizeof local;
    getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size);
    // Accept loops until accept4 fails; on a blocking listener that last call would hang the whole
    // loop.
    NonBlocking(fd);
    m_listeners.push_back(Listener{fd, handler});
    return ntohs(local.sin_port);
}

void ServerLoop::SetFaults(const LoopFaults& faults) {
    m_faults = faults;
    if (faults.hostileMs <= 0) return;
    // While m_hostile exists, Send also passes each ordinary body through Mangle, so the fault
    // reaches real answers besides the made-up messages.
    m_hostile = std::make_unique<HostileTraffic>(faults.hostileSeed);
    m_hostileUntil = NowMs() + faults.hostileMs;
    m_log.Event("server", "fault: hostile for " + std::to_string(faults.hostileMs) + " ms");
    After(kHostileTickMs, [this] { HostileTick(); });
}

// Every connection that has keyed its cipher gets a made-up message per tick until the time is up.
void ServerLoop::HostileTick() {
    if (NowMs() >= m_hostileUntil) {
        m_log.Event("server", "fault: hostile traffic ends");
        m_hostile.reset();
        return;
    }
    std::vector<int> ids;
    for (const auto& entry : m_connections) {
        // A connection without its key word is left out: a packet sent to it would be enciphered
        // with the placeholder state.
        if (entry.second->keyed && !entry.second->doomed) ids.push_back(entry.first);
    }
    for (int id : ids) {
        const HostileTraffic::Message m = m_hostile->Next();
        Send(id, m.id, m.body);
    }
    After(kHostileTickMs, [this] { HostileTick(); });
}

// Only asks for the end: RunPosted copies the flag to m_stop, and Run finishes its current round,
// including tasks already posted, before it leaves.
void ServerLoop::Stop() {
    {
        std::lock_guard<std::mutex> hold(m_postLock);
        m_stopAsked = true;
    }
    if (m_wakeWrite >= 0) {
        const char byte = 1;
        (void)!::write(m_wakeWrite, &byte, 1);
    }
}

void ServerLoop::Post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> hold(m_postLock);
        m_posted.push_back(std::move(task));
    }
    if (m_wakeWrite >= 0) {
        // The byte only wakes poll and its value is ignored. A failed write on a full pipe loses
        // nothing, since the bytes already there wake the loop.
        const char byte = 1;
        (void)!::write(m_wakeWrite, &byte, 1);
    }
}

void ServerLoop::RunPosted() {
    char drain[64];
    // The pipe is drained before the tasks are taken. A task posted between the two steps costs at
    // most a spare wake-up; in the other order its wake byte could be swallowed while the task
    // stays in the list.
    while (::read(m_wakeRead, drain, sizeof drain) > 0) {
    }
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> hold(m_postLock);
        tasks.swap(m_posted);
        if (m_stopAsked) m_stop = true;
    }
    // Tasks run after the lock is released, so a task may call Post itself; what it adds waits for
    // the next wake-up.
    for (auto& t : tasks) t();
}

uint64_t ServerLoop::After(int ms, std::function<void()> task) {
    const uint64_t id = m_nextTimer++;
    const int64_t due = NowMs() + (ms > 0 ? ms : 0);
    // The key is due time, then id, so timers due in the same millisecond run in the order they
    // were set.
    m_timers.emplace(std::make_pair(due, id), std::move(task));
    m_timerDue[id] = due;
    return id;
}

void ServerLoop::Cancel(uint64_t timer) {
    // m_timerDue gives the due time needed to rebuild the key. A timer that has run or was
    // cancelled is no longer there, so cancelling it again does nothing.
    auto it = m_timerDue.find(timer);
    if (it == m_timerDue.end()) return;
    m_timers.erase(std::make_pair(it->second, timer));
    m_timerDue.erase(it);
}

void ServerLoop::RunDueTimers() {
    const int64_t now = NowMs();
    while (!m_timers.empty() && m_timers.begin()->first.first <= now) {
        // The timer leaves both maps before its task runs, so the task may set or cancel timers
        // without disturbing this loop. One that sets itself again with a positive delay waits for
        // a later pass, as `now` is read once.
        auto task = std::move(m_timers.begin()->second);
        m_timerDue.erase(m_timers.begin()->first.second);
        m_timers.erase(m_timers.begin());
        task();
    }
}

int ServerLoop::NextWaitMs() const {
    // Waits for the nearest timer or front chunk, at most one second: a timer due in 40 ms and a
    // chunk due in 25 ms give 25, and a time already past gives 0.
    int64_t wait = 1000;
    const int64_t now = NowMs();
    if (!m_timers.empty()) wait = std::min<int64_t>(wait, m_timers.begin()->first.first - now);
    for (const auto& entry : m_connections) {
        if (!entry.second->out.empty()) wait = std::min<int64_t>(wait, entry.second->out.front().notBefore - now);
    }
    return wait < 0 ? 0 : static_cast<int>(wait);
}

void ServerLoop::Run() {
    while (!m_stop) {
        std::vector<pollfd> fds;
        std::vector<int> owners;  // 0 wake, -1 - i listener i, else connection id
        fds.push_back(pollfd{m_wakeRead, POLLIN, 0});
        owners.push_back(0);
        for (size_t i = 0; i < m_listeners.size(); ++i) {
            fds.push_back(pollfd{m_listeners[i].fd, POLLIN, 0});
            // Negative numbers keep listeners apart from connection ids: listener 0 is -1,
            // listener 2 is -3, and -1 - owner gives the index back.
            owners.push_back(-1 - static_cast<int>(i));
        }
        const int64_t now = NowMs();
        for (const auto& entry : m_connections) {
            short events = POLLIN;
            // Writability is asked for only once the front chunk is due; otherwise an idle
            // writable socket would make poll return at once all through the delay.
            if (!entry.second->out.empty() && entry.second->out.front().notBefore <= now) events |= POLLOUT;
            fds.push_back(pollfd{entry.second->fd, events, 0});
            owners.push_back(entry.first);
        }
        const int ready = ::poll(fds.data(), fds.size(), NextWaitMs());
        // An interrupted poll is no failure: the dispatch below is skipped, and flushing and
        // timers still get their turn.
        if (ready < 0 && errno != EINTR) {
            m_log.Event("server", std::string("network loop ends: poll failed: ") + std::strerror(errno));
            break;
        }
        for (size_t i = 0; ready > 0 && i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            const int owner = owners[i];
            if (owner == 0) {
                RunPosted();
            } else if (owner < 0) {
                Accept(m_listeners[static_cast<size_t>(-1 - owner)]);
            } else {
                if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) Read(owner);
                // Looked up again because Read may have dropped the connection, through a bad
                // frame, a closed peer or its handler.
                auto it = m_connections.find(owner);
                if (it != m_connections.end() && (fds[i].revents & POLLOUT)) {
                    if (!Flush(*it->second, false)) Drop(owner, "write failed", false);
                }
            }
        }
        // Packets whose delay ran out go now, without waiting for the next writable report.
        std::vector<int> ids;
        // The ids are copied first, since Drop erases from the map and its OnClosed call may close
        // further connections.
        for (const auto& entry : m_connections) ids.push_back(entry.first);
        for (int id : ids) {
            auto it = m_connections.find(id);
            if (it == m_connections.end()) continue;
            // This is where a connection that Send marked as doomed is removed, outside any
            // handler's call to Send.
            if (it->second->doomed) Drop(id, "peer does not read", false);
            else if (!Flush(*it->second, false)) Drop(id, "write failed", false);
        }
        RunDueTimers();
    }
}

void ServerLoop::Accept(const Listener& listener) {
    for (;;) {
        const int fd = ::accept4(listener.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        const int on = 1;
        // Small packets go out at once instead of waiting to be joined with later ones.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto c = std::make_unique<Connection>();
        c->id = m_nextConnection++;
        c->fd = fd;
        c->handler = listener.handler;
        m_log.Event(RoleOf(*c), "connected", c->id);
        m_connections.emplace(c->id, std::move(c));
    }
}

void ServerLoop::Read(int connection) {
    auto it = m_connections.find(connection);
    if (it == m_connections.end()) return;
    uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::recv(it->second->fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            it->second->in.insert(it->second->in.end(), buffer, buffer + n);
            // A read that does not fill the buffer has most likely emptied the socket, so another
            // recv is spared; later bytes make poll report it again.
            if (static_cast<size_t>(n) < sizeof buffer) break;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
        Frames(*it->second);  // whatever arrived whole before the close still counts
        // Frames may already have dropped the connection, and then `it` is no longer valid; the
        // count by id decides before anything else is done.
        if (m_connections.count(connection)) Drop(connection, n == 0 ? "peer closed" : "read failed", false);
        return;
    }
    Frames(*it->second);
}

void ServerLoop::Frames(Connection& c) {
    // The id is copied because `c` is destroyed when the connection is dropped; every later use of
    // `c` depends on the map still holding this id.
    const int id = c.id;
    size_t used = 0;
    while (m_connections.count(id)) {
        const size_t have = c.in.size() - used;
        if (have < 2) break;
        const size_t size = net::GetU16(&c.in[used]);
        const size_t minimum = c.keyed ? net::kHeaderSize : net::kHeaderSize + net::kKeyWordSize;
        // A wrong Size leaves no way to find where the next packet starts, so the connection is
        // closed. The first packet must also have room for the key word.
        if (size < minimum || size > net::kMaxPacketSize) {
            ClientError(id, 0, 0, Bytes(), "malformed frame: Size " + std::to_string(size));
            Drop(id, "malformed frame", false);
            return;
        }
        // An incomplete packet stays in `in`, and the next Read continues it. With 30 bytes there
        // and a Size of 20, one packet is handled and 10 bytes remain.
        if (have < size) break;
        Bytes packet(c.in.begin() + static_cast<long>(used), c.in.begin() + static_cast<long>(used + size));
        used += size;
        ServerCipher::Plain plain;
        const bool first = !c.keyed;
        c.keyed = true;
        if (!c.cipher.DecipherFromClient(packet, first, plain)) {
            ClientError(id, 0, 0, packet, "undecipherable frame");
            Drop(id, "malformed frame", false);
            return;
        }
        ServerLog::Entry e;
        e.connection = id;
        e.role = RoleOf(c);
        e.direction = "in";
        e.mainCmd = plain.mainCmd;
        e.subCmd = plain.subCmd;
        e.body = plain.body.data();
        // Only the part LoggableLength allows is logged, and `withheld` counts the rest: 12 of 20
        // bytes leaves 8 withheld.
        e.bodyLength = body::LoggableLength(plain.mainCmd, plain.subCmd, plain.body);
        e.withheld = plain.body.size() - e.bodyLength;
        m_log.Write(e);
        if (plain.kind != net::kClientKind || !plain.checkOk) {
            ClientError(id, plain.mainCmd, plain.subCmd, Bytes(),
                        plain.kind != net::kClientKind ? "frame kind is not 3" : "check byte does not match");
            continue;  // deciphered, so the streams stay in step; the message itself is refused
        }
        const bool heartbeat = msg::Is(msg::kHeartbeat, plain.mainCmd, plain.subCmd);
        // Heartbeats are left out, so the fault counters below depend on real messages and not on
        // how long the connection has been open.
        if (!heartbeat) ++c.messages;
        c.handler->OnMessage(id, plain.mainCmd, plain.subCmd, plain.body);
        // The handler may have closed this very connection, in which case `c` is gone and must not
        // be read.
        if (!m_connections.count(id)) return;
        if (!heartbeat && m_faults.malformedAfterMessages > 0 && !c.malformedSent &&
            c.messages >= m_faults.malformedAfterMessages) {
            c.malformedSent = true;
            m_log.Event(RoleOf(c), "fault: malformed frame sent", id);
            // This frame claims a Size of 3, less than its own 4 bytes. It bypasses the cipher,
            // whose state stays unchanged, and takes lastNotBefore so it stays behind the packets
            // already queued.
            c.out.push_back(Chunk{Bytes{3, 0, 0, 3}, c.lastNotBefore});
        }
        if (!heartbeat && m_faults.closeAfterMessages > 0 && c.messages >= m_faults.closeAfterMessages) {
            m_log.Event(RoleOf(c), "fault: closing after " + std::to_string(c.messages) + " messages", id);
            Close(id, "fault injection");
            return;
        }
    }
    // Handled packets are cut off in one step at the end, so the buffer is not shifted once per
    // packet.
    if (m_connections.count(id)) c.in.erase(c.in.begin(), c.in.begin() + static_cast<long>(used));
}

bool ServerLoop::Send(int connection, const msg::Id& id, const Bytes& body) {
    auto it = m_connections.find(connection);
    if (it == m_connections.end()) return false;
    Connection& c = *it->second;
    ServerLog::Entry e;
    e.connection = connection;
    e.role = RoleOf(c);
    e.direction = "out";
    e.mainCmd = id.main;
    e.subCmd = id.sub;
    e.body = body.data();
    e.bodyLength = body.size();
    m_log.Write(e);
    size_t queued = 0;
    for (const Chunk& chunk : c.out) queued += chunk.bytes.size();
    if (c.doomed) return false;
    if (queued > kMaxQueuedBytes) {
        // A peer that reads nothing must not hold the server's memory: it is dropped alone, by the
        // loop, since the sender may be in the middle of a table's step.
        c.doomed = true;
        return false;
    }
    // Enciphering happens on queueing, so the queue must keep this order to match the cipher's
    // state. The log entry above holds the body as given, not what Mangle makes of it.
    Bytes packet = c.cipher.EncipherToClient(id.main, id.sub, m_hostile ? m_hostile->Mangle(id, body) : body);
    // No packet is due before the one ahead of it, even when the delay has been shortened in
    // between.
    int64_t notBefore = std::max(NowMs() + m_faults.delayMs, c.lastNotBefore);
    if (m_faults.split && packet.size() > 1) {
        // The halves are due 2 ms apart, so the client may have to join a packet from two reads: 9
        // bytes go as 4 and 5.
        const size_t half = packet.size() / 2;
        c.out.push_back(Chunk{Bytes(packet.begin(), packet.begin() + static_cast<long>(half)), notBefore});
        notBefore += 2;
        c.out.push_back(Chunk{Bytes(packet.begin() + static_cast<long>(half), packet.end()), notBefore});
    } else {
        c.out.push_back(Chunk{std::move(packet), notBefore});
    }
    c.lastNotBefore = notBefore;
    return true;
}

// Returns false only for a real send error; a full socket buffer counts as success, and the rest
// waits for a later round. `all` ignores the due times.
bool ServerLoop::Flush(Connection& c, bool all) {
    const int64_t now = NowMs();
    while (!c.out.empty() && (all || c.out.front().notBefore <= now)) {
        Chunk& chunk = c.out.front();
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // could end the process.
        const ssize_t n = ::send(c.fd, chunk.bytes.data(), chunk.bytes.size(), MSG_NOSIGNAL);
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        if (static_cast<size_t>(n) < chunk.bytes.size()) {
            // After a partial send the remainder stays at the front, so no later chunk can
            // overtake it.
            chunk.bytes.erase(chunk.bytes.begin(), chunk.bytes.begin() + n);
            return true;
        }
        c.out.pop_front();
    }
    return true;
}

void ServerLoop::Close(int connection, const std::string& reason) {
    auto it = m_connections.find(connection);
    if (it == m_connections.end()) return;
    // One attempt without waiting: what the socket does not accept now is lost with the Drop that
    // follows.
    Flush(*it->second, true);
    Drop(connection, reason, false);
}

void ServerLoop::Drop(int connection, const std::string& reason, bool error) {
    auto it = m_connections.find(connection);
    if (it == m_connections.end()) return;
    // The connection is taken out of the map before OnClosed is called, so a handler that sends to
    // or closes this id again finds nothing and does no harm.
    std::unique_ptr<Connection> c = std::move(it->second);
    m_connections.erase(it);
    ::shutdown(c->fd, SHUT_RDWR);
    ::close(c->fd);
    ServerLog::Entry e;
    e.connection = connection;
    e.role = RoleOf(*c);
    e.direction = "event";
    e.text = "closed: " + reason;
    if (error) e.error = reason;
    m_log.Write(e);
    if (c->handler) c->handler->OnClosed(connection);
}

void ServerLoop::ClientError(int connection, uint16_t mainCmd, uint16_t subCmd, const Bytes& body,
                             const std::string& why) {
    ServerLog::Entry e;
    e.connection = connection;
    auto it = m_connections.find(connection);
    // A connection that is already gone is still logged, with an empty role.
    e.role = it != m_connections.end() ? RoleOf(*it->second) : std::string();
    e.direction = "in";
    e.mainCmd = mainCmd;
    e.subCmd = subCmd;
    e.body = body.data();
    e.bodyLength = body::LoggableLength(mainCmd, subCmd, body);
    e.withheld = body.size() - e.bodyLength;
    e.error = why;
    m_log.Write(e);
}

} // namespace localserver
