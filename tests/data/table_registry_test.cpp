#include <gtest/gtest.h>

#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/quickchat/IQuickChatManager.h"
#include "data/synthesis/ISynthesisManager.h"
#include "data/vip/IVipManager.h"
#include "engine/files/CCMessageBox.h"
#include "tests/support/DataFolders.h"

namespace {

// The registry never frees a manager, so this one test owns the item, quick-chat, VIP and synthesis
// slots of its process.
TEST(TableRegistry, ItemQuickChatVipAndSynthesisComeFromTheirFiles)
{
    testsupport::DataFolders folders;
    folders.writeWritable("item.xml", R"(<r><item sno="11" name="speaker"/></r>)");
    folders.writeWritable("vip.xml", R"(<r><vip type="2" rights="8" speakerColor="3" saleDiscount="90"
        missionRefreshCnt="1"/></r>)");
    folders.writeWritable("synthesis.xml", R"(<r><synthesis id="4"/></r>)");
    // Only the bundle's phrases count; a copy in the writable folder is never read.
    folders.writeWritable("QuickChat.xml", R"(<r><a id="1" sentence="writable"/></r>)");
    folders.writeBundle("QuickChat.xml", R"(<r><a id="1" sentence="bundle"/><a id="101" sentence="f"/></r>)");

    IManagerInterface* items = GetManager(MANAGER_ITEM);
    ASSERT_NE(nullptr, items);
    EXPECT_EQ(items, GetManager(1));
    ASSERT_NE(nullptr, static_cast<IItemManager*>(items)->GetItem(11));

    IManagerInterface* chat = GetManager(MANAGER_QUICK_CHAT);
    ASSERT_NE(nullptr, chat);
    EXPECT_EQ(chat, GetManager(4));
    EXPECT_EQ("bundle", static_cast<IQuickChatManager*>(chat)->GetSentence(1));
    EXPECT_EQ(1u, static_cast<IQuickChatManager*>(chat)->GetFaces().size());

    IManagerInterface* vips = GetManager(MANAGER_VIP);
    ASSERT_NE(nullptr, vips);
    EXPECT_EQ(vips, GetManager(5));
    EXPECT_EQ(90, static_cast<IVipManager*>(vips)->GetSaleDiscount(2));

    IManagerInterface* recipes = GetManager(MANAGER_SYNTHESIS);
    ASSERT_NE(nullptr, recipes);
    EXPECT_EQ(recipes, GetManager(6));
    EXPECT_NE(nullptr, static_cast<ISynthesisManager*>(recipes)->GetSynthesis(4));

    // Read once: a later file changes nothing for this run.
    folders.writeWritable("item.xml", R"(<r><item sno="12"/></r>)");
    EXPECT_EQ(nullptr, static_cast<IItemManager*>(GetManager(1))->GetItem(12));
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
}

} // namespace
