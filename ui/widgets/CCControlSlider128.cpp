/*
 * Builds the engine's slider from three picture files and registers it for touches at the screens'
 * priority instead of the engine's own.
 */
#include "ui/widgets/CCControlSlider128.h"

#include "engine/cocos2d.h"
#include "ui/TouchPriority.h"

USING_NS_CC;

CCControlSlider128* CCControlSlider128::create(const char* background, const char* progress, const char* thumb) {
    // Missing names are refused before any picture is loaded.
    if (!background || !progress || !thumb) return nullptr;
    CCSprite* track = CCSprite::create(background);
    CCSprite* bar = CCSprite::create(progress);
    CCSprite* knob = CCSprite::create(thumb);
    return CreateAutoreleased(new CCControlSlider128(), [&](CCControlSlider128* slider) {
        return slider->initWithSprites(track, bar, knob);
    });
}

void CCControlSlider128::registerWithTouchDispatcher() {
    // The final true swallows: a touch the slider claims goes to no later delegate.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, TouchPriority::kScreen, true);
}
