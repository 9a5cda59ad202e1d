/*
 * Runs one TCP connection at a time together with a worker thread that m_wake rouses. Connecting
 * happens on the calling thread; outgoing packets are enciphered and queued under m_lockA, and
 * incoming messages are taken out under m_lockB. Code that needs both takes B before A. Each
 * connection gets its own cipher and generation number, and closing drops the cipher while both
 * locks are held. Reports to the callback go out under m_callbackLock, with neither A nor B held
 * by the reporting code.
 */
#include "core/net/CSocketImp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/CCLog.h"
#include "core/PacketReader.h"
#include "core/net/CEncrypt.h"
#include "core/net/NetClock.h"

using namespace net;

ISocket* CSocketImp::Create() {
    CSocketImp* socket = new CSocketImp();
    // A half-initialised object can simply be deleted: the destructor tests each handle before it
    // releases it.
    if (!socket->Init()) {
        delete socket;
        return nullptr;
    }
    return socket;
}

CSocketImp::CSocketImp() = default;

bool CSocketImp::Init() {
    if (!m_wake.Open()) return false;
    // Left unconnected; CloseConnection copies it over the descriptor of a closing connection.
    m_deadSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_deadSocket < 0) return false;
    // The listener captures this, so the destructor has to remove it.
    m_clockListener = AddClockListener([this] { m_wake.Notify(); });
    return true;
}

CSocketImp::~CSocketImp() {
    // The worker must be told to stop and be woken before the join, or the join could wait for a
    // sleeping thread; descriptors and cipher go only after it.
    m_stop = true;
    m_wake.Notify();
    if (m_worker.joinable()) {
        // The last reference can be dropped on the worker itself, and a thread can't join itself.
        if (m_worker.get_id() == std::this_thread::get_id())
            m_worker.detach();
        else
            m_worker.join();
    }
    // Done while m_wake still exists, as the listener uses it.
    if (m_clockListener) RemoveClockListener(m_clockListener);
    if (m_fd >= 0) ::close(m_fd);
    for (int fd : m_retired) ::close(fd);
    if (m_deadSocket >= 0) ::close(m_deadSocket);
    if (m_cipher) m_cipher->Release();
}

int CSocketImp::AddRef() { return ++m_refCount; }

int CSocketImp::Release() {
    // Copied first: the members are gone after the delete.
    const int left = --m_refCount;
    if (left == 0) delete this;
    return left;
}

int CSocketImp::StartThread() {
    // A write to a reset connection must fail with an error, not end the process.
    signal(SIGPIPE, SIG_IGN);
    // A second call keeps the running worker.
    if (!m_worker.joinable()) m_worker = std::thread(&CSocketImp::WorkerMain, this);
    return 1;
}

// Expects a non-blocking descriptor, the address in network byte order and the port in host order.
// The descriptor stays the caller's to close, and errno tells the cause of a failure.
bool CSocketImp::ConnectBounded(int fd, uint32_t address, uint16_t port) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = address;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return true;
    // On a non-blocking socket this error only means that the connect is still under way.
    if (errno != EINPROGRESS) return false;

    // Short waits, so that the bound follows the connection's clock.
    const uint32_t start = NowMs();
    for (;;) {
        pollfd entry{fd, POLLOUT, 0};
        const int ready = poll(&entry, 1, 50);
        // Ready does not mean connected: a failed attempt also wakes the poll, and SO_ERROR tells
        // the two apart.
        if (ready > 0) {
            int error = 0;
            socklen_t size = sizeof error;
            if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return false;
            // Passed on through errno, so the caller's log names the real cause.
            errno = error;
            return error == 0;
        }
        if (ready < 0 && errno != EINTR) return false;
        // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
        // The test follows a wait of up to 50 ms, so the limit can be overrun by about that much.
        if (NowMs() - start > kConnectTimeoutMs) {
            errno = ETIMEDOUT;
            return false;
        }
    }
}

// Blocks the calling thread until the connection stands, fails or times out. Gives 1 on success
// and -1 otherwise; the state becomes connected only at the very end.
int CSocketImp::Connect(uint32_t address, uint16_t port) {
    // A live connection would otherwise leak its descriptor.
    if (m_state == kStateConnected) Close(kCloseQuiet);

    // Packets still queued were enciphered for the old connection and mean nothing under a new
    // cipher. Messages already received stay in m_messages.
    ClearQueues();
    m_lastReceive = NowMs();

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        cocos2d::CCLog("socket: cannot create: %s", std::strerror(errno));
        return -1;
    }
    m_fd = fd;
    if (!ConnectBounded(fd, address, port)) {
        cocos2d::CCLog("socket: connect failed: %s", std::strerror(errno));
        std::lock_guard<std::mutex> a(m_lockA);
        ::close(fd);
        // Forgotten at once, so the destructor can't close a number the system may have given out
        // again.
        m_fd = -1;
        return -1;
    }

    // Closing resets the connection at once and drops unsent data.
    linger noLinger{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);

    {
        // The same order as in CloseConnection; the reverse could deadlock with a close on another
        // thread.
        std::lock_guard<std::mutex> b(m_lockB);
        std::lock_guard<std::mutex> a(m_lockA);
        if (m_cipher) m_cipher->Release();
        // Cipher streams can't carry over, so the first packet sent on this connection brings the
        // key word again.
        m_cipher = CEncrypt::Create();
        // A loss noticed on the previous connection carries the old number and can no longer close
        // this one.
        ++m_generation;
        m_lastReceive = NowMs();
        // Under both locks with the generation: a pass of the old connection can't undo it.
        m_lastHeartbeat = 0;
        m_outstandingHeartbeat = 0;
        m_heartbeatSent = false;
        m_heartbeatOutstanding = false;
        // Set last: Queue and Recv test the state before they lock, so the rest must be ready by
        // then.
        m_state = kStateConnected;
    }
    m_wake.Notify();
    {
        // A and B are free again here, so the callback may send or receive. The lock is recursive,
        // so it may also replace itself.
        std::lock_guard<std::recursive_mutex> reporting(m_callbackLock);
        if (ISocketCallBack* callback = m_callback.load()) callback->OnConnected(this);
    }
    return 1;
}

// Tries the text as a numeric IPv4 address first and looks it up as a name only if that fails; the
// lookup blocks the caller.
int CSocketImp::ConnectHost(const char* host, uint16_t port) {
    if (!host) return -1;
    in_addr address{};
    if (inet_pton(AF_INET, host, &address) != 1) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) {
            cocos2d::CCLog("socket: cannot resolve %s", host);
            return -1;
        }
        // Takes the first result. The hints ask for IPv4 only, which makes the cast valid, and the
        // address is copied before the list is freed.
        address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
        freeaddrinfo(found);
    }
    // This all-ones value is the broadcast address, not a server.
    if (address.s_addr == INADDR_NONE) return -1;
    return Connect(address.s_addr, port);
}

int32_t CSocketImp::SendCmd(uint16_t mainCmd, uint16_t subCmd) { return Send(mainCmd, subCmd, nullptr, 0); }

int32_t CSocketImp::Send(uint16_t mainCmd, uint16_t subCmd, const void* body, int length) {
    return Queue(mainCmd, subCmd, body, length, false);
}

// Builds, enciphers and queues one packet. A result of 0 means queued, not yet sent.
int32_t CSocketImp::Queue(uint16_t mainCmd, uint16_t subCmd, const void* body, int length, bool heartbeat) {
    if (m_state != kStateConnected || length < 0 || static_cast<size_t>(length) > kMaxSendBody ||
        (length > 0 && !body))
        return kSendRefused;
    {
        // Waits for the lock: the worker holds it only for a moment, and a refusal here would
        // silently lose the message.
        std::lock_guard<std::mutex> a(m_lockA);
        // The connection may have closed, and its cipher gone, since the check above.
        if (m_state != kStateConnected || !m_cipher) return kSendRefused;
        // Only the commands are written here; Encrypt fills in the four bytes before them. The
        // staging buffer is shared by all senders, so it is used only under the lock.
        PutU16(m_sendStage + 4, mainCmd);
        PutU16(m_sendStage + 6, subCmd);
        if (length > 0) std::memcpy(m_sendStage + kHeaderSize, body, static_cast<size_t>(length));
        // Enciphering and queueing must stay under one lock: if two senders swapped places in
        // between, the packets would leave in another order than the cipher stream. The returned
        // size can exceed the one passed in, as the first packet gains the key word.
        const uint16_t size = m_cipher->Encrypt(m_sendStage, static_cast<uint16_t>(length + kHeaderSize));
        m_sendQueue.emplace_back(m_sendStage, m_sendStage + size);
        if (heartbeat) {
            // Only a heartbeat that is really on its way to this connection awaits an answer.
            uint32_t clock = 0;
            // Reads the clock back from the heartbeat's own body; a body under 4 bytes leaves it
            // 0.
            PacketReader(body, length).ReadU32(clock);
            m_lastHeartbeat = clock;
            m_outstandingHeartbeat = clock;
            m_heartbeatSent = true;
            m_heartbeatOutstanding = true;
        }
    }
    m_wake.Notify();
    return 0;
}

// Hands out the oldest message and gives 1, or 0 when there is none. Any pointer may be null, and
// the message is removed all the same. A buffer must have room for the whole message, since its
// size is not passed in.
int CSocketImp::Recv(uint16_t* mainCmd, uint16_t* subCmd, void* buffer, uint16_t* length) {
    if (m_state != kStateConnected) return 0;
    NetMessage message;
    {
        std::lock_guard<std::mutex> b(m_lockB);
        if (m_messages.empty()) return 0;
        // Moved out under the lock and copied to the caller after it, so the lock is held only
        // briefly.
        message = std::move(m_messages.front());
        m_messages.pop_front();
    }
    if (mainCmd) *mainCmd = message.MainCmd;
    if (subCmd) *subCmd = message.SubCmd;
    if (length) *length = message.Length;
    if (buffer && message.Length > 0) std::memcpy(buffer, message.Data.data(), message.Length);
    return 1;
}

int CSocketImp::Close(int reason) {
    // Generation 0 closes whichever connection is current.
    CloseConnection(reason, false, 0, "closed by the program");
    return 0;
}

// Gives true only to the call that really closed the connection. Pass holdingB as true when the
// caller already has m_lockB, because taking it twice would deadlock. A generation other than 0
// must match the current connection.
bool CSocketImp::CloseConnection(int reason, bool holdingB, uint32_t generation, const char* why) {
    if (m_state == kStateClosed) return false;
    std::unique_lock<std::mutex> b(m_lockB, std::defer_lock);
    if (!holdingB) b.lock();
    {
        // The cipher goes only while both locks are held: no decipher or encipher is running.
        std::lock_guard<std::mutex> a(m_lockA);
        // Tested again because another thread may have closed while this one waited for the locks;
        // so one connection is closed, and its loss reported, once.
        if (m_state == kStateClosed) return false;
        // If an error was seen on generation 3 and the program has since reconnected as 4, the new
        // connection is left alone.
        if (generation != 0 && generation != m_generation) return false;
        m_state = kStateClosed;
        if (m_fd >= 0) {
            // Releases the connection (a reset, lingering being off) but keeps the number taken.
            if (dup2(m_deadSocket, m_fd) >= 0) {
                // As long as the number is taken, a call still using it meets the dead socket and
                // not some newly opened file. CloseRetiredDescriptors frees it later.
                m_retired.push_back(m_fd);
                m_hasRetired = true;
            } else {
                ::close(m_fd);
            }
        }
        m_fd = -1;
        if (m_cipher) m_cipher->Release();
        m_cipher = nullptr;
    }
    if (reason == kCloseLost) cocos2d::CCLog("socket: connection lost: %s", why);
    m_wake.Notify();
    // Only a lost connection is reported; any other reason ends here.
    if (reason != kCloseLost) return true;
    if (holdingB)
        m_lossPending = true;
    else {
        // The callback may call Recv, which takes this lock. When the caller holds it, the loss is
        // only noted above, for ReportPendingLoss.
        b.unlock();
        ReportLoss();
    }
    return true;
}

// Call it only where no use of an old descriptor is still running, since the numbers become free
// for reuse here.
void CSocketImp::CloseRetiredDescriptors() {
    if (!m_hasRetired) return;
    std::lock_guard<std::mutex> a(m_lockA);
    for (int fd : m_retired) ::close(fd);
    m_retired.clear();
    m_hasRetired = false;
}

void CSocketImp::ReportLoss() {
    // Held through the whole call, which lets ClearCallback wait for a report that is under way.
    std::lock_guard<std::recursive_mutex> reporting(m_callbackLock);
    if (ISocketCallBack* callback = m_callback.load()) callback->OnClosed(this);
}

void CSocketImp::ReportPendingLoss() {
    bool pending;
    {
        // The flag is read and cleared in one step, so a loss is reported once, and the report
        // goes out after the lock is released.
        std::lock_guard<std::mutex> b(m_lockB);
        pending = m_lossPending;
        m_lossPending = false;
    }
    if (pending) ReportLoss();
}

int CSocketImp::SetCallback(ISocketCallBack* callback) {
    // Waits while a report runs on another thread, so a callback is not exchanged in the middle of
    // its own call.
    std::lock_guard<std::recursive_mutex> reporting(m_callbackLock);
    m_callback = callback;
    return 1;
}

// Once this returns, no other thread is inside the old callback and no later report reaches it, so
// its owner may free it. Called from within a report it does not wait, the lock being recursive.
int CSocketImp::ClearCallback() {
    std::unique_lock<std::recursive_mutex> reporting(m_callbackLock, std::try_to_lock);
    // The first attempt only finds out whether a wait is coming, so that the hook can run before
    // it.
    if (!reporting.owns_lock()) {
        if (m_hooks.clearWaits) m_hooks.clearWaits();
        reporting.lock();
    }
    m_callback = nullptr;
    return 1;
}

// Gives the larger of the mean sample and the age of an unanswered heartbeat, so the value grows
// as soon as answers stop: samples of 40 and 60 give 50, but a heartbeat waiting for 300 ms gives
// 300.
uint32_t CSocketImp::GetAverageDelay() {
    uint32_t mean = 0;
    {
        std::lock_guard<std::mutex> b(m_lockB);
        if (!m_samples.empty()) {
            // 64 bits, so adding up many 32-bit samples can't overflow.
            uint64_t sum = 0;
            for (uint32_t sample : m_samples) sum += sample;
            mean = static_cast<uint32_t>(sum / m_samples.size());
        }
    }
    if (m_heartbeatOutstanding) {
        const uint32_t age = NowMs() - m_outstandingHeartbeat;
        if (age > mean) mean = age;
    }
    return mean;
}

// Takes the two locks one after the other, never together, so the B before A order does not apply.
void CSocketImp::ClearQueues() {
    {
        std::lock_guard<std::mutex> a(m_lockA);
        m_sendQueue.clear();
    }
    std::lock_guard<std::mutex> b(m_lockB);
    // The next connection's bytes begin a new stream, so a partly received packet must not be
    // continued with them.
    m_assembler.Reset();
}

// A snapshot: the worker may change the queue as soon as the lock is released.
int CSocketImp::GetSendQueueCount() {
    std::lock_guard<std::mutex> a(m_lockA);
    return static_cast<int>(m_sendQueue.size());
}

int CSocketImp::GetRecvQueueCount() {
    std::lock_guard<std::mutex> b(m_lockB);
    return static_cast<int>(m_messages.size());
}
