/*
 * Checks the per-user local logs for speaker messages, person events, purchases and syntheses,
 * each held in memory and in an XML file of its own. A user must be loaded first; after that, each
 * addition updates the list and saves the file. Most tests add entries through one store and then
 * either inspect the file text or read it back through a second store. The fixture supplies a
 * temporary folder and a settable clock, so paths and times are predictable.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/files/CCFileUtils.h"
#include "engine/files/CCMessageBox.h"
#include "data/locallog/CLocalLogMgr.h"
#include "tests/support/EngineFiles.h"

namespace {

// Reads in binary mode so the text compared is exactly what is on disk. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a store
// loads it.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class LocalLogTest : public ::testing::Test {
protected:
    // The clock reads the member "now" at each call, so a test changes the time of later entries
    // just by assigning to it.
    LocalLogTest() : mgr(dir.path() + "/") { mgr.SetClock([this] { return now; }); }

    std::string PathOf(int32_t uid, const char* base) const {
        return dir.file(CLocalLogMgr::FileName(uid, base));
    }
    // A second store reading what the first one wrote.
    CLocalLogMgr Reload(int32_t uid) const {
        // This store gets no test clock, which does not matter as long as it is only used to read
        // entries back.
        CLocalLogMgr other(dir.path() + "/");
        other.LoadForUser(uid);
        return other;
    }

    testsupport::EngineFiles files;
    testsupport::TempDir dir;
    // Members are built in declaration order, so dir has to stay above mgr, whose constructor
    // takes its path.
    int32_t now = 1000;
    CLocalLogMgr mgr;
};

TEST_F(LocalLogTest, FileNamesAreUserIdAndBaseName) {
    EXPECT_EQ(CLocalLogMgr::FileName(123456, "speaker.xml"), "123456_speaker.xml");
    // Loading a user without files returns 1 and creates all four of them at once, before anything
    // is added.
    EXPECT_EQ(mgr.LoadForUser(42), 1);
    for (const char* base : {"speaker.xml", "itemLog.xml", "person_log.xml", "synthesis_log.xml"})
        EXPECT_TRUE(std::filesystem::exists(PathOf(42, base))) << base;
    // New files: root "root" with ver 1; the buy log with its empty BuyLog element.
    TiXmlDocument buy;
    ASSERT_TRUE(buy.LoadFile(PathOf(42, "itemLog.xml").c_str()));
    EXPECT_STREQ(buy.RootElement()->Value(), "root");
    EXPECT_STREQ(buy.RootElement()->Attribute("ver"), "1");
    ASSERT_NE(buy.RootElement()->FirstChildElement("BuyLog"), nullptr);
    EXPECT_EQ(buy.RootElement()->FirstChildElement("BuyLog")->FirstChild(), nullptr);
}

TEST_F(LocalLogTest, EntriesAreWrittenWithTheirAttributes) {
    mgr.LoadForUser(5);
    mgr.AddSpeakerLog("hello", 255);
    mgr.AddPersonLog(3, "ring", 11, 2);
    mgr.AddBuyLog(7, 4);
    mgr.AddSynthesisLog(9, 1);
    // This compares raw text, so attribute order and spacing matter as well as the values. The
    // time 1000 comes from the fixture's clock.
    EXPECT_NE(ReadFile(PathOf(5, "speaker.xml")).find(R"(<msg str="hello" time="1000" color="255" />)"),
              std::string::npos);
    EXPECT_NE(ReadFile(PathOf(5, "person_log.xml"))
                  .find(R"(<log logtype="3" name="ring" itemId="11" num="2" time="1000" />)"),
              std::string::npos);
    EXPECT_NE(ReadFile(PathOf(5, "itemLog.xml")).find(R"(<buy itemId="7" num="4" time="1000" />)"),
              std::string::npos);
    EXPECT_NE(ReadFile(PathOf(5, "synthesis_log.xml"))
                  .find(R"(<log synthesisId="9" successFlag="1" time="1000" />)"),
              std::string::npos);

    // Reading back through another store shows that the written names are also the ones the loader
    // looks for.
    CLocalLogMgr other = Reload(5);
    ASSERT_EQ(other.personLogs.size(), 1u);
    const PersonLogEntry& p = other.personLogs[0];
    EXPECT_EQ(p.name, "ring");
    EXPECT_EQ(p.logtype, 3);
    EXPECT_EQ(p.itemId, 11);
    EXPECT_EQ(p.num, 2);
    EXPECT_EQ(p.time, 1000);
    ASSERT_EQ(other.buyLogs.size(), 1u);
    EXPECT_EQ(other.buyLogs[0].itemId, 7);
    EXPECT_EQ(other.buyLogs[0].num, 4);
    ASSERT_EQ(other.synthesisLogs.size(), 1u);
    EXPECT_EQ(other.synthesisLogs[0].synthesisId, 9);
    EXPECT_EQ(other.synthesisLogs[0].successFlag, 1);
}

TEST_F(LocalLogTest, RepeatedSpeakerTextMovesToNewestWithLatestTimeAndColour) {
    mgr.LoadForUser(1);
    mgr.AddSpeakerLog("a", 1);
    mgr.AddSpeakerLog("b", 1);
    mgr.AddSpeakerLog("c", 1);
    // Moving the clock lets the test tell a refreshed entry from the old one: "a" was first stored
    // at 1000.
    now = 2000;
    mgr.AddSpeakerLog("a", 2);
    ASSERT_EQ(mgr.speakerLogs.size(), 3u);
    EXPECT_EQ(mgr.speakerLogs[0].str, "b");
    EXPECT_EQ(mgr.speakerLogs[1].str, "c");
    EXPECT_EQ(mgr.speakerLogs[2].str, "a");
    EXPECT_EQ(mgr.speakerLogs[2].time, 2000);
    // The colour is passed as a number but kept as text.
    EXPECT_EQ(mgr.speakerLogs[2].color, "2");

    // The file holds the same entries in the same order.
    CLocalLogMgr other = Reload(1);
    ASSERT_EQ(other.speakerLogs.size(), 3u);
    EXPECT_EQ(other.speakerLogs[0].str, "b");
    EXPECT_EQ(other.speakerLogs[2].str, "a");
    EXPECT_EQ(other.speakerLogs[2].color, "2");
}

TEST_F(LocalLogTest, OnlyTheFirstSpeakerDuplicateIsRemoved) {
    // A loaded file may already hold the same text twice.
    WriteFile(PathOf(1, "speaker.xml"),
              R"(<r ver="1"><msg str="x" time="1"/><msg str="y" time="2"/><msg str="x" time="3"/></r>)");
    mgr.LoadForUser(1);
    // The list goes from x(1), y(2), x(3) to y(2), x(3), x(1000): the first "x" is dropped, the
    // second stays and the new one is appended.
    mgr.AddSpeakerLog("x", 0);
    ASSERT_EQ(mgr.speakerLogs.size(), 3u);
    EXPECT_EQ(mgr.speakerLogs[0].str, "y");
    EXPECT_EQ(mgr.speakerLogs[1].time, 3);
    EXPECT_EQ(Reload(1).speakerLogs[1].time, 3);
}

TEST_F(LocalLogTest, EachLogEvictsItsOldestPastItsLimit) {
    mgr.LoadForUser(2);
    // Sixteen different texts are one more than the speaker log holds. They must differ, since a
    // repeated text would be removed as a duplicate and the limit never reached.
    for (int i = 0; i < 16; ++i) {
        now = 100 + i;
        mgr.AddSpeakerLog(std::to_string(i).c_str(), 0);
    }
    // The other three logs hold 20 entries, so numbers 0 to 20 push out number 0 only.
    for (int i = 0; i < 21; ++i) {
        mgr.AddBuyLog(i, 1);
        mgr.AddPersonLog(0, "n", i, 1);
        mgr.AddSynthesisLog(i, 0);
    }
    ASSERT_EQ(mgr.speakerLogs.size(), 15u);
    EXPECT_EQ(mgr.speakerLogs.front().str, "1");
    EXPECT_EQ(mgr.speakerLogs.back().str, "15");
    ASSERT_EQ(mgr.buyLogs.size(), 20u);
    EXPECT_EQ(mgr.buyLogs.front().itemId, 1);
    ASSERT_EQ(mgr.personLogs.size(), 20u);
    EXPECT_EQ(mgr.personLogs.front().itemId, 1);
    ASSERT_EQ(mgr.synthesisLogs.size(), 20u);
    EXPECT_EQ(mgr.synthesisLogs.front().synthesisId, 1);

    // The evicted entries must be gone from the files too, not just from memory.
    CLocalLogMgr other = Reload(2);
    ASSERT_EQ(other.speakerLogs.size(), 15u);
    EXPECT_EQ(other.speakerLogs.front().str, "1");
    ASSERT_EQ(other.buyLogs.size(), 20u);
    EXPECT_EQ(other.buyLogs.front().itemId, 1);
    EXPECT_EQ(other.buyLogs.back().itemId, 20);
    ASSERT_EQ(other.personLogs.size(), 20u);
    EXPECT_EQ(other.personLogs.front().itemId, 1);
    ASSERT_EQ(other.synthesisLogs.size(), 20u);
    EXPECT_EQ(other.synthesisLogs.front().synthesisId, 1);
}

TEST_F(LocalLogTest, FileOverTheLimitKeepsItsSizeOnAddition) {
    std::string text = R"(<log ver="1">)";
    // Thirty entries is twice the speaker limit, a state that additions alone would not produce
    // but a file can.
    for (int i = 0; i < 30; ++i) text += "<msg str=\"m" + std::to_string(i) + "\" time=\"1\" color=\"0\"/>";
    text += "</log>";
    WriteFile(PathOf(3, "speaker.xml"), text);
    mgr.LoadForUser(3);
    EXPECT_EQ(mgr.speakerLogs.size(), 30u);
    mgr.AddSpeakerLog("new", 0);
    // An addition removes one oldest entry rather than trimming to 15: 30 + 1 - 1 = 30, and "m0"
    // is the one that goes.
    ASSERT_EQ(mgr.speakerLogs.size(), 30u);
    EXPECT_EQ(mgr.speakerLogs.front().str, "m1");
    EXPECT_EQ(mgr.speakerLogs.back().str, "new");
    EXPECT_EQ(Reload(3).speakerLogs.size(), 30u);
}

TEST_F(LocalLogTest, UnusableFilesAreReplacedByEmptyOnes) {
    struct Case {
        const char* base;
        const char* text;  // nullptr: no file
    };
    // Besides missing and malformed files, the cases cover versions that are 0, negative, absent
    // or not a number, a document with no root element, and a buy log whose entry sits directly
    // under the root instead of inside BuyLog.
    const Case cases[] = {
        {"speaker.xml", nullptr},
        {"speaker.xml", R"(<root ver="1"><msg str="a" time="1"/><msg str="b")"},
        {"speaker.xml", R"(<root ver="0"><msg str="a" time="1"/></root>)"},
        {"speaker.xml", R"(<root><msg str="a" time="1"/></root>)"},
        {"speaker.xml", R"(<root ver="new"><msg str="a" time="1"/></root>)"},
        {"speaker.xml", "<!-- nothing -->"},
        {"person_log.xml", R"(<root ver="-3"><log name="a"/></root>)"},
        {"synthesis_log.xml", "not xml at all"},
        {"itemLog.xml", R"(<root ver="1"><buy itemId="1"/></root>)"},
    };
    int32_t uid = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + ": " + (c.text ? c.text : "(missing)"));
        // Each case gets its own user, 101 to 109, so files left by an earlier case cannot affect
        // it.
        ++uid;
        const std::string path = PathOf(uid, c.base);
        if (c.text) WriteFile(path, c.text);
        CLocalLogMgr store(dir.path() + "/");
        store.LoadForUser(uid);
        // All four lists are checked because the three files not named by the case are missing and
        // must come up empty as well.
        EXPECT_TRUE(store.speakerLogs.empty());
        EXPECT_TRUE(store.personLogs.empty());
        EXPECT_TRUE(store.buyLogs.empty());
        EXPECT_TRUE(store.synthesisLogs.empty());
        TiXmlDocument doc;
        // The bad file must have been rewritten on disk during the load, with no old entries left
        // under the root.
        ASSERT_TRUE(doc.LoadFile(path.c_str()));
        EXPECT_STREQ(doc.RootElement()->Value(), "root");
        EXPECT_STREQ(doc.RootElement()->Attribute("ver"), "1");
        EXPECT_EQ(doc.RootElement()->FirstChildElement("msg"), nullptr);
        EXPECT_EQ(doc.RootElement()->FirstChildElement("log"), nullptr);
        EXPECT_EQ(doc.RootElement()->FirstChildElement("buy"), nullptr);
    }
}

TEST_F(LocalLogTest, AnyRootNameAndLaterVersionsAreRead) {
    WriteFile(PathOf(4, "itemLog.xml"),
              R"(<items ver="2"><BuyLog><buy itemId="5" num="1" time="9"/><other/><buy/></BuyLog></items>)");
    WriteFile(PathOf(4, "speaker.xml"), R"(<x ver="1"><msg/><note/></x>)");
    mgr.LoadForUser(4);
    // The element "other" is skipped, while the bare "buy" counts as an entry.
    ASSERT_EQ(mgr.buyLogs.size(), 2u);
    EXPECT_EQ(mgr.buyLogs[0].itemId, 5);
    EXPECT_EQ(mgr.buyLogs[1].itemId, 0);  // absent attributes count as 0
    ASSERT_EQ(mgr.speakerLogs.size(), 1u);
    EXPECT_EQ(mgr.speakerLogs[0].str, "");
    EXPECT_EQ(mgr.speakerLogs[0].time, 0);
    mgr.AddBuyLog(6, 2);
    // Two loaded entries plus the added one make three, so saving also works on a file with
    // another root name and version.
    EXPECT_EQ(Reload(4).buyLogs.size(), 3u);
}

TEST_F(LocalLogTest, SameUserTwiceKeepsMemoryAnotherUserReloads) {
    EXPECT_EQ(mgr.LoadForUser(7), 1);
    mgr.AddSpeakerLog("kept", 0);
    mgr.AddBuyLog(1, 1);
    // Removing the file behind the store's back reveals whether the next load touches the disk.
    std::filesystem::remove(PathOf(7, "speaker.xml"));
    // The return value 0 means this user was already loaded: memory is kept and the deleted file
    // is not created again.
    EXPECT_EQ(mgr.LoadForUser(7), 0);
    ASSERT_EQ(mgr.speakerLogs.size(), 1u);
    EXPECT_EQ(mgr.speakerLogs[0].str, "kept");
    EXPECT_FALSE(std::filesystem::exists(PathOf(7, "speaker.xml")));

    EXPECT_EQ(mgr.LoadForUser(8), 1);
    EXPECT_TRUE(mgr.speakerLogs.empty());
    EXPECT_TRUE(mgr.buyLogs.empty());
    // Loading user 8 in between makes user 7 count as new again, so the lists now come from disk.
    // The purchase survives because its file was left in place.
    EXPECT_EQ(mgr.LoadForUser(7), 1);
    EXPECT_TRUE(mgr.speakerLogs.empty());  // its file was removed, so it starts afresh
    ASSERT_EQ(mgr.buyLogs.size(), 1u);
}

// File names are built from the user id, so without a loaded user an addition neither stores an
// entry nor creates a file.
TEST_F(LocalLogTest, AddsBeforeAnyLoadChangeNothing) {
    mgr.AddSpeakerLog("a", 1);
    mgr.AddPersonLog(1, "b", 2, 3);
    mgr.AddBuyLog(1, 1);
    mgr.AddSynthesisLog(1, 1);
    EXPECT_FALSE(mgr.IsUserLoaded());
    EXPECT_TRUE(mgr.speakerLogs.empty());
    EXPECT_TRUE(mgr.personLogs.empty());
    EXPECT_TRUE(mgr.buyLogs.empty());
    EXPECT_TRUE(mgr.synthesisLogs.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(LocalLogTest, FailedSaveKeepsThePreviousFileAndTheMemoryEntry) {
    mgr.LoadForUser(9);
    mgr.AddSpeakerLog("first", 0);
    const std::string path = PathOf(9, "speaker.xml");
    const std::string before = ReadFile(path);
    // The replacement is written beside the file first; a folder in its place makes that fail.
    std::filesystem::create_directory(path + ".tmp");
    mgr.AddSpeakerLog("second", 0);
    // The second entry is in memory only: a failed save leaves the old file complete and does not
    // undo the addition.
    EXPECT_EQ(ReadFile(path), before);
    ASSERT_EQ(mgr.speakerLogs.size(), 2u);
    EXPECT_EQ(mgr.speakerLogs[1].str, "second");
}

TEST_F(LocalLogTest, MissingFilesRaiseNoAlert) {
    mgr.LoadForUser(10);
    mgr.AddSpeakerLog("a", 0);
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
    // The file utilities are one shared object, so its notification setting must be on after the
    // load for other users of it.
    EXPECT_TRUE(cocos2d::CCFileUtils::sharedFileUtils()->isPopupNotify());
}

TEST_F(LocalLogTest, SingletonKeepsItsFilesInTheWritableFolder) {
    CLocalLogMgr* store = CLocalLogMgr::GetInstance();
    EXPECT_EQ(store, CLocalLogMgr::GetInstance());
    store->LoadForUser(77);
    store->AddBuyLog(3, 1);
    // Destroying the instance keeps the loaded user out of later tests in the same process. The
    // files stay, as the checks below show.
    CLocalLogMgr::DestroyInstance();
    EXPECT_TRUE(std::filesystem::exists(files.writableFile("77_itemLog.xml")));
    EXPECT_TRUE(std::filesystem::exists(files.writableFile("77_synthesis_log.xml")));
}

} // namespace
