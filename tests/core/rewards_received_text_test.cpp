/*
 * Checks the sentence that tells a player which rewards arrived: a fixed head, then one part per
 * reward made of name, plus sign and amount, joined by commas. Item names come from a table that
 * the fixture loads from a small file, and a test can leave that table out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rewards/RewardTexts.h"
#include "data/item/ItemManager.h"
#include "tests/support/DataFolders.h"

namespace {

// The comma here is ASCII but the colon is full-width, and the comparison is byte for byte.
const std::string kHead = "亲爱的玩家,您获得了：";
const std::string kFlower = "鲜花";

RewardEntry Reward(uint16_t kind, uint16_t amount, uint16_t itemId = 0) {
    RewardEntry entry;
    entry.kind = kind;
    entry.amount = amount;
    entry.itemId = itemId;
    return entry;
}

class RewardsReceivedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = folders.writeWritable(
            "items.xml", "<items><item sno=\"42\" type=\"4\" name=\"" + kFlower + "\"/></items>");
        ASSERT_EQ(1, items.Load(path));
    }
    std::string text(const std::vector<RewardEntry>& rewards, bool withTable = true) {
        std::string out = "old";
        BuildRewardsReceivedText(out, rewards, withTable ? &items : nullptr);
        return out;
    }
    testsupport::DataFolders folders;
    ItemManager items;
};

} // namespace

TEST_F(RewardsReceivedTextTest, PartsPerKindJoinedByCommas) {
    struct Case {
        std::vector<RewardEntry> rewards;
        std::string text;
    };
    // An empty list gives no text at all, not even the head. Separators follow the position in the
    // list, so a skipped first reward still leaves a comma after the head.
    const Case cases[] = {
        {{}, ""},
        {{Reward(0, 500)}, kHead + "金币+500"},
        {{Reward(1, 2), Reward(2, 65535), Reward(3, 20)}, kHead + "元宝+2,小J+65535,经验+20"},
        {{Reward(4, 3, 42)}, kHead + kFlower + "+3"},
        // Kind 7 has no part: the text is the head alone.
        {{Reward(7, 9)}, kHead},
        // A kind without a part, and an unknown item, keep their separators.
        {{Reward(5, 1), Reward(0, 1), Reward(4, 1, 999)}, kHead + ",金币+1,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, text(c.rewards));
    }
}

TEST_F(RewardsReceivedTextTest, WithoutAnItemTableItemsHaveNoPart) {
    // Without the table only the item loses its part; the gold after it is still written.
    EXPECT_EQ(kHead + ",金币+8", text({Reward(4, 3, 42), Reward(0, 8)}, false));
}
