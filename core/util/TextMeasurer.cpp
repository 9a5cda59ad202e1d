#include "core/util/TextMeasurer.h"

#include "engine/label/CCLabelTTF.h"

namespace {

TextWidthFunc& Installed() {
    static TextWidthFunc func;
    return func;
}

// One engine label, made on first use and kept for the life of the process: the text is measured
// exactly as a label showing it would be.
float DefaultWidth(const std::string& text, const std::string& font, float size) {
    static cocos2d::CCLabelTTF* label = [] {
        cocos2d::CCLabelTTF* l = new cocos2d::CCLabelTTF();
        l->initWithString("", "", 50);
        return l;
    }();
    label->setFontName(font.c_str());
    label->setFontSize(size);
    label->setString(text.c_str());
    return label->getContentSize().width;
}

} // namespace

void SetTextWidthFunc(TextWidthFunc func) { Installed() = std::move(func); }

float MeasureTextWidth(const std::string& text, const std::string& font, float size) {
    const TextWidthFunc& func = Installed();
    return func ? func(text, font, size) : DefaultWidth(text, font, size);
}
