#pragma once
#include "ui/sprites/CSprite.h"

// Kind 3: two ears (the second mirrored) at the ends and the middle repeated between them.
class CSpriteEarButton : public CSprite {
public:
    cocos2d::CCNode* Build(const SpriteDesc& description) override;
};
