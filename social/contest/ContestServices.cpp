/*
 * Keeps the hooks through which the contest's pages reach the recorder, the recharge prompt and
 * the hall, along with a count of open voice pages that governs the effect volume. The hooks are
 * replaceable function objects tested before each call, so an unset one is skipped.
 */
#include "social/contest/ContestServices.h"

#include "core/CGlobalData.h"
#include "social/voice/CAudioRecorderImpl.h"
#include "ui/overlay/CTopTip.h"

namespace contest {
namespace {
IAudioRecorder* g_recorder = nullptr;
// A static inside a function is constructed on first use, so a setter may run during another
// file's static initialisation.
RechargeTipFactory& TipFactory() {
    static RechargeTipFactory factory;
    return factory;
}
std::function<void(int32_t)>& Recharge() {
    static std::function<void(int32_t)> recharge;
    return recharge;
}
int g_openPages = 0;
std::function<void(cocos2d::CCNode*)>& Preparer() {
    static std::function<void(cocos2d::CCNode*)> preparer;
    return preparer;
}
float g_savedVolume = 0;
} // namespace

IAudioRecorder* Recorder() { return g_recorder ? g_recorder : CAudioRecorderImpl::GetInstance(); }
void SetRecorder(IAudioRecorder* recorder) { g_recorder = recorder; }

void SetRechargeTipFactory(RechargeTipFactory factory) { TipFactory() = std::move(factory); }
cocos2d::CCNode* MakeRechargeTip(const std::string& text, std::function<void(int32_t value)> onRecharge) {
    // Calling an empty std::function is an error, hence the test; the caller gets null instead of
    // a prompt.
    return TipFactory() ? TipFactory()(text, std::move(onRecharge)) : nullptr;
}

void SetQuickRecharge(std::function<void(int32_t need)> recharge) { Recharge() = std::move(recharge); }
void QuickRecharge(int32_t need) {
    if (Recharge()) Recharge()(need);
}
// Integer division drops the remainder: 50000 asks for 5, and 9999 asks for 0.
void RechargeFromPrompt(int32_t value) { QuickRecharge(value / 10000); }

void VoicePageOpened() {
    CGlobalData* global = CGlobalData::GetInstance();
    // Only the step from 0 to 1 saves the volume. Saving on a second open would store the 1.0 set
    // here and lose the user's setting.
    if (g_openPages++ == 0) {
        g_savedVolume = global->GetEffectVolume();
        global->SetEffectVolume(1.0f);
    }
}

void VoicePageClosed() {
    // A surplus close is ignored, so the count can't go negative and upset the next open.
    if (g_openPages <= 0) return;
    if (--g_openPages == 0 && CGlobalData::HasInstance()) CGlobalData::GetInstance()->SetEffectVolume(g_savedVolume);
}

int OpenVoicePages() { return g_openPages; }

void SetHostPreparer(std::function<void(cocos2d::CCNode* parent)> preparer) { Preparer() = std::move(preparer); }
void PrepareHost(cocos2d::CCNode* parent) {
    if (Preparer() && parent) Preparer()(parent);
}

long NowSeconds() {
    cocos2d::cc_timeval now{0, 0};
    cocos2d::CCTime::gettimeofdayCocos2d(&now, nullptr);
    return now.tv_sec;
}

void Toast(cocos2d::CCNode* parent, const char* utf8Text) {
    if (parent) CTopTip::Show(utf8Text, parent, cocos2d::ccc3(255, 215, 0), "public_toptip.png");
}

} // namespace contest
