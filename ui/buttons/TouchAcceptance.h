#pragma once
#include "engine/cocos2d.h"

// The test by which a control decides for itself whether a touch is its own.

// Every ancestor from the parent up to the root is visible and, when honourChildTouchFlag, no
// CCMainLayer among them has its child-touch flag cleared.
bool AncestorsAllowTouch(cocos2d::CCNode* node, bool honourChildTouchFlag);

// The touch lies in the node's rectangle (0, 0, content width, content height), edges included.
bool IsTouchInside(cocos2d::CCNode* node, cocos2d::CCTouch* touch);
