#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

// One voice note of the quick-chat panel's list.
struct VoiceNoteEntry {
    cocos2d::CCNode* bubble = nullptr;  // retained while the entry is held
    uint8_t own = 0;                    // sent by the local player
    uint8_t played = 0;
    int32_t userId = 0;
    int32_t fileSn = 0;
    int32_t seconds = 0;  // whole seconds
};
