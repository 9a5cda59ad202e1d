#include <gtest/gtest.h>

#include "data/ManagerRegistry.h"
#include "data/level/ILevelManager.h"
#include "data/mission/IMissionManager.h"
#include "engine/files/CCMessageBox.h"
#include "tests/support/DataFolders.h"

namespace {

// The registry is process-wide and never frees a manager, so one test owns the mission and level
// slots (ctest runs each test in its own process; a whole-program run stays consistent too).
TEST(ManagerRegistry, SameManagerForATypeAndItsFileIsReadOnce) {
    testsupport::DataFolders folders;
    folders.writeWritable("mission.xml", "<m><mission id=\"5\" name=\"first\"/></m>");
    folders.writeBundle("UserLevel.xml", "<l><level lv=\"1\" exp=\"10\"/></l>");

    IManagerInterface* missions = GetManager(MANAGER_MISSION);
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(GetManager(2), missions);

    folders.writeWritable("mission.xml", "<m><mission id=\"6\"/></m>");
    IMissionManager* table = static_cast<IMissionManager*>(GetManager(2));
    ASSERT_NE(table->GetMission(5), nullptr);  // still the first read
    EXPECT_EQ(table->GetMission(6), nullptr);

    IManagerInterface* levels = GetManager(MANAGER_LEVEL);
    ASSERT_NE(levels, nullptr);
    EXPECT_NE(levels, missions);
    EXPECT_EQ(GetManager(3), levels);
    const LevelInfo* one = static_cast<ILevelManager*>(levels)->GetLevel(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->exp, 10);
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
}

TEST(ManagerRegistry, OutOfRangeAndNotYetBuiltTypesAreNull) {
    testsupport::DataFolders folders;
    for (int type : {-1, 8, 100}) EXPECT_EQ(GetManager(type), nullptr) << type;
    // Nothing was created, so nothing tried to read a file.
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
}

} // namespace
