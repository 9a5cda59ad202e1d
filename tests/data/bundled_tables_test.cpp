#include <gtest/gtest.h>
#include <string>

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

    QuickChatManager chat;
    EXPECT_EQ(1, chat.Load(Resource("QuickChat.xml")));
    EXPECT_FALSE(chat.GetPhrases().empty());
    EXPECT_FALSE(chat.GetFaces().empty());
    EXPECT_EQ(chat.GetCount(), chat.GetPhrases().size() + chat.GetFaces().size());

    VipManager vips;
    EXPECT_EQ(1, vips.Load(Resource("vip.xml")));
    for (int kind = 1; kind <= 4; ++kind) {
        ASSERT_NE(nullptr, vips.GetVip(kind)) << kind;
        EXPECT_FALSE(vips.GetVip(kind)->signPrizes.empty());
    }

    CSynthesisManager recipes;
    EXPECT_EQ(1, recipes.Load(Resource("synthesis.xml")));
    EXPECT_EQ(3, recipes.GetSynthesisCount());
}

} // namespace
