#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// Measures text as the labels draw it, with FreeType on the real fonts: "Arial" is Liberation Sans,
// "Arial-BoldMT" Liberation Sans Bold, any other name Liberation Sans; characters the font lacks
// come from WenQuanYi Micro Hei. Sizes are in points (one point is one pixel at scale 1). Widths
// are the unhinted advances, so they scale linearly with the size.
class CCTextMeasurer {
public:
    static CCTextMeasurer* sharedMeasurer();

    static const char* kRegularFont;
    static const char* kBoldFont;
    static const char* kFallbackFont;

    // The font file a font name stands for.
    static std::string fontFileFor(const char* fontName);

    // Width of one line of UTF-8 text (a newline is measured as nothing).
    float lineWidth(const std::string& utf8, const char* fontName, float fontSize);
    // Distance between two baselines.
    float lineHeight(const char* fontName, float fontSize);

    // Breaks the text into lines no wider than maxWidth: at each newline, between words of Latin
    // text (the spaces at a break are dropped) and between any two CJK characters. A word wider than
    // maxWidth is split between characters; a single character wider than maxWidth gets a line of
    // its own. maxWidth <= 0 breaks at the newlines only.
    std::vector<std::string> wrap(const std::string& utf8, const char* fontName, float fontSize, float maxWidth);

    // The font file that draws this character under this font name: the named font, the fallback,
    // or the named font's missing-glyph box when neither has it. Empty when no font could be opened.
    std::string fontFileForChar(uint32_t code, const char* fontName);

    ~CCTextMeasurer();

private:
    CCTextMeasurer();
    struct Face;
    struct Glyph {
        Face* face;
        long advance;  // font units of that face
    };

    Face* face(const std::string& file);
    Glyph glyph(uint32_t code, Face* main, Face* fallback);
    float advance(uint32_t code, Face* main, Face* fallback, float fontSize);

    std::mutex m_mutex;
    void* m_library = nullptr;  // FT_Library
    std::map<std::string, std::unique_ptr<Face>> m_faces;
};

NS_CC_END
