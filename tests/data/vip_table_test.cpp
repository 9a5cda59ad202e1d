/*
 * Loads a table of VIP kinds from XML and checks the lookups by type, the values returned for
 * unlisted kinds and the grouping of sign-in prizes by day. Kinds or prizes that lack a required
 * attribute are dropped whole, and much of the sample text exists to trigger that. The
 * VipTableTest cases share this text; the last test brings its own.
 */
#include <gtest/gtest.h>

#include "tests/data/TableFileFixture.h"
#include "data/vip/VipManager.h"

namespace {

// Type 2 lacks missionRefreshCnt, type 3 appears twice, and the last element is not named "vip".
// Within type 1 the prizes repeat id 2, and ids 3 and 4 each miss one required attribute.
const char* const kVips = R"(<vips>
  <vip type="1" rights="7" speakerColor="16711680" saleDiscount="95" missionRefreshCnt="1">
    <signPrize id="2" type="1" cnt="100" param1="3" percent="50" share="1"/>
    <signPrize id="1" type="4" cnt="1" percent="100" share="0"/>
    <signPrize id="2" type="2" cnt="5" param1="9" percent="10" share="2"/>
    <signPrize id="3" type="1" cnt="1" param1="1" percent="10"/>
    <signPrize id="4" cnt="1" percent="10" share="0"/>
    <other id="5" type="1" cnt="1" percent="10" share="0"/>
  </vip>
  <vip type="2" rights="8" speakerColor="255" saleDiscount="90"/>
  <vip type="3" rights="15" speakerColor="65280" saleDiscount="80" missionRefreshCnt="3"/>
  <vip type="3" rights="0" speakerColor="1" saleDiscount="1" missionRefreshCnt="1"/>
  <member type="5" rights="8" speakerColor="1" saleDiscount="1" missionRefreshCnt="1"/>
</vips>
)";

class VipTableTest : public TableFileFixture {
protected:
    void SetUp() override
    {
        TableFileFixture::SetUp();
        ASSERT_EQ(1, table.Load(Write("vip.xml", kVips)));
    }
    VipManager table;
};

// The colour 16711680 does not fit in 16 bits, so its field and the getter must be wider than
// that.
TEST_F(VipTableTest, ReadsTheKindsAndTheirRights)
{
    const VipInfo* vip = table.GetVip(1);
    ASSERT_NE(nullptr, vip);
    EXPECT_EQ(7, vip->rights);
    EXPECT_EQ(16711680, vip->speakerColor);
    EXPECT_EQ(95, vip->saleDiscount);
    EXPECT_EQ(1, vip->missionRefreshCnt);
    EXPECT_EQ(95, table.GetSaleDiscount(1));
    EXPECT_EQ(16711680, table.GetSpeakerColor(1));
    EXPECT_EQ(1, table.GetMissionRefreshCnt(1));

    // First of two kinds with the same type wins.
    EXPECT_EQ(80, table.GetSaleDiscount(3));
    EXPECT_EQ(3, table.GetMissionRefreshCnt(3));
}

// The row for type 2 does hold a discount of 90 and rights of 8, but none of it may show through
// once the kind is dropped. The getters then fall back to 100 for the discount and 0 for the rest.
TEST_F(VipTableTest, KindMissingARequiredAttributeIsSkipped)
{
    EXPECT_EQ(nullptr, table.GetVip(2));  // no missionRefreshCnt
    EXPECT_EQ(100, table.GetSaleDiscount(2));  // unlisted: the full price
    EXPECT_EQ(0, table.GetSpeakerColor(2));
    EXPECT_EQ(0, table.GetMissionRefreshCnt(2));
    EXPECT_EQ(0, table.HasRight8(2));
    EXPECT_EQ(nullptr, table.GetVip(5));  // not a "vip" element
}

// HasRight8Over needs both conditions: the first kind has the right, and its type is greater than
// the second. (3, 3) fails on the equal type; (1, 0) fails because type 1 has only rights 7.
TEST_F(VipTableTest, RightEightAndRanking)
{
    EXPECT_EQ(0, table.HasRight8(1));  // rights 7
    EXPECT_EQ(1, table.HasRight8(3));  // rights 15
    EXPECT_EQ(0, table.HasRight8(9));
    EXPECT_EQ(1, table.HasRight8Over(3, 1));
    EXPECT_EQ(0, table.HasRight8Over(3, 3));
    EXPECT_EQ(0, table.HasRight8Over(3, 4));
    EXPECT_EQ(0, table.HasRight8Over(1, 0));
}

// Id 2 comes first in the file, so its day is at index 0, ahead of day 1. The third element has id
// 2 again and joins that day instead of opening a new one.
TEST_F(VipTableTest, SignPrizesGroupByDayInOrderOfFirstAppearance)
{
    const VipInfo* vip = table.GetVip(1);
    ASSERT_NE(nullptr, vip);
    ASSERT_EQ(2u, vip->signPrizes.size());  // days 3 and 4 lack "share" and "type"
    const VipSignPrizeDay& day2 = vip->signPrizes[0];
    const VipSignPrizeDay& day1 = vip->signPrizes[1];
    EXPECT_EQ(2, day2.id);
    EXPECT_EQ(1, day1.id);

    ASSERT_EQ(2u, day2.prizes.size());
    EXPECT_EQ(1, day2.prizes[0].type);
    EXPECT_EQ(100, day2.prizes[0].cnt);
    EXPECT_EQ(3, day2.prizes[0].param1);
    EXPECT_EQ(50, day2.prizes[0].percent);
    EXPECT_EQ(1, day2.prizes[0].share);
    EXPECT_EQ(2, day2.prizes[1].type);
    // Share keeps its number here, so 2 stays 2 and is not reduced to a yes or no.
    EXPECT_EQ(2, day2.prizes[1].share);

    ASSERT_EQ(1u, day1.prizes.size());
    EXPECT_EQ(4, day1.prizes[0].type);
    EXPECT_EQ(0, day1.prizes[0].param1);  // absent param1 is allowed
    EXPECT_EQ(100, day1.prizes[0].percent);
}

// A separate fixture without the shared table, so that the test controls the only file that is
// loaded.
class VipFileTest : public TableFileFixture {};

// The XML itself is well formed, but its only kind lacks the other required attributes. Nothing is
// kept, and Load returns 0.
TEST_F(VipFileTest, LoadReportsWhetherAnyKindWasKept)
{
    VipManager table;
    EXPECT_EQ(0, table.Load(Write("vip.xml", R"(<vips><vip type="1"/></vips>)")));
    EXPECT_EQ(nullptr, table.GetVip(1));
}

} // namespace
