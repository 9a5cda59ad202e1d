/*
 * Checks how settings in appconfig.xml reach the shared CCUserDefault store and come back through
 * CConfigManager's typed getters, and how the sound match and tip managers read their own files. A
 * test writes the file into its writable folder and then builds a manager, whose constructor
 * parses it. The entries go into the store unless the root's minVer is above the client's version.
 * Because the store and the match state are process-wide, they are dropped between files so that
 * the next use reads afresh.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "data/config/CConfigManager.h"
#include "data/config/CSoundMatchStateMgr.h"
#include "data/config/CTipTextMgr.h"
#include "data/ManagerRegistry.h"
#include "core/util/TimeUtil.h"
#include "engine/files/CCMessageBox.h"
#include "engine/files/CCUserDefault.h"
#include "tests/support/EngineFiles.h"

USING_NS_CC;

namespace {

// Three parent steps lead from tests/data/config_test.cpp to the tree's root: tests/data, tests,
// root.
const std::string kResources =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string() + "/resources/";

// Each test has its own writable folder and a settings store opened from it.
class ConfigTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the old store is dropped once `files` is in
    // place and the next one opens with this test's folder.
    ConfigTest() { CCUserDefault::purgeSharedUserDefault(); }
    // The body runs before `files` is destroyed, so the store goes while its folder is still in
    // use.
    ~ConfigTest() override { CCUserDefault::purgeSharedUserDefault(); }

    std::string Write(const std::string& text) {
        const std::string path = files.writableFile("appconfig.xml");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. A second call replaces the earlier file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    testsupport::EngineFiles files;
};

TEST_F(ConfigTest, MinimumVersionDecidesWhetherAnythingIsStored) {
    struct Case {
        const char* minVer;  // nullptr: no attribute
        bool stored;
    };
    const Case cases[] = {
        {"1.6.0.8", true},    {"1.6.0.7", true},    {"1.5.9.200", true}, {nullptr, true},
        {"1.6", true},        {"", true},           {"new", true},       {"1.6.0.9", false},
        {"1.7.0.0", false},   {"2.0.0.0", false},   {"200.0.0.0", false},
        // Parts are not masked: one above 255 reaches into the part above.
        {"0.262.0.8", true},  {"0.263.0.0", false},
        // A part beyond the int range makes no version (sscanf wrapped this one to 2.0.0.0).
        {"4294967298.0.0.0", true}, {" 1. 7.0.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minVer ? c.minVer : "(none)");
        // A fresh folder per case keeps a showBag stored by one case from answering for the next.
        // The purge has to follow it, so that the store opens there.
        testsupport::EngineFiles own;
        CCUserDefault::purgeSharedUserDefault();
        std::string root = c.minVer ? std::string("<cfg minVer=\"") + c.minVer + "\">" : "<cfg>";
        const std::string path = own.writableFile("appconfig.xml");
        std::ofstream(path, std::ios::binary) << root + R"(<e key="showBag" value="false"/></cfg>)";
        EXPECT_EQ(CConfigManager::Parse(path), c.stored ? 1 : 0);
        CConfigManager config;  // reads the same file again through the writable folder
        // The default is the opposite of the file's value: true comes back only when nothing was
        // stored.
        EXPECT_EQ(config.GetBool("showBag", true), !c.stored);
        EXPECT_EQ(CCUserDefault::isXMLFileExist(), c.stored);
        CCUserDefault::purgeSharedUserDefault();
    }
}

TEST_F(ConfigTest, ValuesAreReadBackByType) {
    // The element names differ on purpose: entries are found by their attributes, not by tag.
    // Lacking a key or a value attribute does not drop an entry.
    Write(R"(<cfg><a key="showNotice" value="false"/><b key="level" value="12"/>)"
          R"(<c key="rate" value="0.5"/><d key="name" value="hall"/><e value="no key"/><f key="empty"/></cfg>)");
    CConfigManager config;
    EXPECT_FALSE(config.GetBool("showNotice", true));
    EXPECT_TRUE(config.GetBool("showActivity", true));  // never stored
    EXPECT_EQ(config.GetInt("level", 0), 12);
    EXPECT_FLOAT_EQ(config.GetFloat("rate", 0), 0.5f);
    EXPECT_EQ(config.GetString("name", ""), "hall");
    EXPECT_EQ(config.GetString("", "x"), "no key");
    EXPECT_EQ(config.GetString("empty", "x"), "");
    EXPECT_EQ(config.GetInt("missing", 7), 7);
}

TEST_F(ConfigTest, KeysStayAfterALaterFileDropsThem) {
    Write(R"(<cfg><e key="showBag" value="false"/><e key="showNotice" value="false"/></cfg>)");
    CConfigManager first;
    Write(R"(<cfg><e key="showNotice" value="true"/></cfg>)");
    // Without this the second manager could be answered from memory. Now showBag can only come
    // from what the first load saved to disk.
    CCUserDefault::purgeSharedUserDefault();  // a later run
    CConfigManager second;
    EXPECT_TRUE(second.GetBool("showNotice", false));
    EXPECT_FALSE(second.GetBool("showBag", true));

    // Nor does a file meant for newer clients take anything away.
    Write(R"(<cfg minVer="9.0.0.0"><e key="showBag" value="true"/></cfg>)");
    CConfigManager third;
    EXPECT_FALSE(third.GetBool("showBag", true));
}

TEST_F(ConfigTest, RegistryTypeSevenIsTheConfiguration) {
    // The file must exist before the registry's manager is built, since the constructor is what
    // reads it.
    Write(R"(<cfg><e key="showNotice" value="false"/></cfg>)");
    IManagerInterface* manager = GetManager(MANAGER_CONFIG);
    // Stops the test before the static_cast below if the registry hands out another type.
    ASSERT_NE(dynamic_cast<CConfigManager*>(manager), nullptr);
    EXPECT_EQ(GetManager(MANAGER_CONFIG), manager);
    EXPECT_FALSE(static_cast<IConfigManager*>(manager)->GetBool("showNotice", true));
}

TEST_F(ConfigTest, FileWithoutEntriesDoesNotFlush) {
    // The result is 1 because the file was read and its version accepted, even though it stored
    // nothing.
    EXPECT_EQ(CConfigManager::Parse(Write(R"(<cfg minVer="1.0.0.0"><!-- none --></cfg>)")), 1);
    EXPECT_FALSE(CCUserDefault::isXMLFileExist());
}

TEST_F(ConfigTest, MissingOrBrokenFileStoresNothingAndAlerts) {
    CConfigManager config;
    EXPECT_TRUE(config.GetBool("showBag", true));
    EXPECT_FALSE(CCUserDefault::isXMLFileExist());
    const auto alerts = CCMessageBoxHistory();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Notification");
    EXPECT_EQ(alerts[0].message, "Get data from file(" + files.writableFile("appconfig.xml") + ") failed!");

    // The showBag entry is complete and only the closing root tag is missing, yet the value is not
    // stored: a file must parse as a whole before an entry counts.
    EXPECT_EQ(CConfigManager::Parse(Write(R"(<cfg><e key="showBag" value="false"/>)")), 0);
    EXPECT_EQ(CConfigManager::Parse(Write("")), 0);
    EXPECT_TRUE(config.GetBool("showBag", true));
}

TEST_F(ConfigTest, MatchTimesOutOfRangeAreZero) {
    struct Case {
        const char* start;
        int32_t expected;
    } cases[] = {
        {"-2147483648-1-1 0:0:0", 0},  // the year overflowed in MakeTime (UBSan)
        {"2013-2147483648-1 0:0:0", 0},
        {"99999999999-1-1 0:0:0", 0},
        {"2013-5-20 20:0:99999999999", 0},
        {"9999999-1-1 0:0:0", 0},      // beyond 32-bit seconds
        {"2013-5-20 20:0", 0},
        {"2013-5-20 20:00:00", static_cast<int32_t>(MakeTime(2013, 5, 20, 20, 0, 0))},
        {" 2013-5-20  20:0:0", static_cast<int32_t>(MakeTime(2013, 5, 20, 20, 0, 0))},
    };
    // The price is too large for 32 bits in all cases and reads as 0, also beside a valid time, so
    // one bad field does not spoil the other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        std::ofstream(files.writableFile("SoundMatch.xml"), std::ios::binary)
            << "<root><state MatchStart=\"" << c.start << "\" signupPrice=\"99999999999\"/></root>";
        // The instance keeps what it read, so it has to go before the rewritten file is seen.
        CSoundMatchStateMgr::DestroyInstance();
        EXPECT_EQ(CSoundMatchStateMgr::GetInstance()->GetMatchStart(), c.expected);
        EXPECT_EQ(CSoundMatchStateMgr::GetInstance()->GetSignupPrice(), 0);
    }
    CSoundMatchStateMgr::DestroyInstance();
}

TEST_F(ConfigTest, SampleFilesRead) {
    for (const char* name : {"appconfig.xml", "TipText.xml", "SoundMatch.xml"})
        std::filesystem::copy_file(kResources + name, files.writableFile(name));
    CConfigManager config;
    // Both defaults are the reverse of the expected values, so a file that was not read would fail
    // here.
    EXPECT_TRUE(config.GetBool("showBag", false));
    EXPECT_FALSE(config.GetBool("showMiniGame", true));
    EXPECT_EQ(CTipTextMgr().GetTipCount(), 5);
    CSoundMatchStateMgr::DestroyInstance();
    EXPECT_EQ(CSoundMatchStateMgr::GetInstance()->GetMatchStart(),
              static_cast<int32_t>(MakeTime(2013, 5, 20, 20, 0, 0)));
    EXPECT_EQ(CSoundMatchStateMgr::GetInstance()->GetSignupPrice(), 1000);
    CSoundMatchStateMgr::DestroyInstance();
}

} // namespace
