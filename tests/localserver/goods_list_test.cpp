// The recharge screen's goods query and the server's list: counts held to the body, and the list
// laid out as the client's parser reads it (one empty reward place per entry without rewards).
#include <gtest/gtest.h>

#include "localserver/charge/GoodsList.h"

using namespace localserver;

TEST(GoodsList, TheQueryIsReadOnlyWhenItsCountFitsTheBody) {
    std::vector<int32_t> ids;
    std::string why;
    EXPECT_TRUE(charge::ReadGoodsQuery(Bytes{2, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0}, ids, why));
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(charge::ReadGoodsQuery(Bytes{0, 0, 0, 0}, ids, why));
    EXPECT_TRUE(ids.empty());
    for (const Bytes& lying : {Bytes{}, Bytes{2, 0, 0, 0, 1, 0, 0, 0}, Bytes{1, 0, 0, 0, 1, 0, 0, 0, 9},
                               Bytes{0xFF, 0xFF, 0xFF, 0xFF}}) {
        EXPECT_FALSE(charge::ReadGoodsQuery(lying, ids, why)) << lying.size();
    }
}

TEST(GoodsList, EachEntryOffersNoFirstChargeBonusAndKeepsItsEmptyRewardPlace) {
    const Bytes list = charge::GoodsList({1, 2});
    ASSERT_EQ(list.size(), 4u + 2 * 28);
    EXPECT_EQ(list[0], 2);
    EXPECT_EQ(list[4], 1);   // goods id
    EXPECT_EQ(list[8], 0);   // first-charge flag
    EXPECT_EQ(list[12], 0);  // reward count
    EXPECT_EQ(list[32], 2);  // the second entry after the 16-byte place
}
