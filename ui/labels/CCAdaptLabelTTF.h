#pragma once
#include "engine/cocos2d.h"

// A TTF label whose font size follows the screen's height scale, so text keeps its size relative
// to the 768-point-high design. Centred horizontally, aligned to the top, no dimensions.
class CCAdaptLabelTTF : public cocos2d::CCLabelTTF {
public:
    // Renders at fontSize x the height scale. Null on failure.
    static CCAdaptLabelTTF* create(const char* text, const char* fontName, float fontSize);
};
