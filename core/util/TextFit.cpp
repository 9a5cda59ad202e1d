/*
 * Fits text by measuring ever longer prefixes, one whole UTF-8 character at a time, until the
 * width is exceeded. Both public functions take null as empty text and return a pointer into a
 * static string of their own.
 */
#include "core/util/TextFit.h"

#include <cstring>
#include <string>

#include "core/util/TextMeasurer.h"
#include "core/util/TextUtil.h"

namespace {

std::string FitPrefix(const std::string& text, const std::string& font, float size, float width) {
    std::string kept;
    size_t i = 0;
    while (i < text.size()) {
        size_t len = static_cast<size_t>(Utf8CharLength(static_cast<unsigned char>(text[i])));
        // A character cut off by the end of the text is not shown.
        if (i + len > text.size()) break;
        std::string candidate = kept + text.substr(i, len);
        // The whole candidate is measured again each time, not the new character alone, so the
        // width is that of the run as drawn.
        if (MeasureTextWidth(candidate, font, size) > width) break;
        kept.swap(candidate);
        i += len;
    }
    return kept;
}

} // namespace

const char* FitToWidth(const char* text, const char* font, float size, float width) {
    static std::string result;
    result = FitPrefix(text ? text : "", font ? font : "", size, width);
    return result.c_str();
}

const char* FitToTwoLines(const char* text, const char* font, float size, float width) {
    static std::string result;
    std::string whole = text ? text : "";
    std::string fontName = font ? font : "";
    std::string line1 = FitPrefix(whole, fontName, size, width);
    // Sizes are in bytes; equal sizes mean the first line took everything.
    if (line1.size() == whole.size()) {
        result = line1;
    } else {
        result = line1 + "\n" + FitPrefix(whole.substr(line1.size()), fontName, size, width);
    }
    return result.c_str();
}
