/*
 * Checks how ItemManager turns an item XML file into item records, shop lists and totals, and how
 * its lookups answer for known, repeated and unknown numbers. ItemTableTest loads one shared
 * sample before each test, so its tests only query the table. ItemFileTest brings no table: its
 * tests write small files of their own and build the table themselves. Text goes through the
 * fixture's Write, whose result is handed to Load, while bundle files are placed through the
 * fixture's folders before the table or lookup that needs them.
 */
#include <gtest/gtest.h>

#include "tests/data/TableFileFixture.h"
#include "data/item/ItemManager.h"
#include "engine/files/CCMessageBox.h"

namespace {

// Several tests depend on the oddities here: number 7 appears twice with different types and
// effects, item 9 carries only its number, some codes exceed 16 bits, and the totals hold a plain
// number, trailing letters and no text. Adding or reordering entries shifts the expected counts
// and positions.
const char* const kItems = R"(<?xml version="1.0" encoding="UTF-8"?>
<items>
  <item sno="7" type="2" sellType="1" name="Speaker" icon="item_speaker.png" itemAni="ani_speaker"
        autoUse="1" stack="99" sjPrice="5" stonePrice="6" goldPrice="1000" charmPrice="8" target="1"
        desc="Shout to the hall" source="Shop" extra="ignored">
    <effects>
      <e type="3" target="2" param1="10" param2="20" param3="30"/>
      <!-- not an effect -->
      <e type="70001"/>
    </effects>
    <conditions>
      <c type="65537" param1="1" param2="2" param3="3"/>
    </conditions>
  </item>
  <item sno="8" type="2" name="Second speaker">
    <effects><e type="9"/></effects>
  </item>
  <item sno="7" type="5" name="Same number later">
    <effects><e type="4" param1="44"/></effects>
  </item>
  <item sno="9"/>
  <jialist sno="8"/>
  <jialist sno="70000"/>
  <jiajlist sno="7"/>
  <jiagold sno="65535"/>
  <jiagold sno="65536"/>
  <totalcnt>12</totalcnt>
  <totalcntj>34abc</totalcntj>
  <totalcntmeili/>
  <other sno="1"/>
</items>
)";

class ItemTableTest : public TableFileFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because Write belongs to that fixture. A failed ASSERT in
        // SetUp keeps the test body from running on an unfilled table.
        TableFileFixture::SetUp();
        ASSERT_EQ(1, table.Load(Write("item.xml", kItems)));
    }
    ItemManager table;
};

TEST_F(ItemTableTest, ReadsEveryItemFieldInFileOrder)
{
    std::vector<ItemInfo> all;
    table.GetAllItems(all);
    // Repeats are kept: both items numbered 7 are returned, at positions 0 and 2. The ASSERT also
    // guards the indexing below.
    ASSERT_EQ(4u, all.size());
    EXPECT_EQ(7, all[0].sno);
    EXPECT_EQ(8, all[1].sno);
    EXPECT_EQ(7, all[2].sno);
    EXPECT_EQ(9, all[3].sno);

    const ItemInfo& a = all[0];
    EXPECT_EQ(2, a.type);
    EXPECT_EQ(1, a.sellType);
    EXPECT_EQ("Speaker", a.name);
    EXPECT_EQ("item_speaker.png", a.icon);
    EXPECT_EQ("ani_speaker", a.itemAni);
    EXPECT_TRUE(a.autoUse);
    EXPECT_EQ(99, a.stack);
    EXPECT_EQ(5, a.sjPrice);
    EXPECT_EQ(6, a.stonePrice);
    EXPECT_EQ(1000, a.goldPrice);
    EXPECT_EQ(8, a.charmPrice);
    EXPECT_EQ(1, a.target);
    EXPECT_EQ("Shout to the hall", a.desc);
    EXPECT_EQ("Shop", a.source);

    // The XML comment between the two effects yields no record.
    ASSERT_EQ(2u, a.effects.size());
    EXPECT_EQ(3, a.effects[0].type);
    EXPECT_EQ(2, a.effects[0].target);
    EXPECT_EQ(10, a.effects[0].param1);
    EXPECT_EQ(20, a.effects[0].param2);
    EXPECT_EQ(30, a.effects[0].param3);
    // Effect and condition codes are 16-bit; an effect with only a type has the rest 0.
    EXPECT_EQ(70001 - 65536, a.effects[1].type);
    EXPECT_EQ(0, a.effects[1].target);
    EXPECT_EQ(0, a.effects[1].param1);
    EXPECT_EQ(0, a.effects[1].param3);
    ASSERT_EQ(1u, a.conditions.size());
    // The sample says 65537, and 65537 - 65536 = 1.
    EXPECT_EQ(1, a.conditions[0].type);
    EXPECT_EQ(1, a.conditions[0].param1);
    EXPECT_EQ(3, a.conditions[0].param3);
}

TEST_F(ItemTableTest, AbsentAttributesLeaveDefaults)
{
    const ItemInfo* bare = table.GetItem(9);
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(0, bare->type);
    EXPECT_EQ(0, bare->goldPrice);
    EXPECT_TRUE(bare->name.empty());
    EXPECT_TRUE(bare->icon.empty());
    EXPECT_FALSE(bare->autoUse);
    EXPECT_TRUE(bare->effects.empty());
    EXPECT_TRUE(bare->conditions.empty());
    // A missing animation name is reported as a null pointer, although the missing name and icon
    // in the record are empty strings.
    EXPECT_EQ(nullptr, table.GetItemAni(9));
}

TEST_F(ItemTableTest, FirstMatchWinsButEffectsComeFromTheLast)
{
    EXPECT_EQ("Speaker", table.GetItem(7)->name);
    ItemInfo byType;
    // Items 7 and 8 both have type 2; the earlier one in the file is returned.
    EXPECT_EQ(1, table.GetItemByType(2, byType));
    EXPECT_EQ(7, byType.sno);
    EXPECT_STREQ("ani_speaker", table.GetItemAni(7));

    // One effect of type 4 means the later item 7 replaced the earlier one's effects. Merging the
    // two would give three.
    const std::vector<ItemEffect>& effects = table.GetItemEffects(7);
    ASSERT_EQ(1u, effects.size());
    EXPECT_EQ(4, effects[0].type);
    EXPECT_EQ(44, effects[0].param1);
}

TEST_F(ItemTableTest, UnknownItemAnswersNotFound)
{
    EXPECT_EQ(nullptr, table.GetItem(1234));
    EXPECT_EQ(nullptr, table.GetItemAni(1234));
    // Unlike the two lookups above, the icon lookup answers an unknown item with a default name
    // instead of null.
    EXPECT_STREQ("item_default.png", table.GetItemIcon(1234));
    ItemInfo out;
    // The preset 55 proves that a failed lookup leaves the caller's record untouched.
    out.sno = 55;
    EXPECT_EQ(0, table.GetItemByType(77, out));
    EXPECT_EQ(55, out.sno);
}

TEST_F(ItemTableTest, EffectsOfAnUnknownItemAreNoneEvenAfterAKnownOne)
{
    // A successful lookup goes first, so that a result left over from it would show up in the next
    // call.
    ASSERT_EQ(1u, table.GetItemEffects(8).size());
    EXPECT_TRUE(table.GetItemEffects(1234).empty());
}

TEST_F(ItemTableTest, ShopListsKeepSixteenBitsAndAnswer4321PastTheEnd)
{
    std::vector<uint16_t> jia, jiaJ, gold;
    table.GetJiaList(jia);
    table.GetJiaJList(jiaJ);
    table.GetJiaGoldList(gold);
    EXPECT_EQ((std::vector<uint16_t>{8, 70000 - 65536}), jia);
    EXPECT_EQ((std::vector<uint16_t>{7}), jiaJ);
    // 65535 is the largest value that fits in 16 bits; 65536 wraps to 0 and still takes a place in
    // the list.
    EXPECT_EQ((std::vector<uint16_t>{65535, 0}), gold);

    EXPECT_EQ(8, table.GetJiaListAt(0));
    EXPECT_EQ(4464, table.GetJiaListAt(1));
    // The list has two entries, so index 2 is the first one past the end. Negative indexes get the
    // same answer.
    EXPECT_EQ(4321, table.GetJiaListAt(2));
    EXPECT_EQ(4321, table.GetJiaListAt(100));
    EXPECT_EQ(4321, table.GetJiaListAt(-1));
    EXPECT_EQ(7, table.GetJiaJListAt(0));
    EXPECT_EQ(4321, table.GetJiaJListAt(1));
}

TEST_F(ItemTableTest, TotalsUseTheLeadingNumberOfTheText)
{
    EXPECT_EQ(12, table.GetTotalCnt());
    EXPECT_EQ(34, table.GetTotalCntJ());
    EXPECT_EQ(0, table.GetTotalCntMeili());  // element without text
}

class ItemFileTest : public TableFileFixture {};

TEST_F(ItemFileTest, OnlyTheTextOneMakesAutoUseTrue)
{
    ItemManager table;
    table.Load(Write("item.xml", R"(<r><item sno="1" autoUse="1"/><item sno="2" autoUse="true"/>
        <item sno="3" autoUse="01"/><item sno="4" autoUse=" 1"/><item sno="5" autoUse=""/></r>)"));
    EXPECT_TRUE(table.GetItem(1)->autoUse);
    // The values "true", "01", " 1" and the empty text all count as false, so the attribute is
    // compared as exact text, not converted to a number.
    for (int sno = 2; sno <= 5; ++sno) {
        EXPECT_FALSE(table.GetItem(sno)->autoUse) << sno;
    }
}

TEST_F(ItemFileTest, NumbersUseTheLeadingIntegerConversion)
{
    ItemManager table;
    // Leading blanks are skipped and reading stops at the first non-digit, so " 12x" becomes 12
    // and "abc" becomes 0. 4294967297 is 2^32 + 1, which leaves 1.
    table.Load(Write("item.xml", R"(<r><item sno=" 12x" goldPrice="abc" stack="-3" charmPrice="4294967297"/></r>)"));
    const ItemInfo* item = table.GetItem(12);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(0, item->goldPrice);
    EXPECT_EQ(-3, item->stack);
    EXPECT_EQ(1, item->charmPrice);  // cut to 32 bits
}

TEST_F(ItemFileTest, IconFallsBackWhenTheFileIsNotAmongTheResources)
{
    // Only item 1's icon exists as a file; item 2 names one that does not, and item 3 names none.
    folders.writeBundle("item_here.png", "png");
    ItemManager table;
    table.Load(Write("item.xml", R"(<r><item sno="1" icon="item_here.png"/><item sno="2" icon="item_gone.png"/>
        <item sno="3"/></r>)"));
    EXPECT_STREQ("item_here.png", table.GetItemIcon(1));
    EXPECT_STREQ("item_default.png", table.GetItemIcon(2));
    EXPECT_STREQ("item_default.png", table.GetItemIcon(3));
    // One static text, overwritten by each call.
    const char* first = table.GetItemIcon(1);
    table.GetItemIcon(2);
    // The pointer was obtained for item 1 but now reads as item 2's answer, so a caller must copy
    // the text before asking again.
    EXPECT_STREQ("item_default.png", first);
}

TEST_F(ItemFileTest, ConstructorReadsTheWritableCopyBeforeTheBundle)
{
    folders.writeBundle("item.xml", R"(<r><item sno="1" name="bundled"/></r>)");
    {
        ItemManager table;
        ASSERT_NE(nullptr, table.GetItem(1));
        EXPECT_EQ("bundled", table.GetItem(1)->name);
    }
    // Both folders now hold item.xml, and the different names show which copy the next constructor
    // reads.
    Write("item.xml", R"(<r><item sno="1" name="downloaded"/></r>)");
    ItemManager table;
    EXPECT_EQ("downloaded", table.GetItem(1)->name);
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
}

TEST_F(ItemFileTest, RootOfAnyNameAndUnknownChildrenIgnored)
{
    ItemManager table;
    EXPECT_EQ(1, table.Load(Write("item.xml", R"(<whatever><shop sno="1"/><item sno="3"/></whatever>)")));
    std::vector<ItemInfo> all;
    table.GetAllItems(all);
    ASSERT_EQ(1u, all.size());
    EXPECT_EQ(3, all[0].sno);
}

} // namespace
