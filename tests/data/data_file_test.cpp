/*
 * Checks how a data file's path is chosen between the writable folder and the bundle, and what a
 * failed read reports. DataFilePath picks the copy, LoadXmlFile parses it into a document, and
 * MissionManager does both when built. A DataFolders object comes first in each test, because the
 * paths are resolved against its folders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include "data/DataFile.h"
#include "data/mission/MissionManager.h"
#include "engine/base/CCLog.h"
#include "engine/files/CCFileUtils.h"
#include "engine/files/CCMessageBox.h"
#include "tests/support/DataFolders.h"

namespace {

TEST(DataFile, PathsOfTheTwoFolders) {
    testsupport::DataFolders folders;
    EXPECT_EQ(WritableFilePath("item.xml"), folders.writable() + "item.xml");
    EXPECT_EQ(BundleFilePath("QuickChat.xml"), folders.bundle() + "QuickChat.xml");
}

TEST(DataFile, WritableCopyFirstThenTheBundle) {
    testsupport::DataFolders folders;
    // Neither: the bundle's path, whose read raises the alert.
    EXPECT_EQ(DataFilePath("mission.xml"), folders.bundle() + "mission.xml");
    folders.writeBundle("mission.xml", "<m><mission id=\"1\"/></m>");
    // The same name is asked for again after each write: the choice follows the files present at
    // the call and is not remembered.
    EXPECT_EQ(DataFilePath("mission.xml"), folders.bundle() + "mission.xml");
    folders.writeWritable("mission.xml", "<m><mission id=\"2\"/></m>");
    EXPECT_EQ(DataFilePath("mission.xml"), folders.writable() + "mission.xml");
}

TEST(DataFile, ManagerReadsTheWritableCopyOverTheBundle) {
    testsupport::DataFolders folders;
    folders.writeBundle("mission.xml", "<m><mission id=\"1\"/></m>");
    {
        MissionManager fromBundle;
        EXPECT_NE(fromBundle.GetMission(1), nullptr);
    }
    folders.writeWritable("mission.xml", "<m><mission id=\"2\"/></m>");
    MissionManager fromWritable;
    // Mission 1 is gone although the bundle still has it: one copy replaces the other and the two
    // are not merged.
    EXPECT_EQ(fromWritable.GetMission(1), nullptr);
    EXPECT_NE(fromWritable.GetMission(2), nullptr);
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
}

TEST(DataFile, MalformedWritableCopyDoesNotFallBack) {
    testsupport::DataFolders folders;
    folders.writeBundle("mission.xml", "<m><mission id=\"1\"/></m>");
    // The file's presence decides the choice, not whether it parses, so the good bundle copy stays
    // unused and the table is empty. No alert appears because the file itself could be read.
    folders.writeWritable("mission.xml", "<m><mission id=\"2\"");
    MissionManager manager;
    EXPECT_EQ(manager.GetMissionCount(), 0u);
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
}

TEST(DataFile, AlertCanBeHeldBackForOneRead) {
    testsupport::DataFolders folders;
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    {
        TiXmlDocument doc;
        EXPECT_FALSE(LoadXmlFile(WritableFilePath("TipText.xml"), doc, false));
    }
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
    // Holding the alert back must not outlast the call, or the next missing file would go
    // unreported.
    EXPECT_TRUE(files->isPopupNotify());
    {
        TiXmlDocument doc;
        EXPECT_FALSE(LoadXmlFile(WritableFilePath("item.xml"), doc));
    }
    auto alerts = cocos2d::CCMessageBoxHistory();
    // Exactly one alert, naming item.xml, shows that the TipText.xml read added none.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, "Get data from file(" + folders.writable() + "item.xml) failed!");
}

} // namespace

TEST(DataFile, DeeplyNestedOrCutFilesAreRefusedWithALogLine) {
    testsupport::DataFolders folders;
    std::vector<std::string> lines;
    // The sink holds a reference to `lines`, so it is removed before the first ASSERT that could
    // leave the test early.
    cocos2d::CCSetLogSink([&](const std::string& line) { lines.push_back(line); });
    std::string deep = "<m>";
    for (int i = 0; i < 60000; ++i) deep += "<mission>";  // overflowed the library's stack
    folders.writeWritable("mission.xml", deep);
    MissionManager manager;
    EXPECT_EQ(manager.GetMissionCount(), 0u);
    // A file cut inside a UTF-8 sequence, and one with a NUL: nothing past the NUL is read.
    folders.writeWritable("item.xml", std::string("<?xml><t>\xE7", 10));
    TiXmlDocument doc;
    EXPECT_FALSE(LoadXmlFile(WritableFilePath("item.xml"), doc));
    // The explicit length of 9 (4 + 1 + 4 bytes) keeps the NUL and what follows it, where a plain
    // literal would end at the NUL.
    folders.writeWritable("item.xml", std::string("<t/>\0<u/>", 9));
    EXPECT_TRUE(LoadXmlFile(WritableFilePath("item.xml"), doc));
    EXPECT_EQ(doc.RootElement()->NextSibling(), nullptr);
    cocos2d::CCSetLogSink(nullptr);
    ASSERT_FALSE(lines.empty());
    // The nested file was loaded first, so its refusal is the first line logged.
    EXPECT_NE(lines[0].find("mission.xml\" refused: nested deeper than 256 levels"), std::string::npos) << lines[0];
}
