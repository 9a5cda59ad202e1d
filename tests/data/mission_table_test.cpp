/*
 * Checks how MissionManager reads missions with their conditions, aim and prizes from mission.xml,
 * and how missions are looked up by id. The fixture tests write one full sample to the writable
 * folder, load it and query the manager; the last test lets the constructor read the generated
 * bundle. Conditions and prizes collect into lists, whereas a mission has a single aim.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/mission/MissionManager.h"
#include "engine/files/CCMessageBox.h"
#include "tests/support/DataFolders.h"
#include "tests/support/EngineFiles.h"

namespace {

// The sample holds deliberate irregularities: a repeated id 7, a comment between missions, two
// aims in one mission, an unknown element among the conditions, and a condition outside any
// container.
const char kFull[] = R"(<?xml version="1.0"?>
<missions>
  <mission id="7" type="1" name="Win" desc="Win 3" compdesc="Done" repet="2" other="9">
    <conds>
      <condition mid="7" type="4" param1="5" param2="6"/>
      <condition mid="8" type="x"/>
      <unknown mid="99"/>
    </conds>
    <aims>
      <aim mid="1" type="2" cnt="3" param1="4" param2="5" param3="6"/>
      <aim mid="7" type="3"/>
    </aims>
    <prizes>
      <prize mid="7" type="1" cnt="500" param1="2" param2="3" percent="50" share="1"/>
      <prize mid="7" type="2" cnt="12abc"/>
    </prizes>
    <condition mid="55" type="55"/>
  </mission>
  <!-- a comment holds a place -->
  <mission id="9"/>
  <mission id="7" name="second seven"/>
</missions>
)";

class MissionTableTest : public testing::Test {
protected:
    testsupport::DataFolders folders;
    MissionManager manager;  // reads the empty folders: no table yet
};

TEST_F(MissionTableTest, ReadsEveryFieldInFileOrder) {
    ASSERT_EQ(manager.Load(folders.writeWritable("mission.xml", kFull)), 1);
    // Two missions with id 7, the comment and mission 9 make four records.
    ASSERT_EQ(manager.GetMissionCount(), 4u);

    const MissionInfo* m = manager.GetMission(7);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->type, 1);
    EXPECT_EQ(m->name, "Win");
    EXPECT_EQ(m->desc, "Win 3");
    EXPECT_EQ(m->compdesc, "Done");
    EXPECT_EQ(m->repet, 2);

    // Conditions from containers only; the one directly under the mission is ignored.
    ASSERT_EQ(m->conditions.size(), 2u);
    EXPECT_EQ(m->conditions[0].mid, 7);
    EXPECT_EQ(m->conditions[0].type, 4);
    EXPECT_EQ(m->conditions[0].param1, 5);
    EXPECT_EQ(m->conditions[0].param2, 6);
    // The parent mission is 7, so a condition is kept even when its own mid names another mission.
    EXPECT_EQ(m->conditions[1].mid, 8);
    EXPECT_EQ(m->conditions[1].type, 0);    // not a number
    EXPECT_EQ(m->conditions[1].param1, 0);  // absent

    // The later aim replaces the earlier one whole: absent fields are 0, not left over.
    EXPECT_EQ(m->aim.mid, 7);
    // Only the second aim has type 3. The first one's cnt of 3 and param3 of 6 must not show
    // through.
    EXPECT_EQ(m->aim.type, 3);
    EXPECT_EQ(m->aim.cnt, 0);
    EXPECT_EQ(m->aim.param1, 0);
    EXPECT_EQ(m->aim.param3, 0);

    ASSERT_EQ(m->prizes.size(), 2u);
    const MissionPrize& p = m->prizes[0];
    EXPECT_EQ(p.mid, 7);
    EXPECT_EQ(p.type, 1);
    EXPECT_EQ(p.cnt, 500);
    EXPECT_EQ(p.param1, 2);
    EXPECT_EQ(p.param2, 3);
    EXPECT_EQ(p.percent, 50);
    EXPECT_EQ(p.share, 1);
    EXPECT_EQ(m->prizes[1].cnt, 12);  // leading digits
    EXPECT_EQ(m->prizes[1].percent, 0);
}

TEST_F(MissionTableTest, CommentIsAnEmptyRecordAndFirstMatchWins) {
    ASSERT_EQ(manager.Load(folders.writeWritable("mission.xml", kFull)), 1);
    // The comment's record has id 0, so looking up 0 finds it rather than returning null.
    const MissionInfo* empty = manager.GetMission(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->name.empty());
    EXPECT_TRUE(empty->conditions.empty());

    const MissionInfo* nine = manager.GetMission(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->type, 0);
    EXPECT_TRUE(nine->prizes.empty());
    EXPECT_EQ(manager.GetMission(7)->name, "Win");
    // The number 8 occurs only as the mid of a condition, which does not make it a mission.
    EXPECT_EQ(manager.GetMission(8), nullptr);
}

TEST_F(MissionTableTest, GetMissionInfoCopiesOrLeavesOutAlone) {
    ASSERT_EQ(manager.Load(folders.writeWritable("mission.xml", kFull)), 1);
    MissionInfo out;
    // The preset name shows that a failed lookup does not clear the caller's record.
    out.name = "untouched";
    EXPECT_EQ(manager.GetMissionInfo(12345, out), 0);
    EXPECT_EQ(out.name, "untouched");
    EXPECT_EQ(manager.GetMissionInfo(7, out), 1);
    EXPECT_EQ(out.name, "Win");
    EXPECT_EQ(out.prizes.size(), 2u);
}

TEST(MissionTable, BundledSampleIsReadBeforeAnyDownload) {
    testsupport::EngineFiles files;  // the generated bundle, an empty writable folder
    MissionManager manager;
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
    EXPECT_GE(manager.GetMissionCount(), 3u);
    // The test is tied to the bundled data here: mission 101 must exist there with a name, a
    // condition, a prize and an aim count above 0.
    const MissionInfo* m = manager.GetMission(101);
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->name.empty());
    EXPECT_FALSE(m->conditions.empty());
    EXPECT_FALSE(m->prizes.empty());
    EXPECT_GT(m->aim.cnt, 0);
}

} // namespace
