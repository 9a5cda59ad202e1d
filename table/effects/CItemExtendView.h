#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

// The panel of a player's beauty items. Still without pictures: it is never made yet.
class CItemExtendView : public cocos2d::CCLayer {
public:
    // Null when there is nothing to show.
    static CItemExtendView* create(const int32_t* itemIds, int count);
};
