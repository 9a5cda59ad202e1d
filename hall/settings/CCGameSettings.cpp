/*
 * Builds the settings dialog and carries its values from the global state to the user-default
 * store. InitView copies the current values from CGlobalData into members and sets up the sliders
 * and switches from those copies. A change handler reads its control, updates the member and
 * passes the new value on to CGlobalData. SaveAndClose then stores the members, not the controls,
 * so a control that failed to build still has its value saved as it was loaded. The m_bClosing
 * flag lets that last step run once.
 */
#include "hall/settings/CCGameSettings.h"

#include <algorithm>

#include "core/CGlobalData.h"
#include "core/util/TextUtil.h"
#include "engine/files/CCUserDefault.h"
#include "ui/buttons/CButton.h"
#include "ui/buttons/CCToggleButtonRect.h"
#include "ui/layers/BackKey.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/widgets/CCControlSlider128.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
const char kFont[] = "Arial";
const float kFontSize = 40;
const float kIconX = 53;
const float kCaptionX = 135;
const float kSliderX = 200;
const float kSwitchCaptionY = 57;
const float kHitY = 41;
const float kHitHeight = 37.5f;
const float kSwitchY = 58;
// GBK captions.
const char kSoundCaption[] = "\xd2\xf4\xd0\xa7";
const char kMusicCaption[] = "\xd2\xf4\xc0\xd6";
const char kBrightCaption[] = "\xc1\xc1\xb6\xc8";
const char kMuteCaption[] = "\xbe\xb2\xd2\xf4";
const char kVoiceCaption[] = "\xd3\xef\xd2\xf4\xb1\xa8\xc5\xc6";
const char kVibrateCaption[] = "\xd3\xce\xcf\xb7\xd5\xf0\xb6\xaf";

// A sender that is not a slider reads as 0, which is silence for the two volume handlers.
// OnBrightnessChanged guards against it with its own lower limit.
float SliderValue(CCObject* sender) {
    CCControlSlider* slider = dynamic_cast<CCControlSlider*>(sender);
    return slider ? slider->getValue() : 0;
}

int SwitchState(CCObject* sender) {
    CCToggleButtonRect* toggle = dynamic_cast<CCToggleButtonRect*>(sender);
    return toggle && toggle->IsOn() ? 1 : 0;
}
} // namespace

CCGameSettings* CCGameSettings::create() {
    return CreateAutoreleased(new CCGameSettings(), [](CCGameSettings* dlg) { return dlg->InitView(); });
}

CCControlSlider128* CCGameSettings::AddSliderRow(int icon, const char* caption, float y, float min, float max,
                                                 float value, SEL_CCControlHandler handler) {
    CCNode* content = GetContentNode();
    const std::string iconFile = FormatString("game_setting_label%d.png", icon);
    if (CCSprite* sprite = CCSprite::create(iconFile.c_str())) {
        sprite->setPosition(ccp(kIconX, y));
        content->addChild(sprite);
    }
    // The captions are kept as GBK bytes, but CCLabelTTF draws UTF-8, so they are converted first.
    if (CCLabelTTF* label = CCLabelTTF::create(GbkToUtf8(caption).c_str(), kFont, kFontSize)) {
        label->setPosition(ccp(kCaptionX, y + 5));
        content->addChild(label);
    }
    CCControlSlider128* slider = CCControlSlider128::create(
        "game_setting_process_bar_bg.png", "game_setting_process_bar.png", "game_setting_slider_btn.png");
    if (!slider) return nullptr;
    // With the top left corner as anchor, the y that InitView gives the slider is its upper edge.
    // That is why the sound row has its icon at 135 but its slider at 165.
    slider->setAnchorPoint(ccp(0, 1));
    // The range comes before the value because a slider clamps what it is given to its current
    // range.
    slider->setMinimumValue(min);
    slider->setMaximumValue(max);
    slider->setValue(value);
    content->addChild(slider);
    // Attached after setValue, so that filling in the loaded value does not run the handler and
    // write to the global state.
    slider->addTargetWithActionForControlEvents(this, handler, CCControlEventValueChanged);
    return slider;
}

CCToggleButtonRect* CCGameSettings::AddSwitch(const char* caption, float captionX, float hitWidth, float hitX,
                                              float switchX, int on, SEL_MenuHandler handler) {
    CCNode* content = GetContentNode();
    if (CCLabelTTF* label = CCLabelTTF::create(GbkToUtf8(caption).c_str(), kFont, kFontSize)) {
        label->setPosition(ccp(captionX, kSwitchCaptionY));
        content->addChild(label);
    }
    // The strip spans both the caption and the switch. For mute it runs from x 37.5 to 37.5 +
    // 132.5 = 170, around the caption at 71 and the switch at 151. The voice strip covers 215 to
    // 410 and the vibration strip 450 to 645, so they do not overlap; keep that when moving a
    // switch.
    CCLayerColor* hit = CCLayerColor::create(ccc4(0, 0, 0, 0), hitWidth, kHitHeight);
    hit->setPosition(ccp(hitX, kHitY));
    hit->setVisible(false);
    content->addChild(hit);
    // The stored state is shown before the handler is attached: showing it changes nothing.
    CCToggleButtonRect* toggle =
        CCToggleButtonRect::create("game_setting_unselect.png", "game_setting_selected.png", hit, nullptr, nullptr);
    if (!toggle) return nullptr;
    toggle->SetOn(on);
    toggle->setTarget(this, handler);
    toggle->setPosition(ccp(switchX, kSwitchY));
    content->addChild(toggle);
    return toggle;
}

bool CCGameSettings::InitView() {
    if (!CBaseView::Create("game_setting_title.png", 730, 480, 1)) return false;
    CGlobalData* global = CGlobalData::GetInstance();
    // Brings the value into the slider's range: 0.1 becomes 0.3 and 1.5 becomes 1. The global
    // state is not changed here, but the limited value is what gets stored on closing, even if the
    // slider is not touched.
    m_fBrightness = std::max(kMinBrightness, std::min(1.0f, global->GetBrightness()));
    m_fSound = global->GetEffectVolume();
    m_fMusic = global->GetMusicVolume();
    m_bMute = global->IsMuted() ? 1 : 0;
    m_bVoice = global->IsVoiceOn() ? 1 : 0;
    m_bVibrate = global->IsVibrateOn() ? 1 : 0;

    m_pSoundSlider = AddSliderRow(2, kSoundCaption, 135, 0, 1, m_fSound, cccontrol_selector(CCGameSettings::OnSoundChanged));
    if (m_pSoundSlider) m_pSoundSlider->setPosition(ccp(kSliderX, 165));
    m_pMusicSlider = AddSliderRow(1, kMusicCaption, 215, 0, 1, m_fMusic, cccontrol_selector(CCGameSettings::OnMusicChanged));
    if (m_pMusicSlider) m_pMusicSlider->setPosition(ccp(kSliderX, 240));
    m_pBrightnessSlider = AddSliderRow(0, kBrightCaption, 285, kMinBrightness, 1, m_fBrightness,
                                       cccontrol_selector(CCGameSettings::OnBrightnessChanged));
    if (m_pBrightnessSlider) m_pBrightnessSlider->setPosition(ccp(kSliderX, 315));

    m_pMuteSwitch = AddSwitch(kMuteCaption, 71, 132.5f, 37.5f, 151, m_bMute, menu_selector(CCGameSettings::OnMuteToggled));
    m_pVoiceSwitch = AddSwitch(kVoiceCaption, 275, 195, 215, 392, m_bVoice, menu_selector(CCGameSettings::OnVoiceToggled));
    m_pVibrateSwitch =
        AddSwitch(kVibrateCaption, 511, 195, 450, 626.5f, m_bVibrate, menu_selector(CCGameSettings::OnVibrateToggled));

    CButton* close = CButton::create("game_setting_close.png");
    close->setAnchorPoint(ccp(0.5f, 1));
    // Anchored at its top centre, the button hangs from the upper edge of the content.
    close->setPosition(ccp(640, GetContentNode()->getContentSize().height));
    close->SetCallback(CButton::kEventClick, this, menu_selector(CCGameSettings::OnCloseClicked));
    GetContentNode()->addChild(close, 1);
    m_pCloseButton = close;
    return true;
}

void CCGameSettings::OnSoundChanged(CCObject* sender, CCControlEvent event) {
    (void)event;
    m_fSound = SliderValue(sender);
    CGlobalData::GetInstance()->SetEffectVolume(m_fSound);
}

void CCGameSettings::OnMusicChanged(CCObject* sender, CCControlEvent event) {
    (void)event;
    m_fMusic = SliderValue(sender);
    CGlobalData::GetInstance()->SetMusicVolume(m_fMusic);
}

void CCGameSettings::OnBrightnessChanged(CCObject* sender, CCControlEvent event) {
    (void)event;
    // The limit is repeated here because SliderValue can return 0, which is below the slider's own
    // minimum.
    m_fBrightness = std::max(kMinBrightness, SliderValue(sender));
    CGlobalData::GetInstance()->SetBrightness(m_fBrightness);
}

void CCGameSettings::OnMuteToggled(CCObject* sender) {
    m_bMute = static_cast<uint8_t>(SwitchState(sender));
    CGlobalData::GetInstance()->SetMuted(m_bMute);
}

void CCGameSettings::OnVoiceToggled(CCObject* sender) {
    m_bVoice = static_cast<uint8_t>(SwitchState(sender));
    CGlobalData::GetInstance()->SetVoiceOn(m_bVoice);
}

void CCGameSettings::OnVibrateToggled(CCObject* sender) {
    m_bVibrate = static_cast<uint8_t>(SwitchState(sender));
    CGlobalData::GetInstance()->SetVibrateOn(m_bVibrate);
}

void CCGameSettings::OnCloseClicked(CCObject* sender) {
    (void)sender;
    SaveAndClose();
}

void CCGameSettings::keyBackClicked() {
    HandleBackKey(this, [this] { SaveAndClose(); });
}

void CCGameSettings::SaveAndClose() {
    if (m_bClosing) return;  // a second way of closing in the same dispatch
    m_bClosing = true;
    if (CCUserDefault* store = CCUserDefault::sharedUserDefault()) {
        store->setBoolForKey(kWrittenKey, true);
        store->setFloatForKey(kBrightKey, m_fBrightness);
        store->setFloatForKey(kSoundKey, m_fSound);
        store->setBoolForKey(kMuteKey, m_bMute != 0);
        // The key names differ from the members: "notice" holds the spoken card calls and
        // "bgSound" the music volume. Changing a key string would leave values saved earlier
        // unread.
        store->setBoolForKey(kNoticeKey, m_bVoice != 0);
        store->setBoolForKey(kShakeKey, m_bVibrate != 0);
        store->setFloatForKey(kBgSoundKey, m_fMusic);
        store->flush();
    }
    retain();  // the parent may let go of the dialog when told
    // The parent has to be looked up before the removal below, which clears it. If the parent
    // already detaches the dialog in OnChildClosed, the later removeFromParentAndCleanup finds no
    // parent and does nothing.
    if (CCMainLayer* parent = dynamic_cast<CCMainLayer*>(getParent())) parent->OnChildClosed(static_cast<int>(m_uID));
    FireCallback(0);
    removeFromParentAndCleanup(true);
    // Balances the retain above and may delete the dialog, so nothing that touches a member can
    // follow.
    release();
}
