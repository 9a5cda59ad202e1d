#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

// The result panel over the table at the end of a round. Still empty: the game layer only keeps
// and removes it, and hands it the mini game's result.
class CCOneGameEndView : public cocos2d::CCLayerColor {
public:
    static CCOneGameEndView* create();
    void OnMiniGameResult(const uint8_t* body, int length);
};
