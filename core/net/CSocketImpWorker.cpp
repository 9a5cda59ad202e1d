// The worker thread's side of CSocketImp: heartbeat, time-out, reads, reassembly and writes.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/PacketBuffer.h"
#include "core/PacketReader.h"
#include "core/net/CSocketImp.h"
#include "core/net/MessageIds.h"
#include "core/net/NetClock.h"

using namespace net;

namespace {

// EINTR counts as well: an interrupted call moved no bytes, and the next pass polls and tries
// again.
bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

} // namespace

void CSocketImp::WorkerMain() {
    while (!m_stop) {
        // Done here because no pass is using a descriptor number between two passes.
        CloseRetiredDescriptors();
        if (m_fd == -1 || m_state != kStateConnected) {
            WaitWhileClosed();
            continue;
        }
        RunPass();
    }
}

void CSocketImp::WaitWhileClosed() {
    // A connect, a close, a queued packet and the end of the object all notify, and the pipe keeps
    // a notice given between the check above and this wait; so an idle client sleeps here.
    if (m_hooks.idleWait) m_hooks.idleWait();
    pollfd entry{m_wake.fd(), POLLIN, 0};
    if (poll(&entry, 1, -1) > 0) m_wake.Drain();
}

void CSocketImp::RunPass() {
    int fd;
    uint32_t generation;
    {
        std::lock_guard<std::mutex> a(m_lockA);
        // Descriptor and generation are read under one hold of lock A, so they belong to the same
        // connection; the generation changes only under both locks, so either one is enough to
        // read it.
        if (m_state != kStateConnected || m_fd < 0) return;
        fd = m_fd;
        generation = m_generation;
    }
    // A packet cut short by a closed connection never leads the next one.
    if (!m_inflight.empty() && m_inflightGeneration != generation) m_inflight.clear();

    const uint32_t now = NowMs();
    // The unsigned difference survives the wrap of the clock: last 0xFFFFFF00 and now 0x00000800
    // give 2304 ms, so a heartbeat is due. While one is unanswered no second is sent.
    if (!m_heartbeatOutstanding && (!m_heartbeatSent || now - m_lastHeartbeat > kHeartbeatIntervalMs)) {
        uint8_t body[8];
        PacketBuffer heartbeat(body, sizeof body);
        heartbeat.AppendU32(now);
        heartbeat.AppendU32(0);
        Queue(msg::kMainControl, msg::kSubHeartbeat, body, sizeof body, true);
    }

    const uint32_t silent = now - m_lastReceive;
    if (silent > kReceiveTimeoutMs) {
        CloseConnection(kCloseLost, false, generation, "receive time-out");
        return;
    }

    // Wake no later than the time-out or the next heartbeat is due.
    uint32_t waitMs = std::min(kMaxWaitMs, kReceiveTimeoutMs + 1 - silent);
    // The +1 matches the "more than" tests above: 500 ms after the last heartbeat the wait is at
    // most 1501 ms, as waking at exactly 2000 would send nothing.
    if (!m_heartbeatOutstanding) {
        const uint32_t since = now - m_lastHeartbeat;
        waitMs = std::min(waitMs, since > kHeartbeatIntervalMs ? 0u : kHeartbeatIntervalMs + 1 - since);
    }
    // POLLOUT is asked for only when bytes wait; an idle socket is nearly always writable, so poll
    // would return at once and the loop would spin.
    bool wantWrite = !m_inflight.empty();
    if (!wantWrite) {
        std::lock_guard<std::mutex> a(m_lockA);
        wantWrite = !m_sendQueue.empty();
    }

    pollfd entries[2] = {{fd, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0},
                         {m_wake.fd(), POLLIN, 0}};
    const int ready = poll(entries, 2, static_cast<int>(waitMs));
    if (entries[1].revents) m_wake.Drain();
    if (wantWrite && ready >= 0 && !(entries[0].revents & POLLOUT) && m_hooks.writeStalled) m_hooks.writeStalled();
    if (ready <= 0 || (entries[0].revents & POLLNVAL)) return;

    const short events = entries[0].revents;
    // A hang-up or error also goes through recv, which hands over bytes still buffered before it
    // gives 0 or the error. After a failed read the descriptor may be stale, so the write is
    // skipped.
    if (events & (POLLIN | POLLHUP | POLLERR)) {
        if (!ReadTurn(fd, generation)) return;
    }
    if (events & POLLOUT) WriteTurn(fd, generation);
}

bool CSocketImp::ReadTurn(int fd, uint32_t generation) {
    // One read per pass, made without a lock; bytes left in the socket make the next poll return
    // at once.
    const ssize_t got = ::recv(fd, m_recvStage, sizeof m_recvStage, 0);
    if (got < 0 && WouldBlock(errno)) return true;
    if (got <= 0) {
        CloseConnection(kCloseLost, false, generation, got == 0 ? "closed by the server" : std::strerror(errno));
        return false;
    }
    if (m_hooks.bytesRead) m_hooks.bytesRead(static_cast<size_t>(got));
    {
        std::lock_guard<std::mutex> b(m_lockB);
        // The main thread may have closed or reconnected since the recv; bytes of the old
        // connection must not enter the new one's reassembly.
        if (generation != m_generation || m_state != kStateConnected) return false;
        TakeReceived(m_recvStage, static_cast<size_t>(got));
    }
    // Runs after lock B is released, since a callback that needs that lock would otherwise block
    // on its own thread.
    ReportPendingLoss();
    // Any bytes restart the time-out, even part of a packet.
    m_lastReceive = NowMs();
    return m_state == kStateConnected;
}

void CSocketImp::WriteTurn(int fd, uint32_t generation) {
    // A new packet is taken only when the last has gone out whole, so the bytes of two packets
    // never mix.
    if (m_inflight.empty()) {
        std::lock_guard<std::mutex> a(m_lockA);
        if (generation != m_generation || m_sendQueue.empty()) return;
        m_inflight = std::move(m_sendQueue.front());
        m_sendQueue.pop_front();
        m_inflightSent = 0;
        m_inflightGeneration = generation;
    }
    // MSG_NOSIGNAL turns a write to a broken connection into an error return; SIGPIPE would by
    // default end the process.
    const ssize_t put = ::send(fd, m_inflight.data() + m_inflightSent, m_inflight.size() - m_inflightSent,
                               MSG_NOSIGNAL);
    if (put < 0) {
        if (WouldBlock(errno)) return;
        m_inflight.clear();
        CloseConnection(kCloseLost, false, generation, std::strerror(errno));
        return;
    }
    // If 600 of 1000 bytes were taken, the next pass goes on at offset 600.
    m_inflightSent += static_cast<size_t>(put);
    if (m_inflightSent >= m_inflight.size()) m_inflight.clear();
}

void CSocketImp::TakeReceived(const uint8_t* data, size_t length) {
    while (m_state == kStateConnected && m_cipher) {
        NetMessage message;
        // Feed advances `data` and lowers `length`, so 30 bytes holding packets of 12 and 10 give
        // two messages and leave 8 bytes pending for the next read.
        switch (m_assembler.Feed(data, length, *m_cipher, message)) {
        case PacketAssembler::kNeedMore:
            return;
        case PacketAssembler::kMalformed:
            CloseConnection(kCloseLost, true, 0, "packet size below 8 or over 8192");
            return;
        case PacketAssembler::kDropped:
            break;
        case PacketAssembler::kMessage:
            HandleMessage(std::move(message));
            break;
        }
    }
}

void CSocketImp::HandleMessage(NetMessage&& message) {
    if (message.MainCmd == msg::kMainControl && message.SubCmd == msg::kSubEcho) {
        // Lock B is held and Send needs lock A, which keeps the order B before A.
        Send(msg::kMainControl, msg::kSubEcho, message.Data.data(), message.Length);
        return;
    }
    if (message.MainCmd == msg::kMainControl && message.SubCmd == msg::kSubHeartbeat) {
        m_heartbeatOutstanding = false;
        // An answer too short to carry the clock gives no sample.
        PacketReader answer(message.Data.data(), message.Data.size());
        uint32_t sent = 0;
        if (answer.ReadU32(sent)) {
            // A clock sent as 5000 and answered at 5080 gives a sample of 80 ms; the oldest
            // samples go first.
            m_samples.push_back(NowMs() - sent);
            while (m_samples.size() > kMaxSamples) m_samples.pop_front();
        }
        return;
    }
    m_messages.push_back(std::move(message));
}
