/*
 * Checks the key/value store of CCUserDefault from the outside: what the getters give for absent
 * keys, what comes back after a write and a fresh read, how stored text is parsed by the typed
 * getters, and what a broken file leads to. Tests of persistence write through store() and then
 * drop the shared instance with reopen(), so the next store() call has to read UserDefault.xml
 * again. The instance is shared by the whole process while the folder belongs to one test, so the
 * fixture purges on both sides of a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/CCUserDefault.h"
#include "tests/support/EngineFiles.h"

USING_NS_CC;

namespace {

// Each test gets its own writable folder and a store freshly opened from it.
class IoUserDefault : public ::testing::Test {
protected:
    void SetUp() override { CCUserDefault::purgeSharedUserDefault(); }
    // Runs while m_files still exists, because gtest calls TearDown before it destroys the
    // fixture's members. The purge writes pending changes, and those belong in this test's folder.
    void TearDown() override { CCUserDefault::purgeSharedUserDefault(); }
    // Only drops the instance; the file is read by the next store() call. A test can put other
    // content on disk in between.
    void reopen() { CCUserDefault::purgeSharedUserDefault(); }
    CCUserDefault* store() { return CCUserDefault::sharedUserDefault(); }

    testsupport::EngineFiles m_files;
};

// Binary mode keeps the bytes as given. The stream closes on return, so the caller can open the
// file at once.
void writeFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out << data;
}

} // namespace

TEST_F(IoUserDefault, AbsentKeysGiveTheDefaults) {
    // Asked before the first store() call, so it describes the untouched folder.
    EXPECT_FALSE(CCUserDefault::isXMLFileExist());
    EXPECT_TRUE(store()->getBoolForKey("Setting", true));
    EXPECT_FALSE(store()->getBoolForKey("Setting"));
    EXPECT_EQ(7, store()->getIntegerForKey("RunGameCnt", 7));
    EXPECT_FLOAT_EQ(0.25f, store()->getFloatForKey("sound", 0.25f));
    EXPECT_DOUBLE_EQ(2.5, store()->getDoubleForKey("d", 2.5));
    EXPECT_EQ("x", store()->getStringForKey("loginNoticeVer", "x"));
    EXPECT_EQ(0, store()->getIntegerForKey(nullptr));
}

TEST_F(IoUserDefault, ValuesSurviveAReopen) {
    store()->setBoolForKey("Setting", true);
    store()->setBoolForKey("mute", false);
    store()->setFloatForKey("sound", 0.5f);
    // 0.5 is exact in binary and this value is not, so it shows whether enough digits are written.
    store()->setFloatForKey("bright", 0.123456f);
    store()->setIntegerForKey("RunGameCnt", -3);
    // Six decimals would give 0.333333, far outside the few units in the last place that
    // EXPECT_DOUBLE_EQ allows.
    store()->setDoubleForKey("d", 1.0 / 3.0);
    // The key needs escaping in XML, and the value has leading, double and trailing spaces and a
    // newline, which attribute normalization could change.
    store()->setStringForKey("key with spaces & <marks>", "  two  spaces\nline 二 ");
    store()->flush();
    EXPECT_TRUE(CCUserDefault::isXMLFileExist());
    EXPECT_EQ(m_files.writable() + "UserDefault.xml", CCUserDefault::getXMLFilePath());

    reopen();
    EXPECT_TRUE(store()->getBoolForKey("Setting"));
    EXPECT_FALSE(store()->getBoolForKey("mute", true));
    EXPECT_FLOAT_EQ(0.5f, store()->getFloatForKey("sound"));
    EXPECT_FLOAT_EQ(0.123456f, store()->getFloatForKey("bright"));
    EXPECT_EQ(-3, store()->getIntegerForKey("RunGameCnt"));
    EXPECT_DOUBLE_EQ(1.0 / 3.0, store()->getDoubleForKey("d"));
    EXPECT_EQ("  two  spaces\nline 二 ", store()->getStringForKey("key with spaces & <marks>"));
    EXPECT_FALSE(std::filesystem::exists(m_files.writableFile("UserDefault.xml.tmp")));
}

TEST_F(IoUserDefault, AnyBytesSurviveAReopenWithoutSpoilingTheOthers) {
    // GBK text, a lone lead byte just before the closing quote, a cut UTF-8 sequence, controls.
    const std::string values[] = {"\xD5\xC5\xC8\xFD", "a\xC4", "\xC4", "\xE4\xB8", "\xFF\xFE", "tab\tbell\x01"};
    for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
        store()->setStringForKey(("k" + std::to_string(i)).c_str(), values[i]);
    }
    store()->setStringForKey("\xC4\xFA", "key in GBK");
    // An ordinary entry beside the odd ones: a value that broke the markup could take it down too.
    store()->setIntegerForKey("RunGameCnt", 5);
    store()->flush();

    reopen();
    for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
        EXPECT_EQ(values[i], store()->getStringForKey(("k" + std::to_string(i)).c_str())) << i;
    }
    EXPECT_EQ("key in GBK", store()->getStringForKey("\xC4\xFA"));
    EXPECT_EQ(5, store()->getIntegerForKey("RunGameCnt"));
}

TEST_F(IoUserDefault, TextValuesAreParsedByTheTypedGetters) {
    // Strings stored by the configuration table are read back as numbers and flags.
    store()->setStringForKey("n", "42");
    store()->setStringForKey("f", "1.5");
    store()->setStringForKey("yes", "true");
    store()->setStringForKey("one", "1");
    EXPECT_EQ(42, store()->getIntegerForKey("n"));
    EXPECT_FLOAT_EQ(1.5f, store()->getFloatForKey("f"));
    EXPECT_TRUE(store()->getBoolForKey("yes"));
    // The default is true on purpose: the key exists, so its text decides and the default is not
    // used.
    EXPECT_FALSE(store()->getBoolForKey("one", true));  // only "true" is true
}

TEST_F(IoUserDefault, StoredIntegersOutOfRangeReadAsZero) {
    // atoi wrapped these into unrelated numbers (1215752191, 1).
    store()->setStringForKey("big", "99999999999");
    store()->setStringForKey("wrap", "4294967297");
    // The lowest 32-bit value is still in range, so the range check has to let it through.
    store()->setStringForKey("min", "-2147483648");
    EXPECT_EQ(0, store()->getIntegerForKey("big", 7));
    EXPECT_EQ(0, store()->getIntegerForKey("wrap", 7));
    EXPECT_EQ(INT32_MIN, store()->getIntegerForKey("min", 7));
}

TEST_F(IoUserDefault, PendingChangesAreWrittenWhenTheStoreIsPurged) {
    // No flush() follows; the purge inside reopen() has to do the writing.
    store()->setIntegerForKey("RunGameCnt", 2);
    reopen();
    EXPECT_EQ(2, store()->getIntegerForKey("RunGameCnt"));
}

TEST_F(IoUserDefault, MalformedFileGivesDefaults) {
    struct Case {
        const char* text;
        const char* mute;  // what a string read of "mute" with default "d" gives
    } cases[] = {
        {"", "d"},
        {"<userDefaultRoot><item key=\"sound\" value=\"0.9\"", "d"},  // cut short
        {"not xml at all \x01\xff", "d"},
        {"<other><item key=\"sound\" value=\"0.9\"/></other>", "d"},
        // Items without a key are skipped; a key without a value holds the empty text.
        {"<userDefaultRoot><item value=\"0.9\"/><item key=\"mute\"/></userDefaultRoot>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The purge comes before the write, since a purge can itself write the file and would then
        // replace the broken text.
        reopen();
        writeFile(CCUserDefault::getXMLFilePath(), c.text);
        // The broken files say 0.9 and the default is 0.5, so a value picked out of one of them
        // would show.
        EXPECT_FLOAT_EQ(0.5f, store()->getFloatForKey("sound", 0.5f));
        EXPECT_EQ(c.mute, store()->getStringForKey("mute", "d"));
    }
    // The store stays usable and its next flush replaces the broken file.
    store()->setFloatForKey("sound", 0.75f);
    store()->flush();
    reopen();
    EXPECT_FLOAT_EQ(0.75f, store()->getFloatForKey("sound"));
}
