/*
 * Covers the data a CUser holds: the profile with its lists, the items inside the wealth, and the
 * timed items, table, seat and flags that live beside the profile. Most tests start from one
 * filled profile handed over with SetUserProfile and then read it back through the getters. The
 * rules under test are that setters touch one field, that list setters replace while the adders
 * append, that lookups take the first matching entry, and that an index outside a list answers
 * zero or empty. No test here asks for mission types, so the users are built without a table
 * source.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/user/CUser.h"

namespace {

// The expected numbers in the tests below come from here, so a change to a value or to the length
// of a list must be carried over to them. Item 11 is listed twice on purpose, with counts 5 and 9,
// to show which entry a lookup or a removal takes.
UserProfile FilledProfile() {
    UserProfile p;
    p.userId = 123456;
    p.headId = 7;
    p.infoA = 2;
    p.vipLevel = 3;
    p.infoB = -4;
    p.infoC = 5;
    p.level = 12;
    p.infoD = 6;
    p.gameStats = {1, 2, 3, 4, 5, 6, 7, 8};
    p.infoE = 9;
    // Read back through GetInfoF as 65535, which also shows that the largest 16-bit value does not
    // come out negative.
    p.signInDay = 0xFFFF;
    p.nickname = "Nick";
    p.secondText = "second";
    p.wealth.yuanbao = 100;
    p.wealth.jcoins = 200;
    p.wealth.gold = 300000;
    p.wealth.value4 = 4;
    p.wealth.value5 = 5;
    p.wealth.items = {{11, 5}, {48, 2}, {11, 9}};
    p.offeredMissions = {101, 102};
    UserQuad quad;
    quad.words = {10, 20, 30, 40};
    p.quads = {quad};
    MissionState mission;
    mission.missionId = 101;
    mission.word = 1;
    mission.value = 77;
    mission.status = 1;
    MissionProgressItem item;
    item.head = {1, 2, 3, 4};
    item.value1 = 5;
    item.value2 = 6;
    mission.progress = {item};
    p.missions = {mission};
    p.pairs = {{1, 2}, {3, 4}};
    p.valueG = 70;
    p.valueH = 80;
    return p;
}

// Hands over the whole profile in one call, so each test gets its own user and can change it
// freely.
CUser UserWith(const UserProfile& profile) {
    CUser user(nullptr);
    user.SetUserProfile(profile);
    return user;
}

// A new user answers with zeros and empty lists before any profile has been set.
TEST(UserProfileTest, StartsEmpty) {
    CUser user(nullptr);
    EXPECT_EQ(user.GetUserId(), 0);
    EXPECT_EQ(user.GetNickname(), "");
    EXPECT_EQ(user.GetItemKinds(), 0);
    EXPECT_EQ(user.GetMissionCount(), 0);
    EXPECT_TRUE(user.GetTimedItems().empty());
    EXPECT_EQ(user.GetTableId(), 0);
    EXPECT_EQ(user.GetSeat(), 0);
    EXPECT_EQ(user.GetFlagA(), 0);
    EXPECT_EQ(user.GetFlagB(), 0);
}

TEST(UserProfileTest, GettersReadTheFilledProfile) {
    CUser user = UserWith(FilledProfile());
    EXPECT_EQ(user.GetUserId(), 123456);
    EXPECT_EQ(user.GetHeadId(), 7);
    EXPECT_EQ(user.GetInfoA(), 2);
    EXPECT_EQ(user.GetVipLevel(), 3);
    EXPECT_EQ(user.GetInfoB(), -4);
    EXPECT_EQ(user.GetInfoC(), 5);
    EXPECT_EQ(user.GetLevel(), 12);
    EXPECT_EQ(user.GetInfoD(), 6);
    EXPECT_EQ(user.GetGameStats(), (GameStats{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(user.GetInfoE(), 9);
    EXPECT_EQ(user.GetInfoF(), 0xFFFF);
    EXPECT_EQ(user.GetNickname(), "Nick");
    EXPECT_EQ(user.GetYuanbao(), 100);
    EXPECT_EQ(user.GetJCoins(), 200);
    EXPECT_EQ(user.GetGold(), 300000);
    EXPECT_EQ(user.GetWealth().value4, 4);
    EXPECT_EQ(user.GetWealth().value5, 5);
    EXPECT_EQ(user.GetProfile().secondText, "second");

    EXPECT_EQ(user.GetOfferedMissionCount(), 2);
    EXPECT_EQ(user.GetOfferedMissionId(1), 102);
    EXPECT_EQ(user.GetOfferedMissions(), (std::vector<uint16_t>{101, 102}));

    EXPECT_EQ(user.GetQuadCount(), 1);
    EXPECT_EQ(user.GetQuadWord0(0), 10);
    EXPECT_EQ(user.GetQuadWord1(0), 20);
    EXPECT_EQ(user.GetQuadWord2(0), 30);
    EXPECT_EQ(user.GetQuad(0).words[3], 40);

    EXPECT_EQ(user.GetMissionCount(), 1);
    EXPECT_EQ(user.GetMissionId(0), 101);
    EXPECT_EQ(user.GetMissionWord(0), 1);
    EXPECT_EQ(user.GetMissionValue(0), 77);
    EXPECT_EQ(user.GetMissionStatus(0), 1);
    EXPECT_EQ(user.GetMissionProgressCount(0), 1);
    // at() throws on a missing entry, which fails the test instead of reading past the list.
    EXPECT_EQ(user.GetMissionProgress(0).at(0).value2, 6);
    EXPECT_EQ(user.GetMissionAt(0).value, 77);
    // The pointer is asserted first because the next line dereferences it.
    ASSERT_NE(user.FindMission(101), nullptr);
    EXPECT_EQ(user.FindMission(101)->status, 1);
    EXPECT_EQ(user.FindMission(102), nullptr);
    // The first argument is a mission id, not an index: mission 101 has one progress item, so item
    // 0 exists and item 1 does not. An unknown mission id gives a null pointer too.
    const MissionProgressItem* item = user.GetMissionProgressItem(101, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->head[3], 4);
    EXPECT_EQ(item->value1, 5);
    EXPECT_EQ(user.GetMissionProgressItem(101, 1), nullptr);
    EXPECT_EQ(user.GetMissionProgressItem(102, 0), nullptr);

    EXPECT_EQ(user.GetPairCount(), 2);
    EXPECT_EQ(user.GetPairFirst(1), 3);
    EXPECT_EQ(user.GetPairSecond(1), 4);
    EXPECT_EQ(user.GetPairs().size(), 2u);
    EXPECT_EQ(user.GetValueG(), 70);
    EXPECT_EQ(user.GetValueH(), 80);
}

TEST(UserProfileTest, IndexOutOfRangeAnswersZero) {
    CUser user = UserWith(FilledProfile());
    // One index below the range and one above it; the lists in the filled profile hold one or two
    // entries, so 5 is past the end of them all.
    for (int index : {-1, 5}) {
        EXPECT_EQ(user.GetOfferedMissionId(index), 0);
        EXPECT_EQ(user.GetQuadWord0(index), 0);
        EXPECT_EQ(user.GetMissionId(index), 0);
        EXPECT_EQ(user.GetMissionStatus(index), 0);
        EXPECT_EQ(user.GetMissionProgressCount(index), 0);
        EXPECT_TRUE(user.GetMissionProgress(index).empty());
        EXPECT_EQ(user.GetPairFirst(index), 0);
    }
}

// Each new value differs from the filled one, except infoC, which is 5 before and after. All
// setters run before the first check, so a setter that spilled into another field would be caught
// later on.
TEST(UserProfileTest, SettersChangeOnlyTheirField) {
    CUser user = UserWith(FilledProfile());
    user.SetUserId(9);
    user.SetHeadId(8);
    user.SetInfoA(7);
    user.SetVipLevel(0);
    user.SetInfoB(6);
    user.SetInfoC(5);
    user.SetLevel(4);
    user.SetInfoD(3);
    user.SetGameStats({8, 7, 6, 5, 4, 3, 2, 1});
    user.SetInfoE(2);
    user.SetInfoF(1);
    user.SetNickname("Other");
    user.SetGold(50);
    user.SetYuanbao(60);
    user.SetValueG(-1);
    user.SetValueH(-2);
    user.SetTableId(33);
    user.SetSeat(2);
    user.SetFlagA(1);
    user.SetFlagB(1);

    EXPECT_EQ(user.GetUserId(), 9);
    EXPECT_EQ(user.GetHeadId(), 8);
    EXPECT_EQ(user.GetInfoA(), 7);
    EXPECT_EQ(user.GetVipLevel(), 0);
    EXPECT_EQ(user.GetInfoB(), 6);
    EXPECT_EQ(user.GetInfoC(), 5);
    EXPECT_EQ(user.GetLevel(), 4);
    EXPECT_EQ(user.GetInfoD(), 3);
    EXPECT_EQ(user.GetGameStats()[0], 8);
    EXPECT_EQ(user.GetInfoE(), 2);
    EXPECT_EQ(user.GetInfoF(), 1);
    EXPECT_EQ(user.GetNickname(), "Other");
    EXPECT_EQ(user.GetGold(), 50);
    EXPECT_EQ(user.GetYuanbao(), 60);
    // Gold and yuanbao were set around it, and all three belong to the same wealth.
    EXPECT_EQ(user.GetJCoins(), 200);  // untouched
    EXPECT_EQ(user.GetValueG(), -1);
    EXPECT_EQ(user.GetValueH(), -2);
    EXPECT_EQ(user.GetTableId(), 33);
    EXPECT_EQ(user.GetSeat(), 2);
    EXPECT_EQ(user.GetFlagA(), 1);
    EXPECT_EQ(user.GetFlagB(), 1);

    UserQuad quad;
    quad.words = {1, 1, 1, 1};
    // The adders append: the quads go from one to two, the new offer lands at index 2 after 101
    // and 102, and the new mission at index 1.
    user.AddQuad(quad);
    user.AddOfferedMission(103);
    MissionState extra;
    extra.missionId = 200;
    user.AddMission(extra);
    EXPECT_EQ(user.GetQuadCount(), 2);
    EXPECT_EQ(user.GetOfferedMissionId(2), 103);
    EXPECT_EQ(user.GetMissionId(1), 200);
    // The list setters replace, so an empty list clears, and the three offers become the single 5.
    user.SetQuads({});
    user.SetOfferedMissions({5});
    user.SetMissions({});
    EXPECT_EQ(user.GetQuadCount(), 0);
    EXPECT_EQ(user.GetOfferedMissions(), (std::vector<uint16_t>{5}));
    EXPECT_EQ(user.GetMissionCount(), 0);
}

// The timed item, table, seat and flags are set before the profile arrives and must survive it, so
// the order of the calls matters here. Were the profile set first, the test would prove nothing
// about them.
TEST(UserProfileTest, SetUserProfileKeepsTimedItemsTableSeatAndFlags) {
    CUser user(nullptr);
    user.SetTimedItem({39, 1700000000u, 1, 2});
    user.SetTableId(12);
    user.SetSeat(1);
    user.SetFlagA(1);
    user.SetFlagB(2);
    user.SetUserProfile(FilledProfile());
    EXPECT_EQ(user.GetUserId(), 123456);
    EXPECT_EQ(user.GetTimedItems().size(), 1u);
    EXPECT_EQ(user.GetTableId(), 12);
    EXPECT_EQ(user.GetSeat(), 1);
    EXPECT_EQ(user.GetFlagA(), 1);
    EXPECT_EQ(user.GetFlagB(), 2);

    // A second profile replaces every list, not appends to it.
    UserProfile next;
    // Apart from the id, this profile is left at its defaults, so whatever remained of the first
    // one would show in the counts and the nickname.
    next.userId = 1;
    user.SetUserProfile(next);
    EXPECT_EQ(user.GetItemKinds(), 0);
    EXPECT_EQ(user.GetMissionCount(), 0);
    EXPECT_EQ(user.GetNickname(), "");
}

TEST(UserItemsTest, CountsAndLookupsTakeTheFirstEntry) {
    CUser user = UserWith(FilledProfile());  // {11,5}, {48,2}, {11,9}
    EXPECT_EQ(user.GetItemKinds(), 3);
    EXPECT_EQ(user.GetItemCount(11), 5);
    // The speaker count is the count of item 11, again from its first entry and not the sum of 14.
    EXPECT_EQ(user.GetSpeakerCount(), 5);
    EXPECT_EQ(user.GetItemCount(48), 2);
    EXPECT_EQ(user.GetItemCount(7), 0);
    EXPECT_EQ(user.HasItem(48), 1);
    EXPECT_EQ(user.HasItem(7), 0);
    // An absent item comes back with the requested id and count 0. That looks the same as a listed
    // item with count 0, so HasItem is what tells the two apart.
    ItemCount absent = user.GetItem(7);
    EXPECT_EQ(absent.itemId, 7);
    EXPECT_EQ(absent.count, 0);

    // A count of 0 is still a listed item.
    user.AddItem({38, 0});
    EXPECT_EQ(user.HasItem(38), 1);
    EXPECT_EQ(user.GetItemKinds(), 4);
    EXPECT_EQ(user.GetItems().back().itemId, 38);
}

TEST(UserItemsTest, RemoveItemNeedsTheExactCount) {
    CUser user = UserWith(FilledProfile());  // {11,5}, {48,2}, {11,9}
    // A removal does not subtract: asking for 3 of the 5 leaves the entry as it is.
    user.RemoveItem({11, 3});
    EXPECT_EQ(user.GetItemKinds(), 3);
    user.RemoveItem({11, 9});  // only the first entry with the id is compared
    EXPECT_EQ(user.GetItemKinds(), 3);
    // Id and count both match the first entry, so it goes. The second entry for 11 then becomes
    // the first, and the speaker count changes from 5 to 9.
    user.RemoveItem({11, 5});
    ASSERT_EQ(user.GetItemKinds(), 2);
    EXPECT_EQ(user.GetSpeakerCount(), 9);
    // Removing an id that is not listed does nothing, even with the count 0 that GetItem would
    // report for it.
    user.RemoveItem({7, 0});
    EXPECT_EQ(user.GetItemKinds(), 2);
}

TEST(UserItemsTest, SetWealthReplacesValuesTextAndItems) {
    CUser user = UserWith(FilledProfile());
    UserWealth wealth;
    wealth.yuanbao = 1;
    wealth.jcoins = 2;
    wealth.gold = 3;
    wealth.text = "w";
    wealth.items = {{42, 1}};
    user.SetWealth(wealth);
    EXPECT_EQ(user.GetYuanbao(), 1);
    EXPECT_EQ(user.GetJCoins(), 2);
    EXPECT_EQ(user.GetGold(), 3);
    EXPECT_EQ(user.GetWealth().text, "w");
    // The filled profile had 4 here. The new wealth does not set it, so 0 shows that the whole
    // struct is replaced and not merged.
    EXPECT_EQ(user.GetWealth().value4, 0);
    EXPECT_EQ(user.GetSpeakerCount(), 0);
    EXPECT_EQ(user.GetItemCount(42), 1);
}

TEST(UserTimedItemsTest, SetReplacesByIdElseAppends) {
    CUser user(nullptr);
    user.SetTimedItem({39, 100u, 1, 5});
    user.SetTimedItem({40, 200u, 2, 6});
    // The second entry for 39 overwrites all its values but adds no entry, so the list stays at
    // two.
    user.SetTimedItem({39, 300u, 3, 7});
    ASSERT_EQ(user.GetTimedItems().size(), 2u);
    const TimedItem* item = user.FindTimedItem(39);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->expiry, 300u);
    EXPECT_EQ(item->value, 3);
    EXPECT_EQ(item->remaining, 7);
    // The same address, so both lookups hand out the stored entry and not copies of it.
    EXPECT_EQ(user.GetTimedItem(40), user.FindTimedItem(40));
    EXPECT_EQ(user.FindTimedItem(41), nullptr);

    user.RemoveTimedItem(39);
    EXPECT_EQ(user.FindTimedItem(39), nullptr);
    EXPECT_EQ(user.GetTimedItems().size(), 1u);

    // Setting a whole list takes it as given, duplicate ids included, unlike SetTimedItem, which
    // replaces by id. The two entries for id 1 differ in expiry alone.
    user.SetTimedItems({{1, 0u, 0, 0}, {1, 1u, 0, 0}, {2, 0u, 0, 0}});
    ASSERT_EQ(user.GetTimedItems().size(), 3u);
    user.RemoveTimedItem(1);  // the first only
    ASSERT_EQ(user.GetTimedItems().size(), 2u);
    // Expiry 1 identifies the second of the two duplicates, so the first one was removed.
    EXPECT_EQ(user.FindTimedItem(1)->expiry, 1u);
    user.ClearTimedItems();
    EXPECT_TRUE(user.GetTimedItems().empty());
}

} // namespace
