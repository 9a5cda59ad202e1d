/*
 * Drives a real client socket against a scripted server over loopback and checks what each end
 * sees. The fixture supplies the socket, the server, a counting callback, a settable clock and a
 * watch on the worker. The worker thread does the transfers, so a test waits for an effect on the
 * server, the callback or the receive queue before it asserts on it. The worker also sends
 * heartbeats of its own, so tests that compare the program's packets one by one filter those out
 * first.
 */
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/core/SocketTestFixture.h"

using testsupport::ScriptedGameServer;

namespace {

// The count includes the "." and ".." entries and the descriptor opendir itself holds, so only the
// difference between two calls means anything. It is 0 if the directory cannot be opened.
int OpenDescriptors() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count;
}

// A loopback port with nothing listening on it.
uint16_t ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 from the zero initialisation, so the system picks a free one and
    // getsockname tells which. As listen is never called, a connect to that port is refused once
    // the descriptor is closed.
    bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    socklen_t size = sizeof local;
    getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size);
    ::close(fd);
    return ntohs(local.sin_port);
}

} // namespace

TEST_F(SocketTest, RoundTripsForEveryFillAndContinuousStreams) {
    ConnectToServer();
    EXPECT_EQ(1, callback.connected());
    EXPECT_EQ(ISocket::kStateConnected, socket->GetState());

    const std::vector<size_t> lengths = {0, 1, 2, 3, 4, 7, 100, 1, 0, 2};
    for (size_t i = 0; i < lengths.size(); ++i)
        ASSERT_EQ(0, socket->Send(10, static_cast<uint16_t>(i), Pattern(lengths[i], 1).data(), static_cast<int>(lengths[i])));
    ASSERT_TRUE(server.WaitForMessages(lengths.size()));
    // Without the heartbeats, entry i is the packet sent with subCmd i, so order and content can
    // be compared by index.
    const auto got = server.NonHeartbeats();
    ASSERT_EQ(lengths.size(), got.size());
    for (size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_EQ(10, got[i].packet.mainCmd);
        EXPECT_EQ(i, got[i].packet.subCmd);
        EXPECT_EQ(Pattern(lengths[i], 1), got[i].packet.body);
        EXPECT_TRUE(got[i].packet.checkOk);
        EXPECT_EQ(3, got[i].packet.kind);
    }

    for (size_t i = 0; i < lengths.size(); ++i) ASSERT_TRUE(server.Send(20, static_cast<uint16_t>(i), Pattern(lengths[i], 2)));
    for (size_t i = 0; i < lengths.size(); ++i) {
        Received r;
        ASSERT_TRUE(WaitRecv(r));
        EXPECT_EQ(20, r.mainCmd);
        EXPECT_EQ(i, r.subCmd);
        EXPECT_EQ(Pattern(lengths[i], 2), r.body);
    }

    // Only the connection's first packet carries the key word.
    const auto all = server.Messages();
    ASSERT_FALSE(all.empty());
    EXPECT_TRUE(all[0].packet.keyWord);
    EXPECT_EQ(net::cipher::kSeed, all[0].packet.keyValue);
    // The size on the wire counts the 4 key-word bytes, but the body is handed over without them:
    // an 8-byte body makes a packet of 20.
    EXPECT_EQ(all[0].packet.size, 8 + all[0].packet.body.size() + 4);
    for (size_t i = 1; i < all.size(); ++i) EXPECT_FALSE(all[i].packet.keyWord) << i;
}

TEST_F(SocketTest, ReconnectStartsANewKeyWordAndKeepsUntakenMessages) {
    ConnectToServer();
    ASSERT_TRUE(server.Send(30, 1, {7, 7}));
    // The message is only waited for, not taken, so it is still in the receive queue when the
    // connection closes.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return socket->GetRecvQueueCount() > 0; }));

    EXPECT_EQ(0, socket->Close(ISocket::kCloseQuiet));
    EXPECT_EQ(ISocket::kStateClosed, socket->GetState());
    EXPECT_EQ(0, callback.closed());  // the program's own close is quiet
    uint16_t m, s, len;
    uint8_t buffer[4096];
    // Recv returns 0 although the message is still queued; it comes out below, after the next
    // connect.
    EXPECT_EQ(0, socket->Recv(&m, &s, buffer, &len));  // closed: nothing handed out
    EXPECT_EQ(ISocket::kSendRefused, socket->SendCmd(1, 1));

    ConnectToServer();
    Received r;
    ASSERT_TRUE(WaitRecv(r));
    EXPECT_EQ(30, r.mainCmd);
    EXPECT_EQ((std::vector<uint8_t>{7, 7}), r.body);

    ASSERT_EQ(0, socket->Send(31, 2, "abc", 3));
    ASSERT_TRUE(server.Send(32, 3, {1, 2, 3, 4, 5}));
    ASSERT_TRUE(WaitRecv(r));
    EXPECT_EQ(32, r.mainCmd);
    EXPECT_EQ(Pattern(0, 0).size() + 5, r.body.size());
    ASSERT_TRUE(server.WaitForMessages(1));

    int keyWords = 0;
    for (const auto& msg : server.Messages()) {
        if (msg.packet.keyWord) {
            ++keyWords;
            EXPECT_EQ(net::cipher::kSeed, msg.packet.keyValue);
        }
    }
    // One for each of the two connections, so the client's cipher began anew on the second.
    EXPECT_EQ(2, keyWords);
    const auto sent = server.NonHeartbeats();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(2, sent[0].connection);
    EXPECT_EQ((std::vector<uint8_t>{'a', 'b', 'c'}), sent[0].packet.body);
}

TEST_F(SocketTest, ReassemblesMergedAndSplitPackets) {
    ConnectToServer();
    ASSERT_TRUE(server.SendMerged({{40, 1, Pattern(3, 1)}, {40, 2, {}}, {40, 3, Pattern(9, 3)}}));
    // One packet over several reads: cut inside the size field, the header and the body.
    ASSERT_TRUE(server.Send(41, 1, Pattern(600, 4), {1, 5, 9, 300}));
    // The end of one packet and the start of the next in the same write.
    const auto a = server.Encode(42, 1, Pattern(10, 5));
    // The two must be encoded in the order they are sent, because b's cipher stream runs on from
    // the end of a.
    const auto b = server.Encode(42, 2, Pattern(11, 6));
    std::vector<uint8_t> both(a);
    both.insert(both.end(), b.begin(), b.end());
    // a is 8 + 10 = 18 bytes long, so the cuts fall at 5 and 21. The middle piece holds the last
    // 13 bytes of a and the first 3 of b.
    ASSERT_TRUE(server.SendRaw(both, {5, a.size() + 3}));

    const std::vector<std::pair<uint16_t, std::vector<uint8_t>>> expected = {
        {1, Pattern(3, 1)}, {2, {}}, {3, Pattern(9, 3)}, {1, Pattern(600, 4)}, {1, Pattern(10, 5)}, {2, Pattern(11, 6)}};
    for (const auto& [sub, body] : expected) {
        Received r;
        ASSERT_TRUE(WaitRecv(r));
        EXPECT_EQ(sub, r.subCmd);
        EXPECT_EQ(body, r.body);
    }
    EXPECT_EQ(ISocket::kStateConnected, socket->GetState());
}

TEST_F(SocketTest, SendSizeLimit) {
    EXPECT_EQ(ISocket::kSendRefused, socket->SendCmd(1, 1));  // not connected
    ConnectToServer();
    const auto big = Pattern(4084, 9);
    // One byte over the longest body accepted. Neither this nor the negative length may leave
    // anything in the queue, so the 4083-byte packet is the only one the server gets besides
    // heartbeats.
    EXPECT_EQ(ISocket::kSendRefused, socket->Send(50, 1, big.data(), 4084));
    EXPECT_EQ(ISocket::kSendRefused, socket->Send(50, 1, big.data(), -1));
    EXPECT_EQ(0, socket->GetSendQueueCount());
    ASSERT_EQ(0, socket->Send(50, 2, big.data(), 4083));
    ASSERT_TRUE(server.WaitForMessages(1));
    const auto got = server.NonHeartbeats();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(2, got[0].packet.subCmd);
    EXPECT_EQ(std::vector<uint8_t>(big.begin(), big.begin() + 4083), got[0].packet.body);
}

TEST_F(SocketTest, ReceiveSizeLimitKeepsTheStreamInStep) {
    ConnectToServer();
    ASSERT_TRUE(server.Send(60, 1, Pattern(4096, 1)));
    ASSERT_TRUE(server.Send(60, 2, Pattern(4097, 2)));  // deciphered and dropped
    // This packet can only be read correctly if the client's cipher went through all 4097 bytes of
    // the one it dropped.
    ASSERT_TRUE(server.Send(60, 3, Pattern(5, 3)));
    Received r;
    ASSERT_TRUE(WaitRecv(r));
    EXPECT_EQ(1, r.subCmd);
    EXPECT_EQ(Pattern(4096, 1), r.body);
    ASSERT_TRUE(WaitRecv(r));
    EXPECT_EQ(3, r.subCmd);
    EXPECT_EQ(Pattern(5, 3), r.body);
    // Packet 3 came after the oversized one on the same stream, so an empty queue here means that
    // one was dropped and is not merely late.
    EXPECT_EQ(0, socket->GetRecvQueueCount());
    EXPECT_EQ(ISocket::kStateConnected, socket->GetState());
    EXPECT_EQ(0, callback.closed());
}

// Frames the connection cannot cut close it and report the loss.
TEST_F(SocketTest, MalformedFramesCloseAndReportTheLoss) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> overflow(8193, 0x11);
    overflow[0] = 0xFF;  // Size 65535: never complete, 8193 bytes pending
    overflow[1] = 0xFF;
    // Sizes 7 and 0 are less than the 8 header bytes every packet has, so no packet can be cut
    // from them. The last case is one byte more than the 8192 that may wait for an unfinished
    // packet.
    const std::vector<Case> cases = {
        {"size 7", {7, 0, 0, 3, 1, 2, 3, 4}},
        {"size 0", {0, 0}},
        {"overflow", overflow},
    };
    int losses = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectToServer();
        // A good packet goes through first, which shows that the connection works after the
        // previous loss and that the bytes sent next are what ends it.
        ASSERT_TRUE(server.Send(70, 1, {1}));
        Received r;
        ASSERT_TRUE(WaitRecv(r));
        ASSERT_TRUE(server.SendRaw(c.bytes, {4096}));
        ASSERT_TRUE(callback.WaitClosed(++losses));
        EXPECT_EQ(ISocket::kStateClosed, socket->GetState());
        EXPECT_EQ(ISocket::kSendRefused, socket->SendCmd(1, 1));
    }
    EXPECT_EQ(losses, callback.closed());
}

TEST_F(SocketTest, ServerClosingAbruptlyOrInOrderIsALoss) {
    int losses = 0;
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "reset" : "orderly");
        ConnectToServer();
        server.CloseClient(reset);
        ASSERT_TRUE(callback.WaitClosed(++losses));
        EXPECT_EQ(ISocket::kStateClosed, socket->GetState());
        EXPECT_EQ(0, socket->Close(ISocket::kCloseLost));  // already closed: no second report
    }
    // Two rounds, two reports: the extra Close in each round added none.
    EXPECT_EQ(losses, callback.closed());
}

TEST_F(SocketTest, EchoIsAnsweredByTheWorkerAndNotQueued) {
    ConnectToServer();
    const std::vector<uint8_t> body = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(server.Send(0, 1, body));
    ASSERT_TRUE(server.Send(0, 100, {9}));  // main 0, but not a control message
    ASSERT_TRUE(server.WaitForMessages(1));
    const auto got = server.NonHeartbeats();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(0, got[0].packet.mainCmd);
    EXPECT_EQ(1, got[0].packet.subCmd);
    EXPECT_EQ(body, got[0].packet.body);

    // Had the echo been queued, it would come out here first, since it was sent before the 0/100
    // packet.
    Received r;
    ASSERT_TRUE(WaitRecv(r));
    EXPECT_EQ(0, r.mainCmd);
    EXPECT_EQ(100, r.subCmd);
    EXPECT_EQ(0, socket->GetRecvQueueCount());
}

TEST_F(SocketTest, FailedConnectLeavesNoDescriptorAndNoReport) {
    const int before = OpenDescriptors();
    EXPECT_EQ(-1, socket->Connect(server.address(), ClosedPort()));
    EXPECT_EQ(ISocket::kStateClosed, socket->GetState());
    // An equal count shows that the failed connect closed the descriptor it had opened.
    EXPECT_EQ(before, OpenDescriptors());
    EXPECT_EQ(0, callback.connected());
    EXPECT_EQ(0, callback.closed());

    // The broadcast address cannot be a TCP peer. After three failures the last call still
    // connects, and its report is the first the callback gets.
    EXPECT_EQ(-1, socket->ConnectHost("255.255.255.255", server.port()));
    EXPECT_EQ(-1, socket->ConnectHost("", server.port()));
    EXPECT_EQ(-1, socket->ConnectHost(nullptr, server.port()));
    EXPECT_EQ(1, socket->ConnectHost("127.0.0.1", server.port()));
    EXPECT_EQ(1, callback.connected());
}

// An unanswered handshake must not hold the caller past the bound.
TEST_F(SocketTest, ConnectGivesUpAfterTheBound) {
    // A listener with a full backlog leaves further handshakes unanswered.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local));
    ASSERT_EQ(0, listen(listener, 0));
    socklen_t size = sizeof local;
    getsockname(listener, reinterpret_cast<sockaddr*>(&local), &size);
    // With a backlog of 0 Linux still keeps one connection waiting to be accepted. The filler
    // takes that place and nobody calls accept, so the next handshake gets no answer.
    const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(0, ::connect(filler, reinterpret_cast<sockaddr*>(&local), sizeof local));

    // Each look at the clock moves it a quarter of the bound on: the handshake's own turns carry
    // it past the bound.
    clock.AdvanceOnEachRead(CSocketImp::kConnectTimeoutMs / 4);
    const int result = socket->Connect(local.sin_addr.s_addr, ntohs(local.sin_port));
    clock.AdvanceOnEachRead(0);
    EXPECT_EQ(-1, result);
    EXPECT_EQ(ISocket::kStateClosed, socket->GetState());
    ::close(filler);
    ::close(listener);
}

// Sends wait for the lock rather than fail while the worker holds it.
TEST_F(SocketTest, ManySendsAllArriveInOrder) {
    ConnectToServer();
    constexpr int kCount = 2000;
    for (int i = 0; i < kCount; ++i) {
        // The counter is sent low byte first: 300 becomes 44 and 1, read back as 44 | 1 << 8. A
        // single byte would repeat after 256 packets and could hide a lost or swapped run.
        uint8_t body[2] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)};
        ASSERT_EQ(0, socket->Send(80, 1, body, 2)) << i;
    }
    ASSERT_TRUE(server.WaitForMessages(kCount, false, 20000));
    const auto got = server.NonHeartbeats();
    ASSERT_EQ(static_cast<size_t>(kCount), got.size());
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(i, got[i].packet.body[0] | (got[i].packet.body[1] << 8));
        ASSERT_TRUE(got[i].packet.checkOk);
    }
}

// Packets backed up behind a stalled peer, whole or part-written, never lead the next
// connection's bytes.
TEST_F(SocketTest, BackedUpWritesDoNotLeakIntoTheNextConnection) {
    ConnectToServer();
    server.SetReading(false);
    const auto body = Pattern(4083, 1);
    // About 16 MB in all, sent while the server is not reading, so the packets pile up on the
    // client's side.
    for (int i = 0; i < 4000; ++i) ASSERT_EQ(0, socket->Send(90, 1, body.data(), 4083));
    // Wait until the system stops taking bytes: the worker finds writes waiting that it cannot put.
    ASSERT_TRUE(watch.WaitWriteStalls(1, [&] { clock.Advance(0); }));
    // These unsent packets are what the next connection must not receive, so the test means
    // nothing unless some are left at the close.
    ASSERT_GT(socket->GetSendQueueCount(), 0);
    socket->Close(ISocket::kCloseQuiet);
    server.SetReading(true);

    ConnectToServer();
    ASSERT_EQ(0, socket->Send(91, 2, "ok", 2));
    // Connections() is the number of the newest connection; the packets of the first one also stay
    // in Messages() and are sorted out below.
    ASSERT_TRUE(server.WaitFor(server.Connections(), 91, 2));
    const auto fresh = server.Messages();
    std::vector<testsupport::ScriptedGameServer::Message> second;
    for (const auto& m : fresh)
        if (m.connection == server.Connections()) second.push_back(m);
    ASSERT_GE(second.size(), 2u);
    // Bytes left over from the old connection would come ahead of the key word or upset the cipher
    // stream, so they would show here or in the check bytes.
    EXPECT_TRUE(second[0].packet.keyWord);
    for (const auto& m : second) EXPECT_TRUE(m.packet.checkOk);
    EXPECT_EQ(91, second.back().packet.mainCmd);
    EXPECT_EQ((std::vector<uint8_t>{'o', 'k'}), second.back().packet.body);
}

// The program clears its callback before the object behind it goes; a loss being reported at that
// moment must have finished with the old callback when ClearCallback returns.
TEST_F(SocketTest, ClearCallbackWaitsForALossReportUnderWay) {
    // OnClosed announces that it has been entered, then blocks until the test sets release. That
    // holds the loss report open for as long as the test needs, and finished is set just before it
    // returns.
    struct SlowCallBack : ISocketCallBack {
        std::mutex lock;
        std::condition_variable changed;
        bool entered = false;
        bool release = false;
        std::atomic<bool> finished{false};
        int OnConnected(ISocket*) override { return 0; }
        int OnClosed(ISocket*) override {
            std::unique_lock<std::mutex> guard(lock);
            entered = true;
            changed.notify_all();
            changed.wait(guard, [&] { return release; });
            finished = true;
            return 0;
        }
    } slow;
    ConnectToServer();
    // Installed after connecting, so the loss is what this callback is there to receive.
    socket->SetCallback(&slow);
    server.CloseClient(true);
    {
        // The report must be under way before ClearCallback is called; otherwise the call could
        // return at once and the wait would go untested.
        std::unique_lock<std::mutex> guard(slow.lock);
        ASSERT_TRUE(slow.changed.wait_for(guard, std::chrono::seconds(5), [&] { return slow.entered; }));
    }

    std::atomic<bool> cleared{false};
    // Needs a thread of its own: ClearCallback blocks until OnClosed returns, and OnClosed waits
    // for the release that this thread gives further down.
    std::thread clearer([&] {
        socket->ClearCallback();
        cleared = true;
    });
    // ClearCallback found the report under way and is held back while it runs; nothing in between
    // can make it return.
    ASSERT_TRUE(watch.WaitClearWaits(1));
    EXPECT_FALSE(cleared);
    {
        std::lock_guard<std::mutex> guard(slow.lock);
        slow.release = true;
        slow.changed.notify_all();
    }
    clearer.join();
    // This is the check that matters: ClearCallback has returned, and the old callback had
    // finished by then. The callback object lives on this test's stack and goes when the test
    // ends.
    EXPECT_TRUE(slow.finished);
    EXPECT_TRUE(cleared);
}
