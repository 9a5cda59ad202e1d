// What arrives must never depend on how TCP cuts the stream: the reassembly is run over every cut
// of one, two and three pieces around a packet boundary, for bodies on both sides of the limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/net/CEncrypt.h"
#include "core/net/NetMessage.h"
#include "core/net/PacketAssembler.h"
#include "tests/core/SocketTestFixture.h"
#include "localserver/net/ServerCipher.h"

namespace {

struct Outcome {
    std::vector<NetMessage> messages;
    int dropped = 0;
    bool malformed = false;
    size_t pending = 0;
};

std::vector<uint8_t> Body(size_t length, uint8_t seed) {
    std::vector<uint8_t> body(length);
    for (size_t i = 0; i < length; ++i) body[i] = static_cast<uint8_t>(seed + i * 7);
    return body;
}

// Feeds `stream` cut at `cuts` (ascending offsets), each piece taken by reads of at most 4096
// bytes as the worker does, through a fresh client cipher.
Outcome Feed(const std::vector<uint8_t>& stream, const std::vector<size_t>& cuts) {
    Outcome out;
    net::PacketAssembler assembler;
    IEncrypt* cipher = CEncrypt::Create();
    std::vector<size_t> ends(cuts);
    ends.push_back(stream.size());
    size_t from = 0;
    for (size_t end : ends) {
        while (from < end && !out.malformed) {
            size_t length = std::min(end - from, net::kMaxPacketSize);
            const uint8_t* data = stream.data() + from;
            from += length;
            while (!out.malformed) {
                NetMessage message;
                const auto result = assembler.Feed(data, length, *cipher, message);
                if (result == net::PacketAssembler::kNeedMore) break;
                if (result == net::PacketAssembler::kMalformed) out.malformed = true;
                if (result == net::PacketAssembler::kDropped) ++out.dropped;
                if (result == net::PacketAssembler::kMessage) out.messages.push_back(std::move(message));
            }
        }
    }
    out.pending = assembler.Pending();
    cipher->Release();
    return out;
}

// Every set of one or two cuts at offsets within `reach` of `boundary`.
std::vector<std::vector<size_t>> CutsAround(size_t boundary, size_t reach) {
    std::vector<size_t> at;
    for (size_t d = 0; d <= 2 * reach; ++d) at.push_back(boundary - reach + d);
    std::vector<std::vector<size_t>> all = {{}};
    for (size_t i = 0; i < at.size(); ++i) {
        all.push_back({at[i]});
        for (size_t j = i + 1; j < at.size(); ++j) all.push_back({at[i], at[j]});
    }
    return all;
}

} // namespace

TEST(PacketAssembler, TheIssuesCutsDeliverBothFullBodies) {
    localserver::ServerCipher server;
    std::vector<uint8_t> stream = server.EncipherToClient(80, 1, Body(4096, 1));
    const auto second = server.EncipherToClient(80, 2, Body(4096, 2));
    stream.insert(stream.end(), second.begin(), second.end());
    ASSERT_EQ(4103u + 4096u + 9u, stream.size());

    const Outcome out = Feed(stream, {4103, 4103 + 4096});
    EXPECT_FALSE(out.malformed);
    ASSERT_EQ(2u, out.messages.size());
    EXPECT_EQ(Body(4096, 1), out.messages[0].Data);
    EXPECT_EQ(Body(4096, 2), out.messages[1].Data);
    EXPECT_EQ(0u, out.pending);
}

// Bodies up to 4096 bytes are kept, longer ones up to what 8192 bytes hold are deciphered and
// dropped; either way the message after them arrives whole, under every cut near the boundary.
TEST(PacketAssembler, EveryCutAroundTheBoundaryGivesTheSameMessages) {
    const std::vector<uint8_t> next = Body(5, 9);
    for (size_t length = 4090; length <= net::kReassemblySize - net::kHeaderSize; ++length) {
        localserver::ServerCipher server;
        std::vector<uint8_t> stream = server.EncipherToClient(81, 1, Body(length, 3));
        const size_t boundary = stream.size();
        const auto tail = server.EncipherToClient(81, 2, next);
        stream.insert(stream.end(), tail.begin(), tail.end());
        const bool kept = length <= net::kMaxRecvBody;

        for (const auto& cuts : CutsAround(boundary, 3)) {
            const Outcome out = Feed(stream, cuts);
            const size_t first = cuts.empty() ? 0 : cuts[0];
            const size_t second = cuts.size() < 2 ? 0 : cuts[1];
            ASSERT_FALSE(out.malformed) << length << " cut " << first << "," << second;
            ASSERT_EQ(kept ? 2u : 1u, out.messages.size()) << length << " cut " << first << "," << second;
            ASSERT_EQ(kept ? 0 : 1, out.dropped) << length;
            if (kept) {
                ASSERT_EQ(Body(length, 3), out.messages[0].Data) << length;
            }
            ASSERT_EQ(2, out.messages.back().SubCmd) << length;
            ASSERT_EQ(next, out.messages.back().Data) << length << " cut " << first << "," << second;
            ASSERT_EQ(0u, out.pending);
        }
    }
}

TEST(PacketAssembler, SizesThatCannotBeCutAreMalformed) {
    for (uint16_t size : {0, 1, 7}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> stream = {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8), 0, 3};
        EXPECT_TRUE(Feed(stream, {1}).malformed);
    }
    // Longer than the buffer: 8192 bytes wait, the next one is too many.
    for (uint16_t size : {8193, 65535}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> stream(8192, 0x11);
        stream[0] = static_cast<uint8_t>(size);
        stream[1] = static_cast<uint8_t>(size >> 8);
        const Outcome waiting = Feed(stream, {1, 4097});
        EXPECT_FALSE(waiting.malformed);
        EXPECT_EQ(8192u, waiting.pending);
        stream.push_back(0x11);
        EXPECT_TRUE(Feed(stream, {1, 4097}).malformed);
    }
}

// The same cuts over the real connection: each piece is one server write, read apart by the worker.
TEST_F(SocketTest, TheIssuesCutsArriveOverTheConnection) {
    server.SetAnswerHeartbeats(false);
    ConnectToServer();
    std::vector<uint8_t> stream = server.Encode(80, 1, Pattern(4096, 1));
    const auto second = server.Encode(80, 2, Pattern(4096, 2));
    stream.insert(stream.end(), second.begin(), second.end());
    ASSERT_TRUE(server.SendRaw(stream, {4103, 4103 + 4096}));

    Received r;
    ASSERT_TRUE(WaitRecv(r));
    EXPECT_EQ(1, r.subCmd);
    EXPECT_EQ(Pattern(4096, 1), r.body);
    ASSERT_TRUE(WaitRecv(r));
    EXPECT_EQ(2, r.subCmd);
    EXPECT_EQ(Pattern(4096, 2), r.body);
    EXPECT_EQ(ISocket::kStateConnected, socket->GetState());
    EXPECT_EQ(0, callback.closed());
    // The reads really ended at the cuts (a read takes at most 4096 bytes).
    const auto ends = watch.ReadEndsOfLastSplit();
    EXPECT_NE(ends.end(), std::find(ends.begin(), ends.end(), 4103u));
    EXPECT_NE(ends.end(), std::find(ends.begin(), ends.end(), 4103u + 4096u));
}

// An idle client does not wake: while closed, the worker blocks on its wake signal.
TEST_F(SocketTest, ClosedWorkerStaysBlockedUntilAConnectSignalsIt) {
    ASSERT_TRUE(watch.WaitIdleWaits(1));
    // Calls that give the worker nothing to do leave it where it is.
    EXPECT_EQ(ISocket::kSendRefused, socket->SendCmd(1, 1));
    EXPECT_EQ(ISocket::kStateClosed, socket->GetState());
    EXPECT_EQ(0u, socket->GetAverageDelay());
    socket->ClearQueues();
    EXPECT_EQ(0, socket->GetSendQueueCount());
    EXPECT_EQ(1, watch.idleWaits());

    // A connect signals it: the first pass sends the heartbeat.
    ConnectToServer();
    const int beforeClose = watch.idleWaits();
    socket->Close(ISocket::kCloseQuiet);
    ASSERT_TRUE(watch.WaitIdleWaits(beforeClose + 1));
    // Back asleep: a send refused while closed does not wake it, the next connect does.
    const int asleep = watch.idleWaits();
    EXPECT_EQ(ISocket::kSendRefused, socket->SendCmd(1, 1));
    ConnectToServer();
    EXPECT_LE(watch.idleWaits(), asleep + 1);
    EXPECT_EQ(ISocket::kStateConnected, socket->GetState());
}
