#pragma once
#include <string>
#include <vector>

#include "ui/chat/IQuickChat.h"

namespace testsupport {

// A quick-chat panel that is only a layer: it records the recording calls, in order.
class NullQuickChat : public IQuickChat {
public:
    static NullQuickChat* create() {
        return cocos2d::CreateAutoreleased(new NullQuickChat(), [](NullQuickChat* f) { return f->init(); });
    }
    void PlayNextVoiceOf(uint32_t) override {}
    void GetUnplayedVoiceLengths(uint32_t, std::vector<int32_t>&) override {}
    void SetCallback(int, cocos2d::CCObject*, cocos2d::SEL_CallFuncND) override {}
    int AddVoiceNote(uint32_t, int32_t, int32_t, const std::string&, uint16_t) override { return 1; }
    int OnVoicePiece(const uint8_t*, uint16_t) override { return 0; }
    void StartRecording() override { calls.push_back("start"); }
    void ResetRecordButton() override {}
    void StopRecordingAndSend() override { calls.push_back("stop"); }
    int IsRecording() override { return 0; }
    void SetLimitStopCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc handler) override {
        limitTarget = target;
        limitHandler = handler;
    }
    void PlayOrRequestVoice(uint32_t, int32_t) override {}

    // As the panel does when it stops a recording at its limit.
    void StopAtLimit() {
        calls.push_back("stop");
        if (limitTarget && limitHandler) (limitTarget->*limitHandler)();
    }

    std::vector<std::string> calls;
    cocos2d::CCObject* limitTarget = nullptr;
    cocos2d::SEL_CallFunc limitHandler = nullptr;
};

} // namespace testsupport
