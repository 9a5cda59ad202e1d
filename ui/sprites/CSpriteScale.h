#pragma once
#include "ui/sprites/CSprite.h"

// Kind 1: the image scaled to the described size, anchored at (0, 0).
class CSpriteScale : public CSprite {
public:
    cocos2d::CCNode* Build(const SpriteDesc& description) override;
};
