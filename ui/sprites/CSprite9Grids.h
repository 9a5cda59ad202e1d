#pragma once
#include "ui/sprites/CSprite.h"

// Kind 2: a nine-piece frame of whole points, anchored at (0, 0). Corners too large for the size
// are halved until two of them fit each way.
class CSprite9Grids : public CSprite {
public:
    cocos2d::CCNode* Build(const SpriteDesc& description) override;
};
