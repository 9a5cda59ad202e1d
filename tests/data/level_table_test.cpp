/*
 * Checks how LevelManager reads level records and their prizes from UserLevel.xml, and how its
 * lookups treat repeated and unknown levels. The fixture tests write a sample to the writable
 * folder, load it explicitly and query the manager. The last test relies on the constructor alone
 * to read the bundled file.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/level/LevelManager.h"
#include "engine/files/CCMessageBox.h"
#include "tests/support/DataFolders.h"
#include "tests/support/EngineFiles.h"

namespace {

const char kLevels[] = R"(<levels>
  <level lv="1" exp="0"/>
  <level lv="2" exp="100" extra="5">
    <prizes>
      <prize lv="2" type="1" cnt="200" param1="3" param2="4"/>
      <anything type="7"/>
    </prizes>
    <more><prize lv="2" type="9" cnt="9"/></more>
  </level>
  <level lv="3" exp="300">
    <!-- the prize container has to come first -->
    <prizes><prize lv="3" type="1" cnt="500"/></prizes>
  </level>
  text
  <level lv="2" exp="999"/>
</levels>)";

class LevelTableTest : public testing::Test {
protected:
    testsupport::DataFolders folders;
    LevelManager manager;
};

TEST_F(LevelTableTest, ReadsLevelsAndTheFirstChildsPrizes) {
    ASSERT_EQ(manager.Load(folders.writeWritable("UserLevel.xml", kLevels)), 1);
    // Three distinct levels, the text node and the repeated level 2 make five records.
    ASSERT_EQ(manager.GetLevelCount(), 5u);  // the text node holds a place too

    const LevelInfo* two = manager.GetLevel(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->exp, 100);  // the first level 2 wins
    // Both children of the first container count; the prize inside the second container, "more",
    // does not.
    ASSERT_EQ(two->prizes.size(), 2u);
    EXPECT_EQ(two->prizes[0].lv, 2);
    EXPECT_EQ(two->prizes[0].type, 1);
    EXPECT_EQ(two->prizes[0].cnt, 200);
    EXPECT_EQ(two->prizes[0].param1, 3);
    EXPECT_EQ(two->prizes[0].param2, 4);
    EXPECT_EQ(two->prizes[1].type, 7);  // any element name counts
    EXPECT_EQ(two->prizes[1].lv, 0);
    EXPECT_EQ(two->prizes[1].cnt, 0);

    ASSERT_NE(manager.GetLevel(1), nullptr);
    EXPECT_TRUE(manager.GetLevel(1)->prizes.empty());
    ASSERT_NE(manager.GetLevel(3), nullptr);
    EXPECT_TRUE(manager.GetLevel(3)->prizes.empty());  // first child is a comment
    EXPECT_EQ(manager.GetLevel(3)->exp, 300);

    // The text node became a record with level 0, so looking up 0 finds it instead of returning
    // null.
    const LevelInfo* placeholder = manager.GetLevel(0);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->exp, 0);
    EXPECT_EQ(manager.GetLevel(4), nullptr);
}

TEST_F(LevelTableTest, GetLevelInfoCopiesOrLeavesOutAlone) {
    ASSERT_EQ(manager.Load(folders.writeWritable("UserLevel.xml", kLevels)), 1);
    LevelInfo out;
    // The marker -1 would change if a failed lookup wrote to the record.
    out.exp = -1;
    EXPECT_EQ(manager.GetLevelInfo(77, out), 0);
    EXPECT_EQ(out.exp, -1);
    EXPECT_EQ(manager.GetLevelInfo(2, out), 1);
    EXPECT_EQ(out.exp, 100);
    EXPECT_EQ(out.prizes.size(), 2u);
}

TEST(LevelTable, BundledSampleIsReadBeforeAnyDownload) {
    testsupport::EngineFiles files;
    LevelManager manager;
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
    // Only lower bounds are checked, so the bundled data can grow without breaking this test.
    ASSERT_GE(manager.GetLevelCount(), 3u);
    ASSERT_NE(manager.GetLevel(2), nullptr);
    EXPECT_GT(manager.GetLevel(2)->exp, 0);
    EXPECT_FALSE(manager.GetLevel(2)->prizes.empty());
}

} // namespace
