/*
 * Packs round-end bodies byte by byte, runs BuildRoundResult over them and checks the rows it
 * fills. A row stands for a place in the seats array, while the gold change in it is looked up by
 * that seat's chair, so the tests keep the two numbers apart. A call that refuses its body has to
 * leave the result as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "table/records/RoundResult.h"

namespace {

// The multiple takes only two bytes, so the three gold changes start at 10, off any four-byte
// boundary, and have to be read bytewise.
std::vector<uint8_t> RoundBody(int32_t base, uint16_t multiple, int32_t g0, int32_t g1, int32_t g2)
{
    std::vector<uint8_t> body(kRoundEndBodySize, 0);
    // Little-endian, and shifted as unsigned so that negative values keep their bit pattern: -180
    // is 0xFFFFFF4C and goes out as 4C FF FF FF.
    auto put = [&](size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i) {
            body[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        }
    };
    put(0, base);
    body[4] = body[5] = body[6] = body[7] = 0x77;  // not read
    body[8] = static_cast<uint8_t>(multiple);
    body[9] = static_cast<uint8_t>(multiple >> 8);
    put(10, g0);
    put(14, g1);
    put(18, g2);
    return body;
}

SeatInfo Seat(uint16_t chair, const char* name, int32_t gold, uint16_t head, uint8_t vip)
{
    SeatInfo info;
    info.Chair = chair;
    info.Nickname = name;
    info.Gold = gold;
    info.HeadId = head;
    info.VipLevel = vip;
    return info;
}

} // namespace

TEST(RoundResult, RowsFollowTheSeatsAndTheirChairs)
{
    // Gold changes by chair: 0 lost 180, 1 won 300, 2 lost 120.
    const std::vector<uint8_t> body = RoundBody(70000, 0xC000, -180, 300, -120);

    // No seat has a chair equal to its row. Indexing the gold by row would give row 0 the -180 of
    // chair 0 instead of the -120 of chair 2.
    const SeatInfo me = Seat(2, "me", 1000, 3, 1);
    const SeatInfo right = Seat(0, "right", 500, 4, 0);
    const SeatInfo left = Seat(1, "left", 700, 5, 2);
    const std::vector<uint8_t> myCards = {0x11, 0x12};
    RoundSeat seats[3];
    // The second member comes back in lordFlags, and a null card pointer gives an empty list.
    seats[0] = {&me, 0, &myCards};
    seats[1] = {&right, 1, nullptr};
    seats[2] = {&left, 0, nullptr};

    RoundResult r;
    ASSERT_TRUE(BuildRoundResult(body.data(), body.size(), seats, 1, &r));
    EXPECT_EQ(r.baseScore, 70000);  // all four bytes
    // Read as a signed 16-bit number, 0xC000 would be -16384 instead of 49152.
    EXPECT_EQ(r.multiple, 0xC000);  // unsigned on the wire
    EXPECT_EQ(r.myGoldBefore, 1000);
    EXPECT_EQ(r.blackDig, 1);
    EXPECT_EQ(r.names[0], "me");
    EXPECT_EQ(r.names[1], "right");
    EXPECT_EQ(r.headIds[2], 5);
    EXPECT_EQ(r.vipLevels[2], 2);
    EXPECT_EQ(r.lordFlags[1], 1);
    EXPECT_EQ(r.goldChanges[0], -120);  // my chair is 2
    EXPECT_EQ(r.goldChanges[1], -180);
    EXPECT_EQ(r.goldChanges[2], 300);
    EXPECT_EQ(r.winFlags[0], 0);
    EXPECT_EQ(r.winFlags[1], 0);
    EXPECT_EQ(r.winFlags[2], 1);
    EXPECT_EQ(r.cardLists[0], myCards);
    EXPECT_TRUE(r.cardLists[1].empty());
}

TEST(RoundResult, EmptySeatRowIsBlank)
{
    const std::vector<uint8_t> body = RoundBody(10, 2, 40, 40, 40);
    const SeatInfo me = Seat(0, "me", 100, 1, 0);
    RoundSeat seats[3];
    // Only row 0 gets a record. Every chair has 40 in the body, so a row filled without a record
    // would show 40 and a win.
    seats[0].info = &me;
    RoundResult r;
    ASSERT_TRUE(BuildRoundResult(body.data(), body.size(), seats, kNoBlackDigChair, &r));
    EXPECT_EQ(r.blackDig, 0);
    for (int row = 1; row < 3; ++row) {
        EXPECT_EQ(r.names[row], "");
        EXPECT_EQ(r.headIds[row], 0);
        EXPECT_EQ(r.vipLevels[row], 0);
        EXPECT_EQ(r.lordFlags[row], 0);
        EXPECT_EQ(r.goldChanges[row], 0);
        EXPECT_EQ(r.winFlags[row], 0);
        EXPECT_TRUE(r.cardLists[row].empty());
    }
    EXPECT_EQ(r.winFlags[0], 1);
}

TEST(RoundResult, ChairOutsideTheBodyReadsNothing)
{
    const std::vector<uint8_t> body = RoundBody(10, 2, 40, 40, 40);
    // Chair 3 would be read at 10 + 4 * 3 = 22, just past the last gold change at 18 to 21. The
    // rest of such a row is still filled, as the name below shows.
    const SeatInfo odd = Seat(3, "odd", 100, 1, 0);
    const SeatInfo far = Seat(0xFFFF, "far", 100, 1, 0);
    RoundSeat seats[3];
    seats[0].info = &odd;
    seats[1].info = &far;
    RoundResult r;
    ASSERT_TRUE(BuildRoundResult(body.data(), body.size(), seats, kNoBlackDigChair, &r));
    EXPECT_EQ(r.goldChanges[0], 0);
    EXPECT_EQ(r.goldChanges[1], 0);
    EXPECT_EQ(r.winFlags[0], 0);
    EXPECT_EQ(r.names[1], "far");
}

TEST(RoundResult, BodyOfAnotherLengthIsRefused)
{
    std::vector<uint8_t> body = RoundBody(10, 2, 40, 40, 40);
    RoundSeat seats[3];
    RoundResult r;
    // A mark that must survive both refusals, one body being a byte too long and the other a byte
    // too short.
    r.baseScore = 7;
    body.push_back(0);
    EXPECT_FALSE(BuildRoundResult(body.data(), body.size(), seats, 0, &r));
    EXPECT_FALSE(BuildRoundResult(body.data(), kRoundEndBodySize - 1, seats, 0, &r));
    EXPECT_EQ(r.baseScore, 7);
}
