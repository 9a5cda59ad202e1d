/*
 * Multiplies the requested font size by the height scale once, at creation: 40 at scale 1.5
 * renders at 60, and a later scale change does not alter it.
 */
#include "ui/labels/CCAdaptLabelTTF.h"

#include "core/util/LayoutScale.h"

USING_NS_CC;

CCAdaptLabelTTF* CCAdaptLabelTTF::create(const char* text, const char* fontName, float fontSize) {
    CCAdaptLabelTTF* label = new CCAdaptLabelTTF();
    const float size = fontSize * LayoutScale::Height();
    if (!label->initWithString(text, fontName, size, CCSizeZero, kCCTextAlignmentCenter,
                               kCCVerticalTextAlignmentTop)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}
