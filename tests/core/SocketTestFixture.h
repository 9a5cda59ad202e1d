#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/net/CSocketImp.h"
#include "core/net/CipherConstants.h"
#include "core/net/PacketHeader.h"
#include "tests/support/FakeNetClock.h"
#include "tests/support/ScriptedGameServer.h"
#include "tests/support/WaitUntil.h"

// Counts the connection's reports and lets a test wait for them.
class RecordingCallBack : public ISocketCallBack {
public:
    int OnConnected(ISocket*) override {
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_connected;
        m_changed.notify_all();
        return 0;
    }
    int OnClosed(ISocket*) override {
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_closed;
        m_changed.notify_all();
        return 0;
    }
    bool WaitClosed(int count, int timeoutMs = 5000) {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return m_closed >= count; });
    }
    int connected() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_connected;
    }
    int closed() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_closed;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_connected = 0;
    int m_closed = 0;
};

// What the worker's seams saw: its idle waits and the size of each socket read.
class WorkerWatch {
public:
    CSocketImp::WorkerHooks Hooks() {
        CSocketImp::WorkerHooks hooks;
        hooks.idleWait = [this] {
            std::lock_guard<std::mutex> guard(m_lock);
            ++m_idleWaits;
            m_changed.notify_all();
        };
        hooks.writeStalled = [this] {
            std::lock_guard<std::mutex> guard(m_lock);
            ++m_writeStalls;
            m_changed.notify_all();
        };
        hooks.clearWaits = [this] {
            std::lock_guard<std::mutex> guard(m_lock);
            ++m_clearWaits;
            m_changed.notify_all();
        };
        hooks.bytesRead = [this](size_t bytes) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_reads.push_back(bytes);
            m_readTotal += bytes;
            m_changed.notify_all();
        };
        return hooks;
    }
    // The scripted server's piece gate: each piece is read before the next is written.
    bool Gate(size_t written) {
        std::unique_lock<std::mutex> guard(m_lock);
        if (written == 0) {
            m_gateBase = m_readTotal;
            m_gateFirstRead = m_reads.size();
            return true;
        }
        return m_changed.wait_for(guard, std::chrono::seconds(5),
                                  [&] { return m_readTotal >= m_gateBase + written; });
    }
    bool WaitIdleWaits(int count, int timeoutMs = 5000) {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return m_idleWaits >= count; });
    }
    // Each `between` wakes the worker (a clock move), so that a stall is seen at once.
    bool WaitWriteStalls(int count, const std::function<void()>& between, int timeoutMs = 10000) {
        return testsupport::WaitUntil([&] { return writeStalls() >= count; }, std::chrono::milliseconds(timeoutMs),
                                      between);
    }
    bool WaitClearWaits(int count, int timeoutMs = 5000) {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return m_clearWaits >= count; });
    }
    int writeStalls() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_writeStalls;
    }
    int idleWaits() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_idleWaits;
    }
    // Offsets, from the start of the last split write, at which the client's reads ended.
    std::vector<size_t> ReadEndsOfLastSplit() {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<size_t> ends;
        size_t at = 0;
        for (size_t i = m_gateFirstRead; i < m_reads.size(); ++i) ends.push_back(at += m_reads[i]);
        return ends;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_idleWaits = 0;
    int m_writeStalls = 0;
    int m_clearWaits = 0;
    std::vector<size_t> m_reads;
    size_t m_readTotal = 0;
    size_t m_gateBase = 0;
    size_t m_gateFirstRead = 0;
};

struct Received {
    uint16_t mainCmd = 0;
    uint16_t subCmd = 0;
    std::vector<uint8_t> body;
};

// A connection with its worker, the scripted server and a fake clock (start 1000000 ms).
class SocketTest : public ::testing::Test {
protected:
    static constexpr uint32_t kStart = 1000000;

    void SetUp() override {
        socket = CSocketImp::Create();
        ASSERT_NE(nullptr, socket);
        static_cast<CSocketImp*>(socket)->SetWorkerHooks(watch.Hooks());
        server.SetPieceGate([this](size_t written) { return watch.Gate(written); });
        socket->SetCallback(&callback);
        EXPECT_EQ(1, socket->StartThread());
    }
    void TearDown() override {
        if (socket) socket->Release();
    }

    // Connects and waits for the first packet (the heartbeat with the key word).
    void ConnectToServer() {
        const int before = server.Connections();
        ASSERT_EQ(1, socket->Connect(server.address(), server.port()));
        ASSERT_TRUE(server.WaitForConnections(before + 1));
        ASSERT_TRUE(server.WaitFor(before + 1, 0, 2));
    }

    // Takes the next message, waiting up to `timeoutMs` of real time.
    bool WaitRecv(Received& out, int timeoutMs = 5000) {
        std::vector<uint8_t> buffer(4096);
        uint16_t length = 0;
        if (!testsupport::WaitUntil(
                [&] { return socket->Recv(&out.mainCmd, &out.subCmd, buffer.data(), &length) == 1; },
                std::chrono::milliseconds(timeoutMs)))
            return false;
        out.body.assign(buffer.begin(), buffer.begin() + length);
        return true;
    }

    // Returns once the worker has begun a pass after this call: the second of two packets sent
    // one after the other can only leave in a later pass than the first.
    void SyncWorker() {
        for (int i = 0; i < 2; ++i) {
            const size_t seen = server.NonHeartbeats().size();
            ASSERT_EQ(0, socket->SendCmd(99, 99));
            ASSERT_TRUE(server.WaitForMessages(seen + 1));
        }
    }

    static std::vector<uint8_t> Pattern(size_t length, uint8_t seed) {
        std::vector<uint8_t> body(length);
        for (size_t i = 0; i < length; ++i) body[i] = static_cast<uint8_t>(seed + i * 13);
        return body;
    }

    testsupport::FakeNetClock clock{kStart};
    WorkerWatch watch;
    testsupport::ScriptedGameServer server;
    RecordingCallBack callback;
    ISocket* socket = nullptr;
};
