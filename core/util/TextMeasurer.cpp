#include "core/util/TextMeasurer.h"

namespace {

TextWidthFunc& Installed() {
    static TextWidthFunc func;
    return func;
}

float DefaultWidth(const std::string&, const std::string&, float) { return 0.0f; }

} // namespace

void SetTextWidthFunc(TextWidthFunc func) { Installed() = std::move(func); }

float MeasureTextWidth(const std::string& text, const std::string& font, float size) {
    const TextWidthFunc& func = Installed();
    return func ? func(text, font, size) : DefaultWidth(text, font, size);
}
