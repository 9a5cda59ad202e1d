#include "core/util/TextMeasurer.h"

#include "text/CCTextMeasurer.h"

namespace {

TextWidthFunc& Installed() {
    static TextWidthFunc func;
    return func;
}

// The engine's FreeType measurer, which the labels draw with.
float DefaultWidth(const std::string& text, const std::string& font, float size) {
    return cocos2d::CCTextMeasurer::sharedMeasurer()->lineWidth(text, font.c_str(), size);
}

} // namespace

void SetTextWidthFunc(TextWidthFunc func) { Installed() = std::move(func); }

float MeasureTextWidth(const std::string& text, const std::string& font, float size) {
    const TextWidthFunc& func = Installed();
    return func ? func(text, font, size) : DefaultWidth(text, font, size);
}
