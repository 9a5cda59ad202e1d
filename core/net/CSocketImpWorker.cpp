// The worker thread's side of CSocketImp: heartbeat, time-out, reads, reassembly and writes.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/net/CSocketImp.h"
#include "core/net/NetClock.h"

using namespace net;

namespace {

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

} // namespace

void CSocketImp::WorkerMain() {
    while (!m_stop) {
        CloseRetiredDescriptors();
        if (m_fd == -1 || m_state != kStateConnected) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            continue;
        }
        RunPass();
    }
}

void CSocketImp::RunPass() {
    int fd;
    uint32_t generation;
    {
        std::lock_guard<std::mutex> a(m_lockA);
        if (m_state != kStateConnected || m_fd < 0) return;
        fd = m_fd;
        generation = m_generation;
    }
    // A packet cut short by a closed connection never leads the next one.
    if (!m_inflight.empty() && m_inflightGeneration != generation) m_inflight.clear();

    const uint32_t now = NowMs();
    if (!m_heartbeatOutstanding && (!m_heartbeatSent || now - m_lastHeartbeat > kHeartbeatIntervalMs)) {
        uint8_t body[8];
        PutU32(body, now);
        PutU32(body + 4, 0);
        Queue(0, 2, body, sizeof body, true);
    }

    const uint32_t silent = now - m_lastReceive;
    if (silent > kReceiveTimeoutMs) {
        CloseConnection(kCloseLost, false, generation, "receive time-out");
        return;
    }

    // Wake no later than the time-out or the next heartbeat is due.
    uint32_t waitMs = std::min(kMaxWaitMs, kReceiveTimeoutMs + 1 - silent);
    if (!m_heartbeatOutstanding) {
        const uint32_t since = now - m_lastHeartbeat;
        waitMs = std::min(waitMs, since > kHeartbeatIntervalMs ? 0u : kHeartbeatIntervalMs + 1 - since);
    }
    bool wantWrite = !m_inflight.empty();
    if (!wantWrite) {
        std::lock_guard<std::mutex> a(m_lockA);
        wantWrite = !m_sendQueue.empty();
    }

    pollfd entries[2] = {{fd, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0},
                         {m_wake.fd(), POLLIN, 0}};
    const int ready = poll(entries, 2, static_cast<int>(waitMs));
    if (entries[1].revents) m_wake.Drain();
    if (ready <= 0 || (entries[0].revents & POLLNVAL)) return;

    const short events = entries[0].revents;
    if (events & (POLLIN | POLLHUP | POLLERR)) {
        if (!ReadTurn(fd, generation)) return;
    }
    if (events & POLLOUT) WriteTurn(fd, generation);
}

bool CSocketImp::ReadTurn(int fd, uint32_t generation) {
    const ssize_t got = ::recv(fd, m_recvStage, sizeof m_recvStage, 0);
    if (got < 0 && WouldBlock(errno)) return true;
    if (got <= 0) {
        CloseConnection(kCloseLost, false, generation, got == 0 ? "closed by the server" : std::strerror(errno));
        return false;
    }
    {
        std::lock_guard<std::mutex> b(m_lockB);
        if (generation != m_generation || m_state != kStateConnected) return false;
        m_chunks.emplace_back(m_recvStage, m_recvStage + got);
        while (ReadPacket() != 0) {
        }
    }
    ReportPendingLoss();
    m_lastReceive = NowMs();
    return m_state == kStateConnected;
}

void CSocketImp::WriteTurn(int fd, uint32_t generation) {
    if (m_inflight.empty()) {
        std::lock_guard<std::mutex> a(m_lockA);
        if (generation != m_generation || m_sendQueue.empty()) return;
        m_inflight = std::move(m_sendQueue.front());
        m_sendQueue.pop_front();
        m_inflightSent = 0;
        m_inflightGeneration = generation;
    }
    const ssize_t put = ::send(fd, m_inflight.data() + m_inflightSent, m_inflight.size() - m_inflightSent,
                               MSG_NOSIGNAL);
    if (put < 0) {
        if (WouldBlock(errno)) return;
        m_inflight.clear();
        CloseConnection(kCloseLost, false, generation, std::strerror(errno));
        return;
    }
    m_inflightSent += static_cast<size_t>(put);
    if (m_inflightSent >= m_inflight.size()) m_inflight.clear();
}

int CSocketImp::ReadPacket() {
    if (m_chunks.empty() || m_state != kStateConnected || !m_cipher) return 0;

    size_t filled = 0;
    for (;;) {
        if (m_chunks.empty()) {
            // Not a whole packet yet: keep what has arrived as one chunk.
            m_chunks.emplace_back(m_reassembly, m_reassembly + filled);
            return 0;
        }
        std::vector<uint8_t> chunk = std::move(m_chunks.front());
        m_chunks.pop_front();
        if (filled + chunk.size() > kReassemblySize) {
            CloseConnection(kCloseLost, true, 0, "more than 8192 bytes pending");
            return 0;
        }
        std::memcpy(m_reassembly + filled, chunk.data(), chunk.size());
        filled += chunk.size();
        if (filled < 2) continue;

        const uint16_t size = GetU16(m_reassembly);
        if (size < kHeaderSize) {
            CloseConnection(kCloseLost, true, 0, "packet size below 8");
            return 0;
        }
        if (filled < size) continue;

        if (filled > size) m_chunks.emplace_front(m_reassembly + size, m_reassembly + filled);
        // Every packet is deciphered, also one that is dropped, so that the stream stays in step.
        m_cipher->Decrypt(m_reassembly, size);
        const size_t length = size - kHeaderSize;
        if (length > kMaxRecvBody) return 1;

        NetMessage message;
        message.MainCmd = GetU16(m_reassembly + 4);
        message.SubCmd = GetU16(m_reassembly + 6);
        message.Length = static_cast<uint16_t>(length);
        message.Data.assign(m_reassembly + kHeaderSize, m_reassembly + kHeaderSize + length);
        HandleMessage(std::move(message));
        return 1;
    }
}

void CSocketImp::HandleMessage(NetMessage&& message) {
    if (message.MainCmd == 0 && message.SubCmd == 1) {
        Send(0, 1, message.Data.data(), message.Length);
        return;
    }
    if (message.MainCmd == 0 && message.SubCmd == 2) {
        m_heartbeatOutstanding = false;
        // An answer too short to carry the clock gives no sample.
        if (message.Length >= 4) {
            m_samples.push_back(NowMs() - GetU32(message.Data.data()));
            while (m_samples.size() > kMaxSamples) m_samples.pop_front();
        }
        return;
    }
    m_messages.push_back(std::move(message));
}
