#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

// The panel shown while a voice note is recorded: a microphone picture with seven level bars that
// fill from the bottom up, the seconds recorded above them and the voice items left below.
namespace voicepanel {

// Autoreleased, or null without its picture. The seconds label starts at "0秒"; `secondsLabel`
// receives it.
cocos2d::CCSprite* Create(int32_t itemsLeft, cocos2d::CCLabelTTF** secondsLabel);

// "%d秒" with the whole seconds.
void ShowSeconds(cocos2d::CCLabelTTF* label, float seconds);

} // namespace voicepanel
