#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/item/ItemManager.h"
#include "data/quickchat/QuickChatManager.h"
#include "data/synthesis/CSynthesisManager.h"
#include "data/vip/VipManager.h"

namespace {

// The shipped first copies, found from this source file's place in the tree.
std::string Resource(const std::string& name)
{
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/tests/")) + "/resources/" + name;
}

TEST(BundledTablesTest, ShippedCopiesParse)
{
    ItemManager items;
    EXPECT_EQ(1, items.Load(Resource("item.xml")));
    ASSERT_NE(nullptr, items.GetItem(11));
    EXPECT_EQ(4u, static_cast<unsigned>(items.GetTotalCnt()));
    std::vector<ItemInfo> all;
    items.GetAllItems(all);
    EXPECT_EQ(12u, all.size());
    // The membership cards that the sign-in window's renewal buys (kinds 1, 2 and 3).
    for (int32_t card : {5, 6, 7}) {
        const ItemInfo* item = items.GetItem(card);
        ASSERT_NE(nullptr, item) << card;
        EXPECT_GT(item->stonePrice, 0) << card;
    }

    QuickChatManager chat;
    EXPECT_EQ(1, chat.Load(Resource("QuickChat.xml")));
    EXPECT_FALSE(chat.GetPhrases().empty());
    EXPECT_FALSE(chat.GetFaces().empty());
    EXPECT_EQ(chat.GetCount(), chat.GetPhrases().size() + chat.GetFaces().size());

    VipManager vips;
    EXPECT_EQ(1, vips.Load(Resource("vip.xml")));
    // Every kind, non-members (0) too, has the seven days of the sign-in window, each led by its gold.
    for (int kind = 0; kind <= 4; ++kind) {
        const VipInfo* vip = vips.GetVip(kind);
        ASSERT_NE(nullptr, vip) << kind;
        ASSERT_EQ(7u, vip->signPrizes.size()) << kind;
        for (const VipSignPrizeDay& day : vip->signPrizes) {
            ASSERT_FALSE(day.prizes.empty()) << kind;
            EXPECT_EQ(1, day.prizes[0].type) << kind << " day " << day.id;
            EXPECT_GT(day.prizes[0].cnt, 0) << kind << " day " << day.id;
        }
    }

    CSynthesisManager recipes;
    EXPECT_EQ(1, recipes.Load(Resource("synthesis.xml")));
    EXPECT_EQ(3, recipes.GetSynthesisCount());
}

} // namespace
