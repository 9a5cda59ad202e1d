#pragma once
#include "engine/cocos2d.h"

namespace shoppic {

// The picture as a frame of a loaded sheet when there is one, else as a file of its own; null
// when neither exists.
cocos2d::CCSprite* Sprite(const char* name);

} // namespace shoppic
