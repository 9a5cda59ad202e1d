#pragma once
#include "engine/cocos2d.h"

// Starts clipping to its own box: a transparent colour layer whose corners (0, 0) and
// (width, height), taken to world space, give the scissor rectangle, so moving or scaling it (or a
// parent) moves the window. Paired with a CCClipRangeOff sibling like CCClipRangeOn. A hidden
// marker does nothing.
class CCClipRangeOnEX : public cocos2d::CCLayerColor {
public:
    // It places itself by its anchor point, unlike other layers. Null on failure.
    static CCClipRangeOnEX* create(float width, float height);

    // The box in world points, as the scissor gets it.
    cocos2d::CCRect GetWorldClipRect();
    void visit() override;
};
