/*
 * A TCP server on loopback that plays the game server's part for one client at a time. Its own
 * thread polls for connections, data and tasks, deciphers what arrives into m_messages and signals
 * m_changed, on which the test's Wait methods sleep. The test thread writes to the client directly
 * under m_lock. Work that changes or closes the client socket goes through RunOnServer instead, so
 * it can't happen while the loop is polling that socket.
 */
#include "tests/support/ScriptedGameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <stdexcept>

namespace testsupport {

ScriptedGameServer::ScriptedGameServer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0) throw std::runtime_error("socket failed");
    int yes = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port stays 0 here, so the system picks a free one, which getsockname reads back below.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(m_listen, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || listen(m_listen, 4) != 0)
        throw std::runtime_error("bind/listen failed");
    socklen_t size = sizeof local;
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&local), &size);
    m_port = ntohs(local.sin_port);
    int ends[2];
    // Writing to this pipe wakes the poll. It is non-blocking so that the loop emptying it ends
    // when no bytes are left.
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    m_wakeRead = ends[0];
    m_wakeWrite = ends[1];
    // Started last, because Loop uses the listening socket and the pipe from its first round.
    m_thread = std::thread(&ScriptedGameServer::Loop, this);
}

ScriptedGameServer::~ScriptedGameServer() {
    // The flag is set on the server thread, the one that reads it. The sockets are closed after
    // the join, when no poll can still be using them.
    RunOnServer([this] { m_stop = true; });
    m_thread.join();
    if (m_client >= 0) ::close(m_client);
    ::close(m_listen);
    ::close(m_wakeRead);
    ::close(m_wakeWrite);
}

uint32_t ScriptedGameServer::address() const { return htonl(INADDR_LOOPBACK); }

void ScriptedGameServer::SetAnswerHeartbeats(bool answer) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_answerHeartbeats = answer;
}

// The gate is asked with 0 before the first byte of a split write and with the bytes written so
// far before each later piece; false gives up the rest. It runs under m_lock, so it must not call
// methods of this class that take the lock.
void ScriptedGameServer::SetPieceGate(std::function<bool(size_t written)> gate) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_gate = std::move(gate);
}

// With reading off, the client is left out of the poll: its data waits in the socket and its
// closing goes unnoticed. Going through the server thread means the change is in force on return.
void ScriptedGameServer::SetReading(bool reading) {
    RunOnServer([this, reading] {
        std::lock_guard<std::mutex> guard(m_lock);
        m_reading = reading;
    });
}

// Queues the task, wakes the loop and blocks until the task has run, which is why capturing locals
// by reference works. Calling it from the server thread or with m_lock held would wait forever.
void ScriptedGameServer::RunOnServer(std::function<void()> task) {
    std::promise<void> done;
    auto finished = done.get_future();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_tasks.push_back([&] {
            task();
            done.set_value();
        });
    }
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(m_wakeWrite, &byte, 1);
    finished.wait();
}

void ScriptedGameServer::Loop() {
    while (!m_stop) {
        int client;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            client = m_reading ? m_client : -1;
        }
        pollfd entries[3] = {{m_listen, POLLIN, 0}, {m_wakeRead, POLLIN, 0}, {client, POLLIN, 0}};
        if (poll(entries, client >= 0 ? 3 : 2, 1000) < 0 && errno != EINTR) break;

        if (entries[1].revents) {
            char sink[64];
            while (read(m_wakeRead, sink, sizeof sink) > 0) {
            }
            std::deque<std::function<void()>> tasks;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                // The queue is taken under the lock but run without it, since the tasks of
                // SetReading and CloseClient lock m_lock themselves.
                tasks.swap(m_tasks);
            }
            for (auto& task : tasks) task();
            if (m_stop) break;
        }
        if (entries[0].revents & POLLIN) {
            const int accepted = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (accepted >= 0) {
                int yes = 1;
                setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
                // Takes m_lock itself, so it comes before the guard below. The replaced client
                // doesn't count as closed by its peer.
                DropClient();
                std::lock_guard<std::mutex> guard(m_lock);
                m_client = accepted;
                m_keyed = false;
                // Each connection starts with a new cipher and no leftover bytes; half a packet
                // from the old stream would spoil the framing of the new one.
                m_cipher = localserver::ServerCipher();
                m_pending.clear();
                ++m_connections;
                m_changed.notify_all();
            }
            // Polls again, because the client read at the top of this round may just have been
            // replaced.
            continue;
        }
        if (client >= 0 && (entries[2].revents & (POLLIN | POLLHUP | POLLERR))) OnReadable();
    }
}

void ScriptedGameServer::DropClient() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_client >= 0) ::close(m_client);
    m_client = -1;
}

void ScriptedGameServer::OnReadable() {
    uint8_t buffer[8192];
    // Read without the lock: m_client changes on this thread alone, and a sender isn't held up.
    const ssize_t got = ::recv(m_client, buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
    std::lock_guard<std::mutex> guard(m_lock);
    // Zero is the end of the stream and a negative result an error such as a reset; both count as
    // a close by the peer.
    if (got <= 0) {
        ::close(m_client);
        m_client = -1;
        ++m_peerCloses;
        m_changed.notify_all();
        return;
    }
    m_pending.insert(m_pending.end(), buffer, buffer + got);
    while (m_pending.size() >= 2) {
        // The first two bytes give the size of the whole packet, low byte first: 0x0C 0x01 is 12 +
        // 256 = 268. One read may bring several packets or a part of one, and a part waits in
        // m_pending for the rest.
        const size_t size = m_pending[0] | (m_pending[1] << 8);
        if (size < 8) {  // the client never writes this; stop reading the stream
            m_pending.clear();
            break;
        }
        if (m_pending.size() < size) break;
        std::vector<uint8_t> packet(m_pending.begin(), m_pending.begin() + size);
        m_pending.erase(m_pending.begin(), m_pending.begin() + size);
        Message message;
        message.connection = m_connections;
        // The flag marks the first packet of a connection and stays set until one deciphers. A
        // packet that fails is dropped and the reading goes on.
        if (!m_cipher.DecipherFromClient(packet, !m_keyed, message.packet)) continue;
        m_keyed = true;
        const bool heartbeat = message.packet.mainCmd == 0 && message.packet.subCmd == 2;
        if (heartbeat && m_answerHeartbeats) {
            // Sends the same body back. m_lock is already held, so Send would deadlock here. The
            // answer goes out before the message is recorded, so a test that has seen the
            // heartbeat knows the answer was tried.
            WriteLocked(m_cipher.EncipherToClient(0, 2, message.packet.body), {});
        }
        m_messages.push_back(std::move(message));
        m_changed.notify_all();
    }
}

// The caller holds m_lock. Cuts are offsets into bytes: 10 bytes with cuts 3 and 7 go out as
// pieces of 3, 4 and 3. Without a gate a short pause parts the pieces, so that the client tends to
// read them separately.
bool ScriptedGameServer::WriteLocked(const std::vector<uint8_t>& bytes, const std::vector<size_t>& cuts) {
    if (m_client < 0) return false;
    size_t from = 0;
    std::vector<size_t> ends(cuts);
    ends.push_back(bytes.size());
    const bool split = ends.size() > 1;
    if (split && m_gate && !m_gate(0)) return false;
    for (size_t end : ends) {
        // Skips cuts that are zero, repeated, out of order or past the end.
        if (end <= from || end > bytes.size()) continue;
        if (from > 0) {
            if (!m_gate)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            else if (!m_gate(from))
                return false;
        }
        while (from < end) {
            // May take fewer bytes than offered, hence the loop. The flag turns a write to a
            // closed connection into an error instead of a SIGPIPE that would end the test
            // program.
            const ssize_t put = ::send(m_client, bytes.data() + from, end - from, MSG_NOSIGNAL);
            if (put < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            from += static_cast<size_t>(put);
        }
    }
    return true;
}

bool ScriptedGameServer::Send(uint16_t mainCmd, uint16_t subCmd, const std::vector<uint8_t>& body,
                              const std::vector<size_t>& cuts) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_client < 0) return false;
    return WriteLocked(m_cipher.EncipherToClient(mainCmd, subCmd, body), cuts);
}

// Joins the frames in order into one write under one lock, so the client can get several in a
// single read and no heartbeat answer falls between them.
bool ScriptedGameServer::SendMerged(const std::vector<Reply>& replies) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_client < 0) return false;
    std::vector<uint8_t> all;
    for (const Reply& reply : replies) {
        const auto frame = m_cipher.EncipherToClient(reply.mainCmd, reply.subCmd, reply.body);
        all.insert(all.end(), frame.begin(), frame.end());
    }
    return WriteLocked(all, {});
}

bool ScriptedGameServer::SendRaw(const std::vector<uint8_t>& bytes, const std::vector<size_t>& cuts) {
    std::lock_guard<std::mutex> guard(m_lock);
    return WriteLocked(bytes, cuts);
}

// Enciphers with the current connection's cipher without sending, so a test can change the frame
// and pass it to SendRaw.
std::vector<uint8_t> ScriptedGameServer::Encode(uint16_t mainCmd, uint16_t subCmd, const std::vector<uint8_t>& body) {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_cipher.EncipherToClient(mainCmd, subCmd, body);
}

void ScriptedGameServer::CloseClient(bool reset) {
    RunOnServer([this, reset] {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_client < 0) return;
        if (reset) {
            // Lingering for zero seconds makes close send a reset instead of an orderly end.
            linger abort{1, 0};
            setsockopt(m_client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        ::close(m_client);
        m_client = -1;
    });
}

bool ScriptedGameServer::WaitForConnections(int count, int timeoutMs) {
    std::unique_lock<std::mutex> guard(m_lock);
    // The count runs over the server's whole life, so the wait returns at once when it has already
    // been reached.
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return m_connections >= count; });
}

bool ScriptedGameServer::WaitForPeerCloses(int count, int timeoutMs) {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return m_peerCloses >= count; });
}

bool ScriptedGameServer::WaitForMessages(size_t count, bool heartbeats, int timeoutMs) {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] {
        // Counts one kind alone: with 3 heartbeats and 2 other messages, waiting for 3
        // non-heartbeats goes on.
        size_t seen = 0;
        for (const Message& m : m_messages) {
            const bool isHeartbeat = m.packet.mainCmd == 0 && m.packet.subCmd == 2;
            if (isHeartbeat == heartbeats) ++seen;
        }
        return seen >= count;
    });
}

// The condition is tested at once and after each signal, with m_lock held, so it must use the list
// it is given and not call Messages().
bool ScriptedGameServer::WaitUntil(const std::function<bool(const std::vector<Message>&)>& done, int timeoutMs) {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return done(m_messages); });
}

bool ScriptedGameServer::WaitFor(int connection, uint16_t mainCmd, uint16_t subCmd, int timeoutMs) {
    return WaitUntil(
        [&](const std::vector<Message>& all) {
            for (const Message& m : all)
                if (m.connection == connection && m.packet.mainCmd == mainCmd && m.packet.subCmd == subCmd) return true;
            return false;
        },
        timeoutMs);
}

std::vector<ScriptedGameServer::Message> ScriptedGameServer::Messages() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_messages;
}

std::vector<ScriptedGameServer::Message> ScriptedGameServer::NonHeartbeats() const {
    std::vector<Message> out;
    // Messages() returns a copy, so moving out of it leaves the server's own record whole.
    for (Message& m : Messages())
        if (!(m.packet.mainCmd == 0 && m.packet.subCmd == 2)) out.push_back(std::move(m));
    return out;
}

std::vector<ScriptedGameServer::Message> ScriptedGameServer::Heartbeats() const {
    std::vector<Message> out;
    for (Message& m : Messages())
        if (m.packet.mainCmd == 0 && m.packet.subCmd == 2) out.push_back(std::move(m));
    return out;
}

int ScriptedGameServer::Connections() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_connections;
}

int ScriptedGameServer::PeerCloses() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_peerCloses;
}

} // namespace testsupport
