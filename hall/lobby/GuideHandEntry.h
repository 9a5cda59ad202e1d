#pragma once
#include <string>

#include "engine/cocos2d.h"

// One queued guide hint: a bubble with a text at one point and the pointing hand at another, both
// in screen points (the hall's hints lie on half points, so they are kept as points).
struct GuideHandEntry {
    cocos2d::CCPoint bubble;
    std::string text;
    cocos2d::CCPoint hand;
};
