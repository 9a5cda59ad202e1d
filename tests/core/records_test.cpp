/*
 * Checks the byte layout of small fixed records and of one request with a trailing text. Each
 * reader returns 1 when the body is long enough and 0 when it is one byte short.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/records/ChargeReward.h"
#include "core/records/RewardEntry.h"
#include "core/records/UseItemRequest.h"

namespace {

TEST(RecordsTest, RewardEntryReadsEightBytes) {
    // Fields are little-endian, so 0x10, 0x27 is 0x2710, or 10000. The final 0xFF pair does not
    // affect the result.
    const unsigned char bytes[] = {4, 0, 0x10, 0x27, 42, 0, 0xFF, 0xFF};
    RewardEntry entry;
    ASSERT_EQ(RewardEntry::Read(bytes, sizeof bytes, entry), 1);
    EXPECT_EQ(entry.kind, REWARD_ITEM);
    EXPECT_EQ(entry.amount, 10000);
    EXPECT_EQ(entry.itemId, 42);
    RewardEntry untouched;
    EXPECT_EQ(RewardEntry::Read(bytes, 7, untouched), 0);
    EXPECT_EQ(untouched.amount, 0);
}

TEST(RecordsTest, ChargeRewardReadsSixteenBytes) {
    const unsigned char bytes[] = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 7, 1, 0, 0, 9, 0, 0, 0};
    ChargeReward reward;
    ASSERT_EQ(ChargeReward::Read(bytes, sizeof bytes, reward), 1);
    EXPECT_EQ(reward.kind, 1);
    EXPECT_EQ(reward.amount, -1);
    // Bytes 7, 1 give 0x0107, which is 263.
    EXPECT_EQ(reward.itemId, 263);
    EXPECT_EQ(reward.reserved, 9);
    EXPECT_EQ(ChargeReward::Read(bytes, 15, reward), 0);
}

TEST(RecordsTest, UseItemRequestEncodesTextWithItsNul) {
    UseItemRequest request;
    request.itemId = 0x0102;
    request.targetUserId = 0x0A0B0C0D;
    std::vector<unsigned char> body = request.Encode();
    // Twelve fixed bytes come before the text, and an empty text still adds its NUL, making 13.
    EXPECT_EQ(body, (std::vector<unsigned char>{2, 1, 0, 0, 1, 0, 0, 0, 0x0D, 0x0C, 0x0B, 0x0A, 0}));

    request.text = "hi";
    body = request.Encode();
    // 12 fixed bytes, 2 letters and the NUL.
    ASSERT_EQ(body.size(), 15u);
    EXPECT_EQ(body[12], 'h');
    EXPECT_EQ(body[13], 'i');
    EXPECT_EQ(body[14], 0);
}

} // namespace
