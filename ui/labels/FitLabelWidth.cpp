/*
 * Fits a label by scaling it first and cuts its text only when the smallest allowed scale is not
 * enough.
 */
#include "ui/labels/FitLabelWidth.h"

#include <string>

USING_NS_CC;

namespace {

const char kEllipsis[] = "\xe2\x80\xa6";  // U+2026

// Drops the last whole UTF-8 character of the text.
void DropLastCharacter(std::string& text) {
    while (!text.empty()) {
        const unsigned char b = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((b & 0xC0) != 0x80) return;  // reached the character's first byte
    }
}

} // namespace

void FitLabelWidth(CCLabelTTF* label, float maxWidth, float minScale) {
    if (!label || maxWidth <= 0) return;
    const float width = label->getContentSize().width;
    if (width <= maxWidth) return;
    const float scale = label->getScale();
    const float shrink = maxWidth / width;
    if (shrink >= minScale) {
        label->setScale(scale * shrink);
        return;
    }
    label->setScale(scale * minScale);
    const float limit = maxWidth / minScale;  // in the label's own units
    std::string text = label->getString();
    while (!text.empty()) {
        DropLastCharacter(text);
        label->setString((text + kEllipsis).c_str());
        if (label->getContentSize().width <= limit) return;
    }
    // Reached when even the ellipsis alone is too wide.
    label->setString("");
}

float FittedWidth(CCLabelTTF* label, float baseScale) {
    if (!label || baseScale == 0) return 0;
    return label->getContentSize().width * label->getScale() / baseScale;
}
