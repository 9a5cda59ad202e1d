#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/net/IEncrypt.h"
#include "core/net/ISocket.h"
#include "core/net/NetMessage.h"
#include "core/net/PacketAssembler.h"
#include "core/net/PacketHeader.h"
#include "core/net/WakeSignal.h"

// The game-server connection. The main thread connects, queues packets and takes messages; one
// worker thread, started once, does every socket read and write, the heartbeat and the receive
// time-out. Lock A guards the send queue, the encipherment and the closing of the descriptor;
// lock B the packet under reassembly, the message queue and the round-trip samples with the reassembly
// and the decipherment. When both are held, B is taken first.
class CSocketImp : public ISocket {
public:
    // Null when the object cannot be built.
    static ISocket* Create();

    static constexpr uint32_t kHeartbeatIntervalMs = 2000;  // a heartbeat after more than this
    static constexpr uint32_t kReceiveTimeoutMs = 15000;    // a loss after more than this
    static constexpr uint32_t kMaxWaitMs = 5000;
    static constexpr uint32_t kConnectTimeoutMs = 10000;
    static constexpr size_t kMaxSamples = 5;

    int AddRef() override;
    int Release() override;
    int StartThread() override;
    int Connect(uint32_t address, uint16_t port) override;
    int ConnectHost(const char* host, uint16_t port) override;
    int32_t SendCmd(uint16_t mainCmd, uint16_t subCmd) override;
    int32_t Send(uint16_t mainCmd, uint16_t subCmd, const void* body, int length) override;
    int Recv(uint16_t* mainCmd, uint16_t* subCmd, void* buffer, uint16_t* length) override;
    int Close(int reason) override;
    int SetCallback(ISocketCallBack* callback) override;
    int ClearCallback() override;
    int GetState() override { return m_state.load(); }
    uint32_t GetIp() override { return m_address; }
    uint16_t GetPort() override { return m_port; }
    void Reserved14() override {}
    uint32_t GetAverageDelay() override;
    void ClearQueues() override;
    int GetSendQueueCount() override;
    int GetRecvQueueCount() override;

    // Test seams, called on the worker thread unless said otherwise; set them before StartThread.
    struct WorkerHooks {
        std::function<void()> idleWait;         // the worker is about to block while closed
        std::function<void(size_t)> bytesRead;  // one socket read took this many bytes
        std::function<void()> writeStalled;     // writes wait, but the system would take none now
        std::function<void()> clearWaits;       // ClearCallback's caller waits for a report under way
    };
    void SetWorkerHooks(WorkerHooks hooks) { m_hooks = std::move(hooks); }

private:
    CSocketImp();
    ~CSocketImp() override;
    bool Init();

    // Send; a heartbeat also records itself as awaiting its answer, under lock A with the packet.
    int32_t Queue(uint16_t mainCmd, uint16_t subCmd, const void* body, int length, bool heartbeat);
    bool ConnectBounded(int fd, uint32_t address, uint16_t port);
    // Closes the connection of `generation` (0: whichever is open). With `holdingB` the caller
    // has lock B and reports the loss itself (ReportPendingLoss) once it has let go of it.
    bool CloseConnection(int reason, bool holdingB, uint32_t generation, const char* why);
    void ReportLoss();
    void ReportPendingLoss();
    void CloseRetiredDescriptors();  // worker, between passes

    void WorkerMain();
    void RunPass();
    bool ReadTurn(int fd, uint32_t generation);
    void WriteTurn(int fd, uint32_t generation);
    void WaitWhileClosed();
    void TakeReceived(const uint8_t* data, size_t length);  // lock B held
    void HandleMessage(NetMessage&& message);  // lock B held

    std::atomic<int32_t> m_refCount{1};
    std::atomic<int32_t> m_state{kStateClosed};
    uint32_t m_address = 0;
    uint16_t m_port = 0;
    std::atomic<ISocketCallBack*> m_callback{nullptr};
    // Held while a report runs, so ClearCallback returns only once no report can reach the old
    // callback. Recursive: a callback may set or clear the callback.
    std::recursive_mutex m_callbackLock;
    std::atomic<int> m_fd{-1};
    IEncrypt* m_cipher = nullptr;
    std::mutex m_lockA;
    std::mutex m_lockB;
    std::deque<std::vector<uint8_t>> m_sendQueue;
    std::deque<NetMessage> m_messages;
    std::deque<uint32_t> m_samples;
    uint8_t m_sendStage[net::kMaxPacketSize + net::kKeyWordSize + net::kCipherSlack + 1] = {};
    uint8_t m_recvStage[net::kMaxPacketSize] = {};
    std::atomic<uint32_t> m_lastReceive{0};
    std::atomic<uint32_t> m_lastHeartbeat{0};
    std::atomic<uint32_t> m_outstandingHeartbeat{0};
    // A monotonic clock may read 0, so "none yet" and "none outstanding" are flags of their own.
    std::atomic<bool> m_heartbeatSent{false};
    std::atomic<bool> m_heartbeatOutstanding{false};

    // Counts connections; changed under both locks. Lets the worker tell a stale pass from one
    // on the current connection.
    uint32_t m_generation = 0;
    bool m_lossPending = false;  // lock B held
    net::PacketAssembler m_assembler;  // lock B

    // Worker-only: the packet being written, when the system took only part of it.
    std::vector<uint8_t> m_inflight;
    size_t m_inflightSent = 0;
    uint32_t m_inflightGeneration = 0;

    // A closed connection's descriptor number keeps pointing at this dead socket until the worker,
    // which may still be waiting on that number, lets go of it; so a new connection can never be
    // given the number while a stale pass uses it.
    int m_deadSocket = -1;
    std::vector<int> m_retired;  // lock A
    std::atomic<bool> m_hasRetired{false};

    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    net::WakeSignal m_wake;
    WorkerHooks m_hooks;
    int m_clockListener = 0;
};
