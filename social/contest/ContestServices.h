#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/cocos2d.h"

class IAudioRecorder;

// What the contest's pages use of other folders and of the platform, set at start-up (or by
// tests). A seam that is not set does nothing. Main thread only.
namespace contest {

// The voice recorder the pages use: the one set, else the process's recorder service.
IAudioRecorder* Recorder();
void SetRecorder(IAudioRecorder* recorder);

// The recharge prompt in recharge mode with a display (UTF-8) text; its recharge button calls
// `onRecharge` with its value. Autoreleased, or null; the caller adds it.
using RechargeTipFactory =
    std::function<cocos2d::CCNode*(const std::string& text, std::function<void(int32_t value)> onRecharge)>;
void SetRechargeTipFactory(RechargeTipFactory factory);
cocos2d::CCNode* MakeRechargeTip(const std::string& text, std::function<void(int32_t value)> onRecharge);

// The channel's quick recharge for an amount in need.
void SetQuickRecharge(std::function<void(int32_t need)> recharge);
void QuickRecharge(int32_t need);

// The contest's recharge rule: the prompt's value is in ten-thousandths of the need.
void RechargeFromPrompt(int32_t value);

// Effect volume while contest voice pages are open: the first to open saves the volume and
// sets it to 1.0, the last to close restores it.
void VoicePageOpened();
void VoicePageClosed();
int OpenVoicePages();

// Readies the page's host before a full-screen contest page builds on it (the hall hides its main
// group, which it shows again when the page closes).
void SetHostPreparer(std::function<void(cocos2d::CCNode* parent)> preparer);
void PrepareHost(cocos2d::CCNode* parent);

// The current time in seconds since 1970 (the engine's clock).
long NowSeconds();

// The toast colour of the contest's texts, and the toast itself on a parent.
void Toast(cocos2d::CCNode* parent, const char* utf8Text);

} // namespace contest
