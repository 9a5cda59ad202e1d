/*
 * Pins the exact bytes of the login message bodies: numbers go low byte first, texts end in a NUL,
 * and a builder returns false when the body does not fit the caller's memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/PacketBuffer.h"
#include "core/login/LoginMessages.h"

namespace {

std::vector<uint8_t> Bytes(const PacketBuffer& b) { return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetSize()); }

TEST(LoginMessagesTest, AccountQueryForAShortAccountAndPassword) {
    // Constructed with 5, yet the 11-byte message must come out whole.
    PacketBuffer body(5);
    ASSERT_TRUE(login::BuildAccountQuery(body, 0x0207, 1, "ab", "p"));
    EXPECT_EQ((std::vector<uint8_t>{0x07, 0x02, 0x01, 0x00, 0xFF, 'a', 'b', 0, 0, 'p', 0}), Bytes(body));
}

TEST(LoginMessagesTest, AccountQueryWithEmptyTexts) {
    PacketBuffer body(5);
    // A null password is written like an empty one, so five fixed bytes and three zeros remain.
    ASSERT_TRUE(login::BuildAccountQuery(body, 1, 1, "", nullptr));
    EXPECT_EQ((std::vector<uint8_t>{0x01, 0x00, 0x01, 0x00, 0xFF, 0, 0, 0}), Bytes(body));
}

TEST(LoginMessagesTest, HallAndRoomLoginShareTheirLayout) {
    PacketBuffer body;
    ASSERT_TRUE(login::BuildLoginRequest(body, 0x0207, 1, 0x01020304, "pw"));
    EXPECT_EQ((std::vector<uint8_t>{0x07, 0x02, 0x01, 0x00,  // channel id, login word
                                    0xEB, 0x03, 0x00, 0x00,  // game id 1003
                                    0x08, 0x00, 0x06, 0x01,  // client version 1.6.0.8
                                    0x04, 0x03, 0x02, 0x01,  // user id
                                    'p', 'w', 0}),
              Bytes(body));

    PacketBuffer negative;
    ASSERT_TRUE(login::BuildLoginRequest(negative, 1, 1, -1, ""));
    // Sixteen bytes of numbers and the empty text's NUL; the user id starts at 12.
    EXPECT_EQ(17u, negative.GetSize());
    EXPECT_EQ((std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0}), std::vector<uint8_t>(negative.GetData() + 12, negative.GetData() + 17));
}

TEST(LoginMessagesTest, AFullCallerBufferIsReportedNotOverrun) {
    uint8_t memory[6] = {};
    // The message needs 11 bytes and only 6 are given.
    PacketBuffer body(memory, sizeof memory);
    EXPECT_FALSE(login::BuildAccountQuery(body, 1, 1, "ab", "p"));
    EXPECT_LE(body.GetSize(), sizeof memory);
}

} // namespace
