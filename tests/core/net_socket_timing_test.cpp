#include <dirent.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <string>

#include "tests/core/SocketTestFixture.h"

namespace {

std::vector<uint8_t> ClockBody(uint32_t ms) {
    std::vector<uint8_t> body(8, 0);
    net::PutU32(body.data(), ms);
    return body;
}

} // namespace

TEST_F(SocketTest, HeartbeatPacing) {
    server.SetAnswerHeartbeats(false);
    ConnectToServer();
    auto beats = server.Heartbeats();
    ASSERT_EQ(1u, beats.size());
    EXPECT_EQ(ClockBody(kStart), beats[0].packet.body);  // {u32 clock, u32 0}
    EXPECT_TRUE(beats[0].packet.keyWord);

    // Unanswered: no second heartbeat, however long it waits (short of the time-out).
    clock.Advance(2500);
    SyncWorker();
    EXPECT_EQ(1u, server.Heartbeats().size());

    // Answered: the next one goes at once, being more than 2000 ms after the first.
    ASSERT_TRUE(server.Send(0, 2, ClockBody(kStart)));
    ASSERT_TRUE(server.WaitForMessages(2, true));
    beats = server.Heartbeats();
    EXPECT_EQ(ClockBody(kStart + 2500), beats[1].packet.body);

    // Answered at once: still none until more than 2000 ms have passed since it was queued.
    ASSERT_TRUE(server.Send(0, 2, ClockBody(kStart + 2500)));
    clock.Advance(2000);
    SyncWorker();
    EXPECT_EQ(2u, server.Heartbeats().size());
    clock.Advance(1);
    ASSERT_TRUE(server.WaitForMessages(3, true));
    EXPECT_EQ(ClockBody(kStart + 4501), server.Heartbeats()[2].packet.body);
    EXPECT_EQ(0, callback.closed());
}

TEST_F(SocketTest, ReceiveTimeOutAfterMoreThan15000ms) {
    server.SetAnswerHeartbeats(false);
    ConnectToServer();
    clock.Advance(15000);
    SyncWorker();
    EXPECT_EQ(ISocket::kStateConnected, socket->GetState());
    EXPECT_EQ(0, callback.closed());

    clock.Advance(1);
    ASSERT_TRUE(callback.WaitClosed(1));
    EXPECT_EQ(ISocket::kStateClosed, socket->GetState());
    EXPECT_EQ(1, callback.closed());
}

TEST_F(SocketTest, DataRestartsTheReceiveTimeOut) {
    ConnectToServer();  // heartbeats answered
    clock.Advance(10000);
    ASSERT_TRUE(server.Send(5, 5, {}));
    Received r;
    ASSERT_TRUE(WaitRecv(r));
    clock.Advance(10000);  // 20000 since connect, 10000 since the data
    SyncWorker();
    EXPECT_EQ(ISocket::kStateConnected, socket->GetState());
}

TEST_F(SocketTest, AverageDelayOfSamplesAndOfAnOutstandingHeartbeat) {
    server.SetAnswerHeartbeats(false);
    EXPECT_EQ(0u, socket->GetAverageDelay());
    ConnectToServer();
    EXPECT_EQ(0u, socket->GetAverageDelay());  // outstanding for 0 ms, no samples

    for (uint32_t delay : {40u, 60u, 80u}) ASSERT_TRUE(server.Send(0, 2, ClockBody(kStart - delay)));
    // An answer too short to carry the clock is neither read past its end nor sampled.
    ASSERT_TRUE(server.Send(0, 2, {0xFF, 0xFF}));
    ASSERT_TRUE(server.Send(0, 2, {}));
    ASSERT_TRUE(server.Send(9, 1, {}));
    Received r;
    ASSERT_TRUE(WaitRecv(r));
    EXPECT_EQ(9, r.mainCmd);  // answers are not queued
    EXPECT_EQ(0, socket->GetRecvQueueCount());
    EXPECT_EQ(60u, socket->GetAverageDelay());

    clock.Advance(2001);
    ASSERT_TRUE(server.WaitForMessages(2, true));
    clock.Advance(500);
    EXPECT_EQ(500u, socket->GetAverageDelay());

    // Only the last five samples count.
    for (uint32_t delay : {1u, 2u, 3u, 4u, 5u}) ASSERT_TRUE(server.Send(0, 2, ClockBody(kStart + 2501 - delay)));
    ASSERT_TRUE(server.Send(9, 2, {}));
    ASSERT_TRUE(WaitRecv(r));
    EXPECT_EQ(3u, socket->GetAverageDelay());
}

namespace {

// The fixture's clock, except that while armed the worker's next reading waits until it is let go:
// a test can hold the worker inside a pass while the main thread closes the connection under it.
class GateClock : public net::IClock {
public:
    explicit GateClock(testsupport::FakeNetClock& inner) : m_inner(inner), m_main(std::this_thread::get_id()) {
        net::SetClock(this);
    }
    ~GateClock() override {
        Release();
        net::SetClock(&m_inner);
    }
    uint32_t NowMs() override {
        if (std::this_thread::get_id() != m_main) {
            std::unique_lock<std::mutex> guard(m_lock);
            if (m_armed) {
                m_held = true;
                m_changed.notify_all();
                m_changed.wait(guard, [&] { return !m_armed; });
            }
        }
        return m_inner.NowMs();
    }
    void Arm() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_armed = true;
        m_held = false;
    }
    bool WaitHeld() {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(5), [&] { return m_held; });
    }
    void Release() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_armed = false;
        m_changed.notify_all();
    }

private:
    testsupport::FakeNetClock& m_inner;
    std::thread::id m_main;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_armed = false;
    bool m_held = false;
};

// Two descriptors on one socket: a closed connection's number still parked on the dead socket,
// which the worker lets go of once the pass that may use it has ended.
bool HasParkedDescriptor() {
    std::set<std::string> seen;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return false;
    bool duplicate = false;
    while (dirent* entry = readdir(dir)) {
        char target[256] = {};
        const std::string path = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        if (n <= 0 || std::strncmp(target, "socket:", 7) != 0) continue;
        if (!seen.insert(target).second) duplicate = true;
    }
    closedir(dir);
    return duplicate;
}

} // namespace

// A heartbeat that falls due in a pass whose connection the main thread has just closed is never
// queued, so it must not count as outstanding: the next connection would wait for its answer for
// ever and send no heartbeat at all.
TEST_F(SocketTest, HeartbeatRefusedByAClosedConnectionIsNotOutstanding) {
    ConnectToServer();  // heartbeats answered
    SyncWorker();       // the answer has been read
    GateClock gate(clock);
    gate.Arm();
    clock.Advance(2001);  // a heartbeat is due in the worker's next pass
    ASSERT_TRUE(gate.WaitHeld());

    socket->Close(ISocket::kCloseQuiet);
    ASSERT_TRUE(HasParkedDescriptor());
    gate.Release();
    testsupport::WaitUntil([&] { return !HasParkedDescriptor(); });
    ASSERT_FALSE(HasParkedDescriptor());  // the worker is past that pass

    clock.Advance(700);
    EXPECT_EQ(0u, socket->GetAverageDelay());
}
