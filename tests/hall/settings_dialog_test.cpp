/*
 * Opens the settings dialog under different parents, moves its sliders and switches, and checks
 * where each value goes. A change reaches CGlobalData and the audio engine or device at once,
 * while CCUserDefault is written when the dialog closes, whether by button, outside tap or back
 * key. Closing also tells a CCMainLayer parent the dialog's id. The singletons outlast a dialog,
 * so the fixture gives them known values before each test and takes the scene down before it
 * destroys CGlobalData.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CGlobalData.h"
#include "core/device/CDevice.h"
#include "core/util/LayoutScale.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/cocos2d.h"
#include "engine/files/CCUserDefault.h"
#include "hall/screens/HallScreens.h"
#include "hall/settings/CCGameSettings.h"
#include "tests/hall/HallViewFixture.h"
#include "ui/buttons/CButton.h"
#include "ui/buttons/CCToggleButtonRect.h"
#include "ui/keypad/CCKeyPadVectorNode.h"
#include "ui/widgets/CCControlSlider128.h"

using namespace cocos2d;
using CocosDenshion::SimpleAudioEngine;

namespace {

// A main layer that notes the ids of closed children, so a test can see who was reported and how
// often.
class Parent : public CCMainLayer {
public:
    static Parent* create() { return CreateAutoreleased(new Parent(), [](Parent* p) { return p->init(); }); }
    void OnChildClosed(int id) override { closed.push_back(id); }
    std::vector<int> closed;
};

class SettingsDialogTest : public ::testing::Test {
protected:
    // Sets known values that differ between the three sliders, so a slider wired to the wrong
    // setting shows up.
    void SetUp() override {
        LayoutScale::Set(1, 1);
        CCUserDefault::purgeSharedUserDefault();
        SimpleAudioEngine::end();
        CGlobalData* g = CGlobalData::GetInstance();
        g->SetEffectVolume(0.5f);
        g->SetMusicVolume(0.4f);
        g->SetMuted(0);
        g->SetVoiceOn(1);
        g->SetVibrateOn(0);
        g->SetBrightness(0.8f);
    }
    void TearDown() override {
        // replaceScene takes effect with the next frame, hence the step. The dialog is then gone
        // before the global data it works on is destroyed.
        h.director()->replaceScene(CCScene::create());
        h.step(0);
        CGlobalData::DestroyInstance();
        CCUserDefault::purgeSharedUserDefault();
    }

    // With mainParent false the holder is a plain layer and parent keeps its old value, so such a
    // test must not read it. Each call replaces the dialog and the running node.
    CCGameSettings* Show(bool mainParent = true) {
        dlg = CCGameSettings::create();
        EXPECT_NE(dlg, nullptr);
        CCNode* holder = mainParent ? static_cast<CCNode*>(parent = Parent::create()) : CCLayer::create();
        holder->addChild(dlg);
        h.runNode(holder);
        h.advance(0.4f);  // the panel pops in
        return dlg;
    }
    static CCUserDefault* Store() { return CCUserDefault::sharedUserDefault(); }

    testsupport::EngineHarness h;
    testsupport::EngineFiles files;
    CCGameSettings* dlg = nullptr;
    Parent* parent = nullptr;
};

TEST_F(SettingsDialogTest, ShowsTheCurrentValues) {
    Show();
    EXPECT_FLOAT_EQ(dlg->GetSoundSlider()->getValue(), 0.5f);
    EXPECT_FLOAT_EQ(dlg->GetMusicSlider()->getValue(), 0.4f);
    EXPECT_FLOAT_EQ(dlg->GetBrightnessSlider()->getValue(), 0.8f);
    EXPECT_FLOAT_EQ(dlg->GetBrightnessSlider()->getMinimumValue(), 0.3f);
    EXPECT_FALSE(dlg->GetMuteSwitch()->IsOn());
    EXPECT_TRUE(dlg->GetVoiceSwitch()->IsOn());
    EXPECT_FALSE(dlg->GetVibrateSwitch()->IsOn());
    // Nothing is stored while the dialog is open.
    EXPECT_FALSE(Store()->getBoolForKey("Setting", false));
}

TEST_F(SettingsDialogTest, EveryChangeTakesEffectAtOnce) {
    Show();
    CGlobalData* g = CGlobalData::GetInstance();
    dlg->GetSoundSlider()->setValue(0.2f);
    EXPECT_FLOAT_EQ(g->GetEffectVolume(), 0.2f);
    EXPECT_FLOAT_EQ(SimpleAudioEngine::sharedEngine()->getEffectsVolume(), 0.2f);
    dlg->GetMusicSlider()->setValue(0.9f);
    EXPECT_FLOAT_EQ(g->GetMusicVolume(), 0.9f);
    EXPECT_FLOAT_EQ(SimpleAudioEngine::sharedEngine()->getBackgroundMusicVolume(), 0.9f);
    // The slider's minimum is 0.3, so 0 is raised to that before it reaches the global data and
    // the device; the screen can't go fully dark.
    dlg->GetBrightnessSlider()->setValue(0.0f);  // the left end
    EXPECT_FLOAT_EQ(g->GetBrightness(), 0.3f);
    EXPECT_FLOAT_EQ(CDevice::GetInstance()->GetBrightness(), 0.3f);
    dlg->GetVoiceSwitch()->SetOn(0);
    EXPECT_EQ(g->IsVoiceOn(), 0);
    dlg->GetVibrateSwitch()->SetOn(1);
    EXPECT_EQ(g->IsVibrateOn(), 1);
}

TEST_F(SettingsDialogTest, MutedSliderChangesTheStoredVolumeButStaysSilent) {
    Show();
    dlg->GetMuteSwitch()->SetOn(1);
    EXPECT_EQ(CGlobalData::GetInstance()->IsMuted(), 1);
    // While muted, 0.7 goes to the global data but the engine stays at 0. Switching mute off then
    // applies the stored 0.7 without another move of the slider.
    dlg->GetSoundSlider()->setValue(0.7f);
    EXPECT_FLOAT_EQ(CGlobalData::GetInstance()->GetEffectVolume(), 0.7f);
    EXPECT_FLOAT_EQ(SimpleAudioEngine::sharedEngine()->getEffectsVolume(), 0.0f);
    dlg->GetMuteSwitch()->SetOn(0);
    EXPECT_FLOAT_EQ(SimpleAudioEngine::sharedEngine()->getEffectsVolume(), 0.7f);
}

// Each way of closing writes the seven keys from the dialog's values and tells the parent.
TEST_F(SettingsDialogTest, EveryWayOfClosingSavesTheSevenKeys) {
    for (int way = 0; way < 3; ++way) {
        CCUserDefault::purgeSharedUserDefault();
        Show();
        // Read before closing, because the dialog is removed from its parent then and the pointer
        // must not be used any more.
        const int id = static_cast<int>(dlg->m_uID);
        // All six values differ from those in SetUp, so saving the starting values in place of the
        // dialog's would fail the checks below.
        dlg->GetSoundSlider()->setValue(0.25f);
        dlg->GetMusicSlider()->setValue(0.75f);
        dlg->GetBrightnessSlider()->setValue(0.6f);
        dlg->GetMuteSwitch()->SetOn(1);
        dlg->GetVoiceSwitch()->SetOn(0);
        dlg->GetVibrateSwitch()->SetOn(1);
        if (way == 0) static_cast<CButton*>(dlg->GetCloseButton())->FireEvent(CButton::kEventClick);
        if (way == 1) h.tap(3, 3);  // outside the content area
        if (way == 2) {
            // The clock is moved a second past this point so that the back key falls outside the
            // debounce and is not swallowed.
            CCKeyPadVectorNode::GetInstance()->UpdateReady();  // the debounce starts from here
            h.advanceClock(1.0);
            h.backKey();
        }
        EXPECT_EQ(parent->getChildrenCount(), 0u) << "way " << way;
        // Comparing the whole list also proves that the parent was told exactly once.
        EXPECT_EQ(parent->closed, std::vector<int>{id}) << "way " << way;
        // A restart reads the flushed store back.
        CCUserDefault::purgeSharedUserDefault();
        EXPECT_TRUE(Store()->getBoolForKey("Setting", false)) << "way " << way;
        // Each fallback differs from the expected value, so a key that was never written can't
        // pass. "notice" holds the voice switch and "shake" the vibration switch.
        EXPECT_FLOAT_EQ(Store()->getFloatForKey("sound", -1), 0.25f);
        EXPECT_FLOAT_EQ(Store()->getFloatForKey("bgSound", -1), 0.75f);
        EXPECT_FLOAT_EQ(Store()->getFloatForKey("bright", -1), 0.6f);
        EXPECT_TRUE(Store()->getBoolForKey("mute", false));
        EXPECT_FALSE(Store()->getBoolForKey("notice", true));
        EXPECT_TRUE(Store()->getBoolForKey("shake", false));
    }
}

TEST_F(SettingsDialogTest, AnotherParentIsNotToldButTheValuesAreSaved) {
    Show(false);
    // Kept before the click, since the dialog can't be asked for its parent once it is removed.
    CCNode* holder = dlg->getParent();
    dlg->GetVibrateSwitch()->SetOn(1);
    static_cast<CButton*>(dlg->GetCloseButton())->FireEvent(CButton::kEventClick);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_TRUE(Store()->getBoolForKey("Setting", false));
    EXPECT_TRUE(Store()->getBoolForKey("shake", false));
    // The slider was not touched, so its starting value of 0.5 is saved: closing writes every
    // setting, changed or not.
    EXPECT_FLOAT_EQ(Store()->getFloatForKey("sound", -1), 0.5f);
}

TEST_F(SettingsDialogTest, Snapshot) {
    Show();
    EXPECT_TRUE(h.snapshot("settings_dialog.png"));
}

class SettingsHallTest : public halltest::HallViewTest {};

TEST_F(SettingsHallTest, TheHallsSettingsButtonOpensTheDialogAndClosingEnablesTheHall) {
    // Registered before the hall opens, so that ShowSettings finds the dialog's page.
    RegisterHallScreens();
    Open();
    hall->ShowSettings();
    CCGameSettings* dlg = testsupport::EngineHarness::findByType<CCGameSettings>(hall);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(GroupsDisabled());
    // Lets the panel finish popping in before the close button is fired.
    h.advance(0.4f);
    static_cast<CButton*>(dlg->GetCloseButton())->FireEvent(CButton::kEventClick);
    EXPECT_EQ(testsupport::EngineHarness::findByType<CCGameSettings>(hall), nullptr);
    EXPECT_TRUE(GroupsEnabled());
}

} // namespace
