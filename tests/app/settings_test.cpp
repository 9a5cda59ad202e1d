/*
 * Checks how the app settings are loaded from the user-default store and then handed to a target.
 * LoadAppSettings goes by the stored "Setting" mark: when it is absent or false the defaults are
 * written and used, and when it is true the stored values are taken as they are. The fixture drops
 * the shared store around each case, and reopen() forces a fresh read of the file, so a value seen
 * afterwards has really been saved. ApplyAppSettings needs no store and is checked against a
 * target that records its calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "engine/files/CCUserDefault.h"
#include "tests/support/DataFolders.h"

USING_NS_CC;

namespace {

// Notes each call with its value, in order.
class RecordingTarget : public AppSettingsTarget {
public:
    void SetEffectVolume(float v) override { calls.push_back("effect " + std::to_string(v)); }
    void SetBrightness(float v) override { calls.push_back("bright " + std::to_string(v)); }
    void SetMuted(int v) override { calls.push_back("mute " + std::to_string(v)); }
    void SetVoiceOn(int v) override { calls.push_back("voice " + std::to_string(v)); }
    void SetVibrateOn(int v) override { calls.push_back("vibrate " + std::to_string(v)); }
    void SetMusicVolume(float v) override { calls.push_back("music " + std::to_string(v)); }
    std::vector<std::string> calls;
};

class SettingsTest : public ::testing::Test {
protected:
    // The store is shared by the whole process, so one left by an earlier test must go first.
    // `folders` is constructed before this body and destroyed after the destructor's, so it is in
    // place at both purges.
    SettingsTest() { CCUserDefault::purgeSharedUserDefault(); }
    ~SettingsTest() override { CCUserDefault::purgeSharedUserDefault(); }
    // The store as the next run reads it: from the file.
    CCUserDefault* reopen() {
        // Pointers to the store obtained before this call are invalid afterwards; use the one
        // returned.
        CCUserDefault::purgeSharedUserDefault();
        return CCUserDefault::sharedUserDefault();
    }
    testsupport::DataFolders folders;
};

TEST_F(SettingsTest, FirstRunWritesTheDefaultsToTheFileAndUsesThem) {
    const AppSettings s = LoadAppSettings(CCUserDefault::sharedUserDefault());
    EXPECT_FLOAT_EQ(s.sound, 0.5f);
    EXPECT_FLOAT_EQ(s.bright, 0.5f);
    EXPECT_FALSE(s.mute);
    EXPECT_TRUE(s.notice);
    EXPECT_FALSE(s.shake);
    EXPECT_FLOAT_EQ(s.bgSound, 0.5f);

    // Flushed: the file holds them without the store being written again.
    ASSERT_TRUE(CCUserDefault::isXMLFileExist());
    CCUserDefault* store = reopen();
    EXPECT_TRUE(store->getBoolForKey("Setting", false));
    // The fallback in each of these reads differs from the expected value, so a key missing from
    // the file fails the check and cannot pass by accident.
    EXPECT_FLOAT_EQ(store->getFloatForKey("sound", -1), 0.5f);
    EXPECT_FLOAT_EQ(store->getFloatForKey("bright", -1), 0.5f);
    EXPECT_FALSE(store->getBoolForKey("mute", true));
    EXPECT_TRUE(store->getBoolForKey("notice", false));
    EXPECT_FALSE(store->getBoolForKey("shake", true));
    EXPECT_FLOAT_EQ(store->getFloatForKey("bgSound", -1), 0.5f);
}

TEST_F(SettingsTest, SecondRunKeepsWhatTheSettingsPageStored) {
    // The first load sets the written mark; without it the load after reopening would count as a
    // first run and overwrite the page's values.
    LoadAppSettings(CCUserDefault::sharedUserDefault());
    // The settings page changes every key.
    CCUserDefault* page = CCUserDefault::sharedUserDefault();
    page->setFloatForKey("sound", 0.8f);
    page->setFloatForKey("bright", 0.3f);
    page->setBoolForKey("mute", true);
    page->setBoolForKey("notice", false);
    page->setBoolForKey("shake", true);
    page->setFloatForKey("bgSound", 0.2f);
    page->flush();

    const AppSettings s = LoadAppSettings(reopen());
    EXPECT_FLOAT_EQ(s.sound, 0.8f);
    EXPECT_FLOAT_EQ(s.bright, 0.3f);
    EXPECT_TRUE(s.mute);
    EXPECT_FALSE(s.notice);
    EXPECT_TRUE(s.shake);
    EXPECT_FLOAT_EQ(s.bgSound, 0.2f);
    // And the run did not put the defaults back.
    const AppSettings again = LoadAppSettings(reopen());
    EXPECT_FLOAT_EQ(again.sound, 0.8f);
    EXPECT_TRUE(again.mute);
}

TEST_F(SettingsTest, WrittenStoreWithKeysMissingReadsZeroAndFalse) {
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    store->setBoolForKey("Setting", true);
    store->setFloatForKey("bright", 0.7f);
    store->flush();
    // The mark is true, so missing keys read as 0 and false where a first run would give 0.5 and
    // true for `notice`.
    const AppSettings s = LoadAppSettings(reopen());
    EXPECT_FLOAT_EQ(s.sound, 0.0f);
    EXPECT_FLOAT_EQ(s.bright, 0.7f);
    EXPECT_FALSE(s.notice);  // not the first run's true
    EXPECT_FLOAT_EQ(s.bgSound, 0.0f);
    // A written store is never filled up with defaults.
    EXPECT_EQ(reopen()->getStringForKey("sound", "absent"), "absent");
}

TEST_F(SettingsTest, FalseWrittenMarkIsAFirstRun) {
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    store->setBoolForKey("Setting", false);
    store->setFloatForKey("sound", 0.9f);
    store->flush();
    // The stored 0.9 is replaced by the default 0.5, in the returned settings and, as the next
    // line shows, in the file.
    EXPECT_FLOAT_EQ(LoadAppSettings(reopen()).sound, 0.5f);
    EXPECT_FLOAT_EQ(reopen()->getFloatForKey("sound", -1), 0.5f);
}

TEST_F(SettingsTest, WithoutAStoreTheDefaults) {
    const AppSettings s = LoadAppSettings(nullptr);
    EXPECT_FLOAT_EQ(s.sound, 0.5f);
    EXPECT_TRUE(s.notice);
    EXPECT_FLOAT_EQ(s.bgSound, 0.5f);
}

// The three float values differ, so exchanged fields would be noticed. `notice` ends up as the
// voice switch and `shake` as the vibrate switch, and the booleans arrive as 0 or 1.
TEST(SettingsApply, EffectBrightnessMuteVoiceVibrateMusicInThatOrder) {
    AppSettings s;
    s.sound = 0.25f;
    s.bright = 0.75f;
    s.mute = true;
    s.notice = false;
    s.shake = true;
    s.bgSound = 0.125f;
    RecordingTarget target;
    ApplyAppSettings(s, target);
    const std::vector<std::string> expected = {
        "effect " + std::to_string(0.25f), "bright " + std::to_string(0.75f), "mute 1", "voice 0",
        "vibrate 1", "music " + std::to_string(0.125f),
    };
    EXPECT_EQ(target.calls, expected);
}

} // namespace
