#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "table/records/SeatInfo.h"

namespace {

void PutLE(std::vector<uint8_t>& body, size_t at, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i) {
        body[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

std::vector<uint8_t> SeatBody(const std::string& nickname, bool terminate = true)
{
    std::vector<uint8_t> body(kSeatInfoWireSize, 0xCC);
    PutLE(body, 0, 0x0207, 2);      // table
    PutLE(body, 2, 1, 2);           // chair
    PutLE(body, 4, 987654321, 4);   // user
    PutLE(body, 8, 17, 2);          // head
    body[10] = 3;                   // ready
    body[14] = 0x5A;                // extra
    body[15] = 4;                   // VIP
    PutLE(body, 16, 11, 4);
    PutLE(body, 20, 23, 4);
    PutLE(body, 24, 0xFFFFFFFE, 4); // InfoD -2
    PutLE(body, 28, 0xFFFFFF9C, 4); // gold -100
    for (int i = 0; i < 8; ++i) {
        PutLE(body, 32 + 4 * i, 100 + i, 4);
    }
    body.insert(body.end(), nickname.begin(), nickname.end());
    if (terminate) {
        body.push_back(0);
    }
    return body;
}

} // namespace

TEST(SeatInfo, ParsesEveryField)
{
    const std::string nick = "\xd5\xc5\xc8\xfd";  // GBK, kept as received
    std::vector<uint8_t> body = SeatBody(nick);
    body.push_back('x');  // bytes after the NUL are not part of the name

    SeatInfo info;
    uint16_t table = 0;
    ASSERT_TRUE(ParseSeatInfo(body.data(), body.size(), &info, &table));
    EXPECT_EQ(table, 0x0207);
    EXPECT_EQ(info.Chair, 1);
    EXPECT_EQ(info.UserId, 987654321u);
    EXPECT_EQ(info.HeadId, 17);
    EXPECT_TRUE(info.Ready);
    EXPECT_EQ(info.Extra, 0x5A);
    EXPECT_EQ(info.VipLevel, 4);
    EXPECT_EQ(info.InfoC, 11);
    EXPECT_EQ(info.Level, 23);
    EXPECT_EQ(info.InfoD, -2);
    EXPECT_EQ(info.Gold, -100);
    EXPECT_EQ(info.AutoPlay, 0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(info.GameStats[i], 100 + i);
    }
    EXPECT_EQ(info.Nickname, nick);
}

TEST(SeatInfo, StatusOtherThanThreeIsNotReady)
{
    for (uint8_t status : {0, 1, 2, 4, 255}) {
        std::vector<uint8_t> body = SeatBody("a");
        body[10] = status;
        SeatInfo info;
        ASSERT_TRUE(ParseSeatInfo(body.data(), body.size(), &info, nullptr));
        EXPECT_FALSE(info.Ready) << int(status);
    }
}

TEST(SeatInfo, ShortBodyIsRefusedAndChangesNothing)
{
    std::vector<uint8_t> body = SeatBody("");
    body.resize(kSeatInfoWireSize - 1);
    SeatInfo info;
    info.UserId = 5;
    info.Nickname = "kept";
    uint16_t table = 9;
    EXPECT_FALSE(ParseSeatInfo(body.data(), body.size(), &info, &table));
    EXPECT_EQ(info.UserId, 5u);
    EXPECT_EQ(info.Nickname, "kept");
    EXPECT_EQ(table, 9);
    EXPECT_FALSE(ParseSeatInfo(nullptr, 100, &info, &table));
}

TEST(SeatInfo, NicknameStopsAtTheEndOfTheBody)
{
    // No NUL and no name at all: the body ends where the name would start.
    std::vector<uint8_t> bare = SeatBody("", false);
    SeatInfo info;
    ASSERT_TRUE(ParseSeatInfo(bare.data(), bare.size(), &info, nullptr));
    EXPECT_EQ(info.Nickname, "");

    // An unterminated name is cut at the end of the body, read from a heap block of exactly
    // that size so that a read past it would be caught by the sanitizers.
    const std::vector<uint8_t> body = SeatBody("abcdef", false);
    std::unique_ptr<uint8_t[]> exact(new uint8_t[body.size()]);
    std::memcpy(exact.get(), body.data(), body.size());
    ASSERT_TRUE(ParseSeatInfo(exact.get(), body.size(), &info, nullptr));
    EXPECT_EQ(info.Nickname, "abcdef");
}
