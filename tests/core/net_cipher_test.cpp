/*
 * Runs the client's packet cipher and the server's counterpart against each other in memory,
 * without a connection. Client packets are built and enciphered by ClientPacket and read by
 * ServerCipher; replies go the other way through ClientDecipher. Both ends keep running state for
 * each direction, so packets must be deciphered in the order they were enciphered. The first
 * client packet carries an extra key word, which is why the server is told whether a packet is the
 * first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "core/net/CEncrypt.h"
#include "core/net/CipherConstants.h"
#include "core/net/PacketHeader.h"
#include "localserver/net/ServerCipher.h"

using localserver::ServerCipher;

namespace {

// Builds a client packet in a staging buffer the way the connection does and enciphers it.
std::vector<uint8_t> ClientPacket(IEncrypt* cipher, uint16_t mainCmd, uint16_t subCmd, const std::vector<uint8_t>& body) {
    // Encrypt works in place and lengthens the packet, so the buffer has room for the 8 header
    // bytes, the body, the 4-byte key word, up to 3 fill bytes and 16 spare ones.
    std::vector<uint8_t> stage(8 + body.size() + 4 + 3 + 16, 0xEE);
    net::PutU16(&stage[4], mainCmd);
    net::PutU16(&stage[6], subCmd);
    if (!body.empty()) std::memcpy(&stage[8], body.data(), body.size());
    const uint16_t size = cipher->Encrypt(stage.data(), static_cast<uint16_t>(8 + body.size()));
    // The returned size leaves out the fill bytes, so they are cut off here: a 5-byte body gives
    // 17 bytes with the key word and 13 without.
    stage.resize(size);
    return stage;
}

// A server packet as the client's worker would decipher it (room for the fill bytes).
ServerCipher::Plain ClientDecipher(IEncrypt* cipher, std::vector<uint8_t> frame) {
    // The size field travels in the clear, so it can be read before deciphering.
    const uint16_t size = net::GetU16(frame.data());
    frame.resize(size + 3, 0xEE);
    EXPECT_EQ(size, cipher->Decrypt(frame.data(), size));
    ServerCipher::Plain plain;
    plain.mainCmd = net::GetU16(&frame[4]);
    plain.subCmd = net::GetU16(&frame[6]);
    plain.body.assign(frame.begin() + 8, frame.begin() + size);
    return plain;
}

std::vector<uint8_t> Pattern(size_t length, uint8_t seed) {
    std::vector<uint8_t> body(length);
    // The cast wraps modulo 256. Seed 1 gives 1, 8, 15 and so on, and as 7 is odd, no value comes
    // back within 256 bytes, so shifted bytes show up.
    for (size_t i = 0; i < length; ++i) body[i] = static_cast<uint8_t>(seed + i * 7);
    return body;
}

// The destructor gives the reference back even when a failed ASSERT leaves the test early.
struct CipherHolder {
    IEncrypt* cipher = CEncrypt::Create();
    ~CipherHolder() { cipher->Release(); }
};

} // namespace

TEST(CipherConstants, RecvTableInvertsSendTableAndStepMatchesHandValues) {
    std::vector<bool> seen(256, false);
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(b, net::cipher::kRecvTable[net::cipher::kSendTable[b]]);
        seen[net::cipher::kSendTable[b]] = true;
    }
    EXPECT_EQ(256, std::count(seen.begin(), seen.end(), true));
    EXPECT_EQ(0xDCAA6323u, net::cipher::Step(0));
    EXPECT_EQ(0x85CC3A45u, net::cipher::Step(0xFFFFFFFFu));
    EXPECT_EQ(0xF10B4402u, net::cipher::Step(0x12345678u));
}

TEST(CEncrypt, ReferenceCountDestroysAtZero) {
    IEncrypt* cipher = CEncrypt::Create();
    // Create hands out the object with one reference already counted, hence 2 here. Once Release
    // has returned 0 the pointer must not be used.
    EXPECT_EQ(2, cipher->AddRef());
    EXPECT_EQ(1, cipher->Release());
    EXPECT_EQ(0, cipher->Release());
}

TEST(CEncrypt, KeyWordOnFirstPacketOnly) {
    CipherHolder c;
    const auto first = ClientPacket(c.cipher, 1, 2, Pattern(5, 1));
    ASSERT_EQ(8u + 5 + 4, first.size());
    EXPECT_EQ(first.size(), net::GetU16(first.data()));
    EXPECT_EQ(net::cipher::kSeed, net::GetU32(&first[8]));
    EXPECT_EQ(3, first[3]);

    const auto second = ClientPacket(c.cipher, 1, 2, Pattern(5, 1));
    ASSERT_EQ(8u + 5, second.size());
    EXPECT_EQ(second.size(), net::GetU16(second.data()));

    ServerCipher server;
    ServerCipher::Plain plain;
    ASSERT_TRUE(server.DecipherFromClient(first, true, plain));
    EXPECT_TRUE(plain.keyWord);
    EXPECT_EQ(net::cipher::kSeed, plain.keyValue);
    EXPECT_EQ(Pattern(5, 1), plain.body);
    ASSERT_TRUE(server.DecipherFromClient(second, false, plain));
    EXPECT_EQ(Pattern(5, 1), plain.body);
}

// Bodies of 0..3 fill bytes (and longer ones), one continuous stream each way.
TEST(CEncrypt, StreamsStayInStepAcrossFillBytesBothWays) {
    CipherHolder c;
    ServerCipher server;
    // Divided by 4, the first twelve lengths leave 0, 1, 2, 3 three times over; 13, 250 and 4083
    // leave 1, 2 and 3. Each fill count is thus met early and late in the stream.
    const std::vector<size_t> lengths = {0, 1, 2, 3, 4, 5, 6, 7, 0, 13, 250, 4083, 1, 2};
    bool first = true;
    for (size_t i = 0; i < lengths.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "packet " << i << " body " << lengths[i]);
        const auto body = Pattern(lengths[i], static_cast<uint8_t>(i));
        const auto wire = ClientPacket(c.cipher, static_cast<uint16_t>(100 + i), static_cast<uint16_t>(i), body);
        ServerCipher::Plain plain;
        ASSERT_TRUE(server.DecipherFromClient(wire, first, plain));
        first = false;
        EXPECT_TRUE(plain.checkOk);
        EXPECT_EQ(100 + i, plain.mainCmd);
        EXPECT_EQ(i, plain.subCmd);
        EXPECT_EQ(body, plain.body);

        const auto reply = server.EncipherToClient(static_cast<uint16_t>(200 + i), 7, body);
        const auto back = ClientDecipher(c.cipher, reply);
        EXPECT_EQ(200 + i, back.mainCmd);
        EXPECT_EQ(7, back.subCmd);
        EXPECT_EQ(body, back.body);
    }
}

TEST(CEncrypt, CheckIsNegatedSumOfPlainCommandAndBodyBytes) {
    struct Case {
        uint16_t mainCmd, subCmd;
        std::vector<uint8_t> body;
        uint8_t check;
    };
    // In the last case 5 + 6 + 1 + 2 + 3 = 17, so the check byte is 256 - 17 = 239. In the third,
    // 0x80 + 0x40 + 0x40 = 0x100, which wraps to 0.
    const std::vector<Case> cases = {
        {0x0102, 0x0304, {}, static_cast<uint8_t>(0 - (1 + 2 + 3 + 4))},  // empty body: the command bytes
        {0x0001, 0x0000, {0xFF}, 0},                                      // sums to 0 mod 256
        {0x0080, 0x0000, {0x40, 0x40}, 0},
        {5, 6, {1, 2, 3}, static_cast<uint8_t>(0 - 17)},
    };
    for (bool afterFirst : {false, true}) {
        for (const Case& k : cases) {
            CipherHolder c;
            // This packet uses up the key word, so the same check is expected with and without
            // one: the key word is not part of the sum.
            if (afterFirst) ClientPacket(c.cipher, 9, 9, {1});
            const auto wire = ClientPacket(c.cipher, k.mainCmd, k.subCmd, k.body);
            EXPECT_EQ(k.check, wire[2]) << "body " << k.body.size() << " after first " << afterFirst;
        }
    }
}

TEST(CEncrypt, DecryptRebuildsTheSendersPaddedLastWord) {
    // The fill bytes' ciphertext never travels; the next word must still decipher.
    for (size_t first : {1u, 2u, 3u}) {
        CipherHolder c;
        ServerCipher server;
        ServerCipher::Plain keyed;
        // The key-word packet resets both streams on both sides.
        ASSERT_TRUE(server.DecipherFromClient(ClientPacket(c.cipher, 0, 2, {}), true, keyed));
        const auto a = server.EncipherToClient(1, 1, Pattern(first, 3));
        // Enciphered before the client has read a, so b continues from a's padded last word. With
        // a 1-byte body a is 9 bytes long, and 3 bytes of that word are missing on the wire.
        const auto b = server.EncipherToClient(1, 2, Pattern(9, 4));
        EXPECT_EQ(8 + first, a.size());
        const auto plainA = ClientDecipher(c.cipher, a);
        const auto plainB = ClientDecipher(c.cipher, b);
        EXPECT_EQ(1, plainA.subCmd);
        EXPECT_EQ(Pattern(first, 3), plainA.body);
        EXPECT_EQ(2, plainB.subCmd);
        EXPECT_EQ(Pattern(9, 4), plainB.body);
    }
}
