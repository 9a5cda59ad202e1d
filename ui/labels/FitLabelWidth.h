#pragma once
#include "engine/cocos2d.h"

// Fits a single-line label into a box `maxWidth` wide, in the label's parent units before the
// label's own scale (the units its position is given in, divided by that scale). A text that
// fits is left alone; a longer one is shrunk, keeping its place and anchor, down to `minScale`
// of its scale; past that the text is also cut, in whole UTF-8 characters, and ends with "…",
// so a reader sees the name goes on. Names in fixed columns keep their readable start.
void FitLabelWidth(cocos2d::CCLabelTTF* label, float maxWidth, float minScale);

// The label's drawn width in its box's units: content width x its scale relative to `baseScale`.
float FittedWidth(cocos2d::CCLabelTTF* label, float baseScale);
