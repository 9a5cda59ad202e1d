#include "SocketTestFixture.h"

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
