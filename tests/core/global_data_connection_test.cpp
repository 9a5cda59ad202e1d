/*
 * Runs CGlobalData over a real connection to a scripted server, so messages and losses come in on
 * a worker thread. Tests connect, wait for the first heartbeat, and then wait for a message count,
 * a queue length or the loss mark before they assert. The worker only queues messages and leaves
 * marks; the test's own thread takes the messages with PopMessage and carries out the scene change
 * with Update.
 */
#include <chrono>
#include <thread>
#include <vector>

#include "tests/core/GlobalDataFixture.h"
#include "core/PacketBuffer.h"
#include "tests/support/ScriptedGameServer.h"
#include "tests/support/WaitUntil.h"

using cocos2d::CCScene;
using testsupport::ScriptedGameServer;

namespace {

class GlobalConnectionTest : public GlobalDataTest {
protected:
    void ConnectToServer() {
        // Taken before connecting, so that a test can connect twice: the waits below ask for the
        // next connection by number and cannot be met by the earlier one or its heartbeat.
        const int before = server.Connections();
        ASSERT_EQ(1, global->Connect(server.address(), server.port()));
        ASSERT_TRUE(server.WaitForConnections(before + 1));
        ASSERT_TRUE(server.WaitFor(before + 1, 0, 2));  // the keyed heartbeat
        EXPECT_EQ(ISocket::kStateConnected, global->GetConnectState());
    }
    // Waits in real time for the worker to queue `count` messages.
    bool WaitQueued(int count) {
        ISocket* socket = CClientSocket::GetInstance()->GetSocket();
        // At least count, not exactly: the worker may queue several messages between two looks,
        // and an exact number could be missed.
        return testsupport::WaitUntil([&] { return socket->GetRecvQueueCount() >= count; });
    }
    bool WaitLost() {
        return testsupport::WaitUntil([&] { return global->IsConnectionLost() != 0; });
    }

    ScriptedGameServer server;
};

TEST_F(GlobalConnectionTest, SendsReachTheServerAsTheirPackets) {
    ConnectToServer();
    EXPECT_EQ(0, global->SendCmd(2, 12));
    PacketBuffer body(5);
    body.AppendU32(77);
    body.AppendU16(3);
    body.AppendString("ab");
    EXPECT_EQ(0, global->SendMsg(51, 2, body.GetData(), body.GetLength()));
    ASSERT_TRUE(server.WaitForMessages(2));

    const auto got = server.NonHeartbeats();
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(2, got[0].packet.mainCmd);
    EXPECT_EQ(12, got[0].packet.subCmd);
    EXPECT_TRUE(got[0].packet.body.empty());
    EXPECT_EQ(51, got[1].packet.mainCmd);
    EXPECT_EQ(2, got[1].packet.subCmd);
    // 77 as four bytes and 3 as two, low byte first, then "ab" with its NUL: nine bytes in all.
    EXPECT_EQ((std::vector<uint8_t>{77, 0, 0, 0, 3, 0, 'a', 'b', 0}), got[1].packet.body);
    EXPECT_TRUE(got[1].packet.checkOk);

    // A body too long for one packet is refused.
    std::vector<uint8_t> tooLong(4084);
    EXPECT_EQ(ISocket::kSendRefused, global->SendMsg(1, 1, tooLong.data(), static_cast<int>(tooLong.size())));
}

TEST_F(GlobalConnectionTest, NothingIsSentOrTakenWhileClosed) {
    EXPECT_EQ(ISocket::kStateClosed, global->GetConnectState());
    EXPECT_EQ(ISocket::kSendRefused, global->SendCmd(1, 1));
    EXPECT_EQ(ISocket::kSendRefused, global->SendMsg(1, 1, "x", 1));

    // Messages of a connection closed before they were taken wait for the next connection.
    ConnectToServer();
    ASSERT_TRUE(server.Send(30, 1, {7}));
    // The message must already be queued when the socket closes, otherwise the close could come
    // first and the test would have nothing to keep.
    ASSERT_TRUE(WaitQueued(1));
    global->CloseSocket(0);
    uint16_t mainCmd = 0, subCmd = 0, length = 0;
    // PopMessage is not told the buffer's size, so the caller has to bring one that is big enough
    // for the longest body.
    std::vector<uint8_t> buffer(4096);
    EXPECT_EQ(0, global->PopMessage(&mainCmd, &subCmd, buffer.data(), &length));
    // Asked one layer down as well: the closed state holds messages back there too, not just in
    // PopMessage.
    EXPECT_EQ(0, CClientSocket::GetInstance()->Recv(&mainCmd, &subCmd, buffer.data(), &length));

    // The server sends no message on this second connection, so the 7 popped below can only be the
    // one queued before the close.
    ConnectToServer();
    ASSERT_EQ(1, global->PopMessage(&mainCmd, &subCmd, buffer.data(), &length));
    EXPECT_EQ(30, mainCmd);
    EXPECT_EQ(1, subCmd);
    EXPECT_EQ(1, length);
    EXPECT_EQ(7, buffer[0]);
}

TEST_F(GlobalConnectionTest, OneMessagePerPop) {
    ConnectToServer();
    // The two messages differ in sub command and length, so each pop shows that it wrote its own
    // values and did not leave those of the message before.
    ASSERT_TRUE(server.SendMerged({{40, 1, {1}}, {40, 2, {2, 2}}}));
    ASSERT_TRUE(WaitQueued(2));

    uint16_t mainCmd = 0, subCmd = 0, length = 0;
    std::vector<uint8_t> buffer(4096);
    ASSERT_EQ(1, global->PopMessage(&mainCmd, &subCmd, buffer.data(), &length));
    EXPECT_EQ(1, subCmd);
    EXPECT_EQ(1, length);
    ASSERT_EQ(1, global->PopMessage(&mainCmd, &subCmd, buffer.data(), &length));
    EXPECT_EQ(2, subCmd);
    EXPECT_EQ(2, length);
    EXPECT_EQ(0, global->PopMessage(&mainCmd, &subCmd, buffer.data(), &length));
}

TEST_F(GlobalConnectionTest, ALossOnTheWorkerBecomesOneSceneReplacement) {
    int made = 0;
    int stops = 0;
    std::vector<CCScene*> scenes;
    // Counts the calls and keeps the scenes, so the test can tell that one scene was made and that
    // this very scene is shown later.
    CGlobalData::SetHallSceneFactory([&] {
        ++made;
        CCScene* scene = CCScene::create();
        scenes.push_back(scene);
        return scene;
    });
    CGlobalData::SetPayPollingStopper([&] { ++stops; });
    CCScene* shown = engine.runScene(CCScene::create());
    global->SetState(CGlobalData::kStateHall);
    ConnectToServer();

    server.CloseClient(false);
    ASSERT_TRUE(WaitLost());
    EXPECT_EQ(CGlobalData::kStateLost, global->GetState());
    EXPECT_EQ(0, made);  // nothing happens on the worker but the marks
    EXPECT_EQ(shown, engine.director()->getRunningScene());

    // Update does the work on the thread that owns the scenes: it clears the loss mark, stops the
    // pay polling, makes the hall scene and leaves the resume mark.
    global->Update(1.0f / 30);
    EXPECT_EQ(1, made);
    EXPECT_EQ(1, stops);
    EXPECT_EQ(0, global->IsConnectionLost());
    EXPECT_EQ(CGlobalData::kResumeAfterLoss, global->GetResumeMark());
    // The director changes to a replaced scene in its next frame, so the running scene is compared
    // only after a step.
    engine.step(1.0f / 30);
    ASSERT_EQ(1u, scenes.size());
    EXPECT_EQ(scenes[0], engine.director()->getRunningScene());

    // A second round with the mark already cleared must not make another scene.
    global->Update(1.0f / 30);
    engine.step(1.0f / 30);
    EXPECT_EQ(1, made);
    EXPECT_EQ(scenes[0], engine.director()->getRunningScene());
}

TEST_F(GlobalConnectionTest, OnlyReportsOfTheProgramsConnectionCount) {
    ISocket* own = CClientSocket::GetInstance()->GetSocket();
    // Only an address that differs from the program's socket is wanted. There is no ISocket behind
    // it, so it may be compared but not used.
    ISocket* other = reinterpret_cast<ISocket*>(&server);
    EXPECT_EQ(1, global->OnConnected(own));
    EXPECT_EQ(0, global->OnConnected(other));
    EXPECT_EQ(0, CClientSocket::GetInstance()->OnClosed(other));
    EXPECT_EQ(1, CClientSocket::GetInstance()->OnClosed(own));

    global->SetState(CGlobalData::kStateRoom);
    // A report from a foreign socket must change neither the state nor the loss mark, or the end
    // of some other connection would throw the player out of the room.
    EXPECT_EQ(0, global->OnClosed(other));
    EXPECT_EQ(CGlobalData::kStateRoom, global->GetState());
    EXPECT_EQ(0, global->IsConnectionLost());

    // Without a registered hall scene the loss is still consumed, and nothing is replaced.
    EXPECT_EQ(1, global->OnClosed(own));
    EXPECT_EQ(CGlobalData::kStateLost, global->GetState());
    global->Update(0.1f);
    EXPECT_EQ(0, global->IsConnectionLost());
    EXPECT_EQ(nullptr, engine.director()->getNextScene());
}

} // namespace
