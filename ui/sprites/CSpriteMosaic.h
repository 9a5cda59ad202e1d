/*
 * A concrete CSprite whose Build has no node to offer.
 */
#pragma once
#include "ui/sprites/CSprite.h"

// Kind 0: builds nothing.
class CSpriteMosaic : public CSprite {
public:
    cocos2d::CCNode* Build(const SpriteDesc& description) override;
};
