#pragma once
#include "engine/cocos2d.h"

struct SpriteDesc;

// Builds the node a SpriteDesc describes; one builder per kind.
class CSprite {
public:
    virtual ~CSprite() {}
    // A new autoreleased node, or null.
    virtual cocos2d::CCNode* Build(const SpriteDesc& description) = 0;

    // Picks the builder by kind; null for a kind outside 0 to 3 or when the build fails.
    static cocos2d::CCNode* Create(const SpriteDesc& description);
};
