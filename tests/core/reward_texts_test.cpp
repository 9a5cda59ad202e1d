/*
 * Follows rewards from the message body to the player: bodies are parsed into RewardEntry lists,
 * which are then turned into a level-up sentence or handed to a gift view. The item table supplies
 * names for rewards of the item kind, and the other known kinds have fixed names. The exchange
 * request goes the opposite way, from fields to a body of fixed size. Parsers return 1 or 0 and
 * must leave their output untouched on failure, which the tests show by filling it beforehand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/records/ExchangeRequest.h"
#include "core/records/LevelUpInfo.h"
#include "core/rewards/GiftViewHook.h"
#include "core/rewards/RewardTexts.h"
#include "data/item/ItemManager.h"
#include "engine/cocos2d.h"
#include "tests/support/DataFolders.h"

namespace {

// UTF-8 names.
const std::string kGold = "\xe9\x87\x91\xe5\xb8\x81";
const std::string kIngots = "\xe5\x85\x83\xe5\xae\x9d";
const std::string kJCoin = "\xe5\xb0\x8f\x4a";
const std::string kExp = "\xe7\xbb\x8f\xe9\xaa\x8c";
const std::string kCharm = "\xe9\xad\x85\xe5\x8a\x9b";
const std::string kFlower = "\xe9\xb2\x9c\xe8\x8a\xb1";
// 您已经升到5级\n获得:
const std::string kLevel5 =
    "\xe6\x82\xa8\xe5\xb7\xb2\xe7\xbb\x8f\xe5\x8d\x87\xe5\x88\xb0" "5" "\xe7\xba\xa7\n\xe8\x8e\xb7\xe5\xbe\x97:";

// The item id may be left out because the texts use it only for rewards of kind 4.
RewardEntry Reward(uint16_t kind, uint16_t amount, uint16_t itemId = 0) {
    RewardEntry entry;
    entry.kind = kind;
    entry.amount = amount;
    entry.itemId = itemId;
    return entry;
}

TEST(RewardKindTest, NamesAndPrizeIconsOfEveryKind) {
    struct Case {
        int kind;
        std::string name;
        const char* icon;
    };
    // Kind 4 has neither a fixed name nor an icon here, since an item is named through the item
    // table. The values 65535 and -1 show that numbers far outside the known kinds get the same
    // fallback.
    const Case cases[] = {
        {0, kGold, "prize_icon_gold.png"},  {1, kIngots, "prize_icon_stone.png"},
        {2, kJCoin, "prize_icon_sj.png"},   {3, kExp, "prize_icon_exp.png"},
        {4, "???", nullptr},                {5, kCharm, "prize_icon_charm.png"},
        {6, "???", nullptr},                {65535, "???", nullptr},
        {-1, "???", nullptr},
    };
    for (const Case& c : cases) {
        // Adds the kind to failure messages, which would otherwise not tell the cases apart.
        SCOPED_TRACE(c.kind);
        // The old content shows that the name is replaced, not appended to.
        std::string name = "old";
        GetRewardKindName(name, c.kind);
        EXPECT_EQ(c.name, name);
        const char* icon = GetPrizeIconName(c.kind);
        if (c.icon) {
            ASSERT_NE(nullptr, icon);
            EXPECT_STREQ(c.icon, icon);
        } else {
            EXPECT_EQ(nullptr, icon);
        }
    }
}

// The level-up sentence over an item table of one item (42, the flower).
class LevelUpTextTest : public ::testing::Test {
protected:
    // Builds a real table file for each test; if loading fails, the fatal assertion keeps the test
    // body from running.
    void SetUp() override {
        const std::string path = folders.writeWritable(
            "items.xml", "<items><item sno=\"42\" type=\"4\" name=\"" + kFlower + "\"/></items>");
        ASSERT_EQ(1, items.Load(path));
    }
    // Starts from a filled string so that each expected text also proves that the earlier content
    // is gone.
    std::string text(uint16_t level, const std::vector<RewardEntry>& rewards) {
        LevelUpInfo info;
        info.level = level;
        info.rewards = rewards;
        std::string out = "old";
        BuildLevelUpText(out, info, &items);
        return out;
    }
    testsupport::DataFolders folders;
    ItemManager items;
};

TEST_F(LevelUpTextTest, OneReward) { EXPECT_EQ(kLevel5 + kGold + " 500", text(5, {Reward(0, 500)})); }

TEST_F(LevelUpTextTest, SeveralRewardsAreSeparatedByCommas) {
    EXPECT_EQ(kLevel5 + kGold + " 500," + kExp + " 20", text(5, {Reward(0, 500), Reward(3, 20)}));
    // The charm reward carries the flower's id 42 yet keeps its own name, and 65535 shows that
    // amounts print as unsigned.
    EXPECT_EQ(kLevel5 + kFlower + " 2," + kCharm + " 7," + kJCoin + " 65535",
              text(5, {Reward(4, 2, 42), Reward(5, 7, 42), Reward(2, 65535)}));
}

TEST_F(LevelUpTextTest, NoRewardsEndsAfterTheColon) { EXPECT_EQ(kLevel5, text(5, {})); }

TEST_F(LevelUpTextTest, UnknownItemsAndKindsRead3QuestionMarks) {
    EXPECT_EQ(kLevel5 + "??? 3", text(5, {Reward(4, 3, 999)}));
    // Only an item is named by its id; another kind with a known id is not.
    EXPECT_EQ(kLevel5 + "??? 3", text(5, {Reward(6, 3, 42)}));
}

TEST_F(LevelUpTextTest, LevelIsPrintedInFull) {
    const std::string out = text(65535, {});
    EXPECT_NE(std::string::npos, out.find("65535"));
}

// A missing table empties the text altogether, even though the only reward here is of kind 0,
// whose name needs no table.
TEST(LevelUpTextNoTableTest, WithoutAnItemTableTheTextIsEmpty) {
    LevelUpInfo info;
    info.level = 5;
    info.rewards = {Reward(0, 500)};
    std::string out = "old";
    BuildLevelUpText(out, info, nullptr);
    EXPECT_EQ("", out);
}

TEST(RewardBodiesTest, LevelUpBodyOfExactLength) {
    // An 8-byte head holds a 4-byte word, the level and the reward count, and each reward takes 8
    // more bytes: 8 + 2 * 8 = 24. In the first reward 0xF4, 1 is 0x01F4, or 500, and its last two
    // bytes, 9 and 9, are not checked.
    const unsigned char body[] = {1, 2, 3, 4, 5, 0, 2, 0, 0, 0, 0xF4, 1, 0, 0, 9, 9, 4, 0, 2, 0, 42, 0, 0, 0};
    LevelUpInfo info;
    ASSERT_EQ(1, LevelUpInfo::Read(body, sizeof body, info));
    EXPECT_EQ(0x04030201, info.firstWord);
    EXPECT_EQ(5, info.level);
    ASSERT_EQ(2u, info.rewards.size());
    EXPECT_EQ(0, info.rewards[0].kind);
    EXPECT_EQ(500, info.rewards[0].amount);
    EXPECT_EQ(4, info.rewards[1].kind);
    EXPECT_EQ(2, info.rewards[1].amount);
    EXPECT_EQ(42, info.rewards[1].itemId);

    // A count that the body does not hold, or bytes beyond the rewards, leave the record untouched.
    LevelUpInfo untouched;
    // A level that no parse here would produce, so any partial write to the record would be
    // noticed.
    untouched.level = 77;
    EXPECT_EQ(0, LevelUpInfo::Read(body, sizeof body - 1, untouched));
    std::vector<unsigned char> longer(body, body + sizeof body);
    longer.push_back(0);
    // One byte too many is refused as well: the length must match the count exactly.
    EXPECT_EQ(0, LevelUpInfo::Read(longer.data(), longer.size(), untouched));
    // Seven bytes cannot hold even the 8-byte head.
    EXPECT_EQ(0, LevelUpInfo::Read(body, 7, untouched));
    EXPECT_EQ(77, untouched.level);
    EXPECT_TRUE(untouched.rewards.empty());
}

TEST(RewardBodiesTest, GiftBody) {
    // The head is 4 bytes, with the count in its second half. The leading 9, 9 does not affect the
    // result.
    const unsigned char body[] = {9, 9, 1, 0, 5, 0, 3, 0, 42, 0, 0, 0};
    std::vector<RewardEntry> rewards;
    ASSERT_EQ(1, ReadGiftRewards(body, sizeof body, rewards));
    ASSERT_EQ(1u, rewards.size());
    EXPECT_EQ(REWARD_CHARM, rewards[0].kind);
    EXPECT_EQ(3, rewards[0].amount);

    const unsigned char none[] = {0, 0, 0, 0};
    // A count of zero is a valid body and clears the entry left from the previous read.
    ASSERT_EQ(1, ReadGiftRewards(none, sizeof none, rewards));
    EXPECT_TRUE(rewards.empty());

    std::vector<RewardEntry> untouched = {Reward(1, 1)};
    // Two rewards would need 4 + 2 * 8 = 20 bytes, but only 12 are present.
    const unsigned char twoClaimed[] = {0, 0, 2, 0, 5, 0, 3, 0, 42, 0, 0, 0};
    EXPECT_EQ(0, ReadGiftRewards(twoClaimed, sizeof twoClaimed, untouched));
    EXPECT_EQ(0, ReadGiftRewards(none, 3, untouched));
    EXPECT_EQ(1u, untouched.size());
}

TEST(ExchangeRequestTest, FiftySixBytesInOrder) {
    ExchangeRequest request;
    request.itemId = 0x01020304;
    request.param1 = 0x0506;
    request.param2 = 0x0708;
    request.SetPhone("13800138000");
    request.SetIdentity("11010519491231002X");
    const std::vector<unsigned char> body = request.Encode();
    // 4 + 2 + 2 bytes of numbers, then two text fields of 24 bytes each.
    ASSERT_EQ(56u, body.size());
    const unsigned char head[] = {4, 3, 2, 1, 6, 5, 8, 7};
    EXPECT_EQ(0, std::memcmp(head, body.data(), sizeof head));
    EXPECT_EQ("13800138000", std::string(reinterpret_cast<const char*>(&body[8])));
    EXPECT_EQ("11010519491231002X", std::string(reinterpret_cast<const char*>(&body[32])));
    // The phone field spans bytes 8 to 31, so 11 digits leave 19 to 31 as zero padding; the
    // identity field starts at 32 and its 18 characters leave 50 to 55.
    for (size_t i = 8 + 11; i < 32; ++i) EXPECT_EQ(0, body[i]) << i;
    for (size_t i = 32 + 18; i < 56; ++i) EXPECT_EQ(0, body[i]) << i;
}

TEST(ExchangeRequestTest, TextsOver23BytesBecomeEmpty) {
    // 23 characters and the NUL just fill a 24-byte field. One character more gives an empty
    // field, not a shortened number.
    const std::string fits(23, '7');
    const std::string over(24, '8');
    ExchangeRequest request;
    request.SetPhone(fits);
    request.SetIdentity(fits);
    EXPECT_EQ(fits, request.phone);
    EXPECT_EQ(fits, request.identity);
    EXPECT_EQ(0, request.phone[23]);

    request.SetPhone(over);
    request.SetIdentity(over);
    EXPECT_STREQ("", request.phone);
    EXPECT_STREQ("", request.identity);
    // The earlier text leaves nothing behind in the body either.
    const std::vector<unsigned char> body = request.Encode();
    for (size_t i = 8; i < 56; ++i) EXPECT_EQ(0, body[i]) << i;
}

TEST(GiftViewHookTest, OpensOnlyWithFactoryParentAndRewards) {
    cocos2d::CCNode* parent = cocos2d::CCNode::create();
    // create() returns an autoreleased node, so the test holds its own reference until the release
    // at the end.
    parent->retain();
    // No factory is installed at this point, so this check has to come before SetGiftViewFactory.
    EXPECT_EQ(nullptr, OpenGiftView(parent, {Reward(0, 1)}));

    // Records every call of the factory, which shows whether a refused request got as far as
    // building a view.
    std::vector<std::vector<RewardEntry>> made;
    SetGiftViewFactory([&](const std::vector<RewardEntry>& rewards) -> cocos2d::CCNode* {
        made.push_back(rewards);
        return cocos2d::CCNode::create();
    });
    EXPECT_EQ(nullptr, OpenGiftView(parent, {}));
    EXPECT_EQ(nullptr, OpenGiftView(nullptr, {Reward(0, 1)}));
    // An empty reward list or a null parent is turned down before the factory is called.
    EXPECT_TRUE(made.empty());

    cocos2d::CCNode* view = OpenGiftView(parent, {Reward(0, 1), Reward(5, 2)});
    ASSERT_NE(nullptr, view);
    // OpenGiftView itself attaches the view, as the factory only creates it.
    EXPECT_EQ(parent, view->getParent());
    ASSERT_EQ(1u, made.size());
    EXPECT_EQ(2u, made[0].size());

    // The factory outlives this test unless it is cleared, and its lambda refers to the local list
    // above.
    SetGiftViewFactory(nullptr);
    EXPECT_EQ(nullptr, OpenGiftView(parent, {Reward(0, 1)}));
    parent->release();
}

} // namespace
