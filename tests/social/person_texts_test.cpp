/*
 * Pins down the wording, numbers and colours of a player's information page by comparing plain
 * values, without a scene, a socket or a clock. Small builders fill a statistics record or a log
 * entry, a helper turns it into a string or a list of coloured pieces, and Joined flattens the
 * pieces where only the wording matters. Many cases sit on both sides of a boundary, so an
 * off-by-one change in a helper fails here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/user/LevelTitle.h"
#include "core/util/TextUtil.h"
#include "data/locallog/LocalLogEntries.h"
#include "social/person/GiftCodeRequest.h"
#include "social/person/PersonInfoTexts.h"

namespace {

using personinfo::LogPiece;

// Statistics 5 and 6 stay zero; s7 is last and optional because the win-rate cases don't need it.
GameStats Stats(int32_t s0, int32_t s1, int32_t s2, int32_t s3, int32_t s4, int32_t s7 = 0) {
    return GameStats{s0, s1, s2, s3, s4, 0, 0, s7};
}

TEST(PersonTextsTest, WinRateSumsStatisticsOneToFour) {
    struct Case {
        GameStats stats;
        const char* rate;
        int32_t games;
    };
    // The rate is statistic 1 over the sum of 1 to 4: with 3, 2, 2 and 1 that is 3 of 8, or
    // 37.50%, and the 9 in statistic 0 counts nowhere. Without games the text is a bare "0%", with
    // no division by zero.
    const Case cases[] = {
        {Stats(0, 0, 0, 0, 0), "0%", 0},
        {Stats(50, 0, 0, 0, 0), "0%", 0},  // statistic 0 is not a game
        {Stats(0, 1, 2, 0, 0), "33.33%", 3},
        {Stats(9, 3, 2, 2, 1), "37.50%", 8},
        {Stats(0, 4, 0, 0, 0), "100.00%", 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rate, personinfo::WinRateText(c.stats));
        EXPECT_EQ(c.games, personinfo::GamesPlayed(c.stats));
    }
}

TEST(PersonTextsTest, MaxMultipleIsTheSignedUpperHalfOfStatisticSeven) {
    EXPECT_EQ(-1, personinfo::MaxMultiple(Stats(0, 0, 0, 0, 0, static_cast<int32_t>(0xFFFF0000u))));
    // A non-zero lower half must not change the result: this value is -60876, which a division by
    // 65536 would truncate to 0, while its signed upper half is -1.
    EXPECT_EQ(-1, personinfo::MaxMultiple(Stats(0, 0, 0, 0, 0, static_cast<int32_t>(0xFFFF1234u))));
    EXPECT_EQ(48, personinfo::MaxMultiple(Stats(0, 0, 0, 0, 0, 0x0030FFFF)));
    EXPECT_EQ(0, personinfo::MaxMultiple(Stats(0, 0, 0, 0, 0, 0x0000FFFF)));
}

TEST(PersonTextsTest, VipExpiryIsTheDateAtUtcPlusEightWithoutLeadingZeros) {
    // Level 0 has no expiry text, even with a valid time passed in.
    EXPECT_EQ("无", personinfo::VipExpiryText(0, 1394121600));
    EXPECT_EQ("2014-3-7", personinfo::VipExpiryText(1, 1394121600));  // 2014-03-07 00:00 UTC+8
    EXPECT_EQ("2014-3-6", personinfo::VipExpiryText(4, 1394121599));
}

TEST(PersonTextsTest, ExperienceIsCountedFromTheLevelsThreshold) {
    const int32_t base = 100;
    const int32_t next = 600;
    // Both numbers are relative to the base: 220 - 100 = 120 gained of 600 - 100 = 500 needed.
    EXPECT_EQ("(120/500)", personinfo::ExperienceText(220, &base, &next));
    EXPECT_EQ("(220/600)", personinfo::ExperienceText(220, nullptr, &next));  // no entry: base 0
    // Without a next threshold there is nothing to measure against, so both sides become 0.
    EXPECT_EQ("(0/0)", personinfo::ExperienceText(220, &base, nullptr));
}

TEST(PersonTextsTest, LogDatesHaveTwoDigitMonthAndDayAtUtcPlusEight) {
    EXPECT_EQ("2014.03.07", personinfo::LogDateText(1394121600));
    EXPECT_EQ("2014.11.20", personinfo::LogDateText(1416412800));
    EXPECT_EQ("2014.10.05", personinfo::LogDateText(1412438400));
    EXPECT_EQ("2014.03.17", personinfo::LogDateText(1394985600));
    // The last second of 31 December at UTC+8 is still that day, whatever the device's zone.
    EXPECT_EQ("2014.12.31", personinfo::LogDateText(1420041599));
    EXPECT_EQ("2015.01.01", personinfo::LogDateText(1420041600));
}

TEST(PersonTextsTest, LogScrollMaximumGrowsFromTheFifteenthRow) {
    EXPECT_FLOAT_EQ(20.5f, personinfo::LogScrollMaximum(0));
    // Up to 14 rows the maximum stays at 20.5; each further row adds 42, so 20 rows give 20.5 + 6
    // * 42 = 272.5.
    EXPECT_FLOAT_EQ(20.5f, personinfo::LogScrollMaximum(14));
    EXPECT_FLOAT_EQ(62.5f, personinfo::LogScrollMaximum(15));
    EXPECT_FLOAT_EQ(272.5f, personinfo::LogScrollMaximum(20));
}

std::string Joined(const std::vector<LogPiece>& pieces) {
    std::string all;
    for (const LogPiece& p : pieces) all += p.text;
    return all;
}

PersonLogEntry Entry(int32_t type, const std::string& name, int32_t num) {
    PersonLogEntry e;
    e.logtype = type;
    e.name = name;
    e.num = num;
    return e;
}

TEST(PersonTextsTest, LogRowsReadByTheirType) {
    struct Case {
        PersonLogEntry entry;
        const char* text;
    };
    // Sign-in rows (type 3) show num + 1 days: 0 reads as 1 day with its own wording, 5 as 6, and
    // from 6 on the text stays at "7+". Recharge rows take the item from the entry's name and
    // ignore the "Rose" passed in. Unknown types give no text.
    const Case cases[] = {
        {Entry(0, "", 1), "[道具]  您使用了 Rose"},
        {Entry(1, "Ann", 1), "[道具]  您对 Ann 使用了 Rose"},
        {Entry(2, "Bob", 1), "[道具]  Bob 对您 使用了 Rose"},
        {Entry(3, "", 0), "[签到]  您已签到 1 天"},
        {Entry(3, "", 3), "[签到]  您连续签到 4 天"},
        {Entry(3, "", 5), "[签到]  您连续签到 6 天"},
        {Entry(3, "", 6), "[签到]  您连续签到 7+ 天"},
        {Entry(3, "", 40), "[签到]  您连续签到 7+ 天"},
        {Entry(3, "", -1), "[签到]  您连续签到 7+ 天"},  // unsigned: a huge count
        {Entry(4, "金币", 2), "[充值]  你充值了 金币  x 2"},
        {Entry(5, "", 1), "[道具]  您申请兑换了 Rose"},
        {Entry(6, "", 1), ""},
        {Entry(-1, "", 1), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, Joined(personinfo::LogPieces(c.entry, "Rose"))) << c.entry.logtype << " " << c.entry.num;
    }
}

TEST(PersonTextsTest, LogPiecesColourNamesItemsAndDays) {
    const std::vector<LogPiece> recharge = personinfo::LogPieces(Entry(4, "金币", 2), "");
    // The size is asserted because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(3u, recharge.size());
    EXPECT_EQ("金币", recharge[1].text);
    EXPECT_EQ((cocos2d::ccColor3B{0, 252, 255}), recharge[1].colour);
    EXPECT_EQ((cocos2d::ccColor3B{255, 255, 255}), recharge[0].colour);

    const std::vector<LogPiece> used = personinfo::LogPieces(Entry(1, "Ann", 1), "Rose");
    ASSERT_EQ(4u, used.size());
    EXPECT_EQ((cocos2d::ccColor3B{0, 252, 255}), used[1].colour);
    EXPECT_EQ((cocos2d::ccColor3B{240, 226, 11}), used[3].colour);

    const std::vector<LogPiece> signIn = personinfo::LogPieces(Entry(3, "", 2), "");
    ASSERT_EQ(3u, signIn.size());
    EXPECT_EQ((cocos2d::ccColor3B{255, 182, 251}), signIn[1].colour);
}

TEST(PersonTextsTest, TitleIndexIsTheLastTitleTheGoldReaches) {
    struct Case {
        int32_t gold;
        int index;
    };
    // The pairs around 25000 and 1000000000 show that a threshold itself already earns the title.
    // Negative gold falls back to the first title, and the largest int32_t stays on the last.
    const Case cases[] = {{-5, 0}, {0, 0}, {24999, 0}, {25000, 1}, {999999999, 14}, {1000000000, 15}, {2147483647, 15}};
    for (const Case& c : cases) EXPECT_EQ(c.index, TitleIndexForGold(c.gold)) << c.gold;
    EXPECT_EQ("县令", GbkToUtf8(GetLevelTitles()[1].title));
    // The title of 25 million starts with the compatibility ideograph U+F92C, not the common U+90CE.
    EXPECT_EQ("\xEF\xA4\xAC中令", GbkToUtf8(GetLevelTitles()[10].title));
}

TEST(PersonTextsTest, GiftCodesOfEightBytesOrMorePass) {
    struct Case {
        const char* code;
        bool passes;
    };
    // Length is counted in UTF-8 bytes, not characters, so three Chinese characters pass where
    // seven Latin letters fail.
    const Case cases[] = {{"", false}, {"ABCDEFG", false}, {"ABCDEFGH", true}, {"激活码", true} /* 9 bytes */,
                          {"激活", false} /* 6 bytes */};
    for (const Case& c : cases) {
        GiftCodeRequest request;
        request.code = c.code;
        EXPECT_EQ(c.passes, request.IsLongEnough()) << c.code;
    }
}

} // namespace
