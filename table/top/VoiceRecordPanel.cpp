#include "table/top/VoiceRecordPanel.h"

#include <cstdio>

USING_NS_CC;

namespace voicepanel {
namespace {

constexpr int kBars = 7;
constexpr float kBarStep = 0.2f;

// Bar 0 is the top one. Each of the lower six is hidden for (6 - b) steps and shown for (b + 1)
// of a 1.4 s cycle, so the bars light up from the bottom; the top bar blinks on its own.
CCAction* BarCycle(int bar) {
    if (bar < kBars - 1) {
        return CCRepeatForever::create(CCSequence::create(CCHide::create(),
                                                          CCDelayTime::create((kBars - 1 - bar) * kBarStep),
                                                          CCShow::create(),
                                                          CCDelayTime::create((bar + 1) * kBarStep), nullptr));
    }
    return CCRepeatForever::create(
        CCSequence::create(CCShow::create(), CCDelayTime::create(kBarStep), CCHide::create(), nullptr));
}

} // namespace

CCSprite* Create(int32_t itemsLeft, CCLabelTTF** secondsLabel) {
    if (secondsLabel) *secondsLabel = nullptr;
    CCSprite* panel = CCSprite::create("QuickChat_FLAG_START.png");
    if (!panel) return nullptr;
    const CCSize size = panel->getContentSize();
    const float w = size.width, h = size.height;
    for (int b = 0; b < kBars; ++b) {
        CCSprite* bar = CCSprite::create("QuickChat_speaking.png");
        if (!bar) continue;
        bar->setAnchorPoint(ccp(0, 0.5f));
        bar->setPosition(ccp(w / 2 + 10, h / 2 + 23 - 15 * b));
        bar->runAction(BarCycle(b));
        panel->addChild(bar);
    }
    CCLabelTTF* seconds = CCLabelTTF::create("0秒", "Arial", 26);
    seconds->setPosition(ccp(w / 2, h / 2 + 171.5f));
    panel->addChild(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%d个", itemsLeft);
    CCLabelTTF* count = CCLabelTTF::create(text, "Arial", 26);
    count->setPosition(ccp(w / 2, h / 2 - 171.5f));
    panel->addChild(count);
    if (secondsLabel) *secondsLabel = seconds;
    return panel;
}

void ShowSeconds(CCLabelTTF* label, float seconds) {
    if (!label) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d秒", static_cast<int>(seconds));
    label->setString(text);
}

} // namespace voicepanel
