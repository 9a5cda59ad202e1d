#pragma once
#include <string>

#include "engine/cocos2d.h"

// A TTF label that shows the longest beginning of a UTF-8 text, in whole characters, that fits a
// maximum width (names in fixed boxes). No ellipsis is added. Each trial is laid out to measure
// it, once per character, so it serves short texts.
class CCCheckWidthLabelTTF : public cocos2d::CCLabelTTF {
public:
    // The font size is taken as it stands. Null on failure.
    static CCCheckWidthLabelTTF* create(const char* text, const char* fontName, float fontSize, float maxWidth);

    CCCheckWidthLabelTTF();

    // An empty (or null) text leaves the label as it is. An incomplete character at the end is
    // dropped; a text whose first character is already too wide leaves the label empty.
    void SetFittedText(const char* text);

    float GetMaxWidth() const { return m_fMaxWidth; }

private:
    float m_fMaxWidth;
};
