#pragma once
#include <cstdint>
#include <functional>

#include "engine/cocos2d.h"

// What the mini games need of the commerce screens, which they may not include: the money prompt
// and the quick recharge. The program's start-up fills them; a seam that is not set does nothing.
struct MiniGameSeams {
    // The not-enough-money prompt: mode 1 exchange, 0 recharge; the display (UTF-8) text; the
    // actions of its exchange and recharge buttons (each gets the prompt's amount). A new
    // autoreleased node, or null.
    std::function<cocos2d::CCNode*(int mode, int32_t amount, const char* text, std::function<void(int32_t)> exchange,
                                   std::function<void(int32_t)> recharge)>
        makeChargeTip;
    // The quick recharge of a need in goods-price units.
    std::function<void(int32_t need)> quickRecharge;
};

MiniGameSeams& GetMiniGameSeams();
