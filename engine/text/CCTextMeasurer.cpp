/*
 * Measures and wraps UTF-8 text with FreeType advances. A public call takes the mutex, maps the
 * font name to a file, gets the cached Face for it and for the fallback, and sums per-character
 * advances; wrap() uses those same advances to choose its breaks. Faces and glyph lookups are
 * cached for the life of the measurer. The private helpers don't lock, and the mutex isn't
 * recursive, so a locking method must not call another one.
 */
#include "engine/text/CCTextMeasurer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "engine/base/CCLog.h"
#include "engine/text/CCUtf8.h"

NS_CC_BEGIN

const char* CCTextMeasurer::kRegularFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const char* CCTextMeasurer::kBoldFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
const char* CCTextMeasurer::kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// An opened font file and the lookups made with it as the main font. Its glyph map may point to
// the fallback's Face, so cached entries rely on the same fallback being passed each time.
struct CCTextMeasurer::Face {
    std::string file;
    FT_Face face = nullptr;  // null when the file could not be opened
    std::map<uint32_t, Glyph> glyphs;
};

namespace {

// wrap() may break on either side of these characters. The ranges also take in Hangul syllables
// and the fullwidth forms.
bool isCJK(uint32_t c) {
    return (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// U+3000, the ideographic space, lies in isCJK's ranges too; wrap() asks isSpace first, so it is
// treated as a space.
bool isSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

} // namespace

CCTextMeasurer* CCTextMeasurer::sharedMeasurer() {
    static CCTextMeasurer s_measurer;
    return &s_measurer;
}

CCTextMeasurer::CCTextMeasurer() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        CCLog("FreeType can't start; text measures as empty");
        lib = nullptr;
    }
    // When the library is null no face opens: widths come out as 0 and lineHeight() falls back to
    // the font size.
    m_library = lib;
}

CCTextMeasurer::~CCTextMeasurer() {
    // Faces go before the library, because FT_Done_FreeType destroys the faces still open in it
    // and a later FT_Done_Face would touch freed memory.
    for (auto& kv : m_faces) {
        if (kv.second->face) FT_Done_Face(kv.second->face);
    }
    m_faces.clear();
    if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

std::string CCTextMeasurer::fontFileFor(const char* fontName) {
    std::string name = fontName ? fontName : "";
    if (name == "Arial-BoldMT") return kBoldFont;
    return kRegularFont;
}

// Never returns null; callers test the inner face instead. A file that fails to open is cached as
// well, so it is logged once and not tried again. The unique_ptr keeps each Face at a fixed
// address, which the pointers in cached glyphs depend on.
CCTextMeasurer::Face* CCTextMeasurer::face(const std::string& file) {
    auto it = m_faces.find(file);
    if (it != m_faces.end()) return it->second.get();
    std::unique_ptr<Face> f(new Face());
    f->file = file;
    if (!m_library || FT_New_Face(static_cast<FT_Library>(m_library), file.c_str(), 0, &f->face) != 0) {
        CCLog("can't open the font %s", file.c_str());
        f->face = nullptr;
    }
    Face* raw = f.get();
    m_faces[file] = std::move(f);
    return raw;
}

// Tries the main font, then the fallback, then the main font's box for missing glyphs. With no
// usable font the result has a null face. Whatever is found is stored under the main font, even
// when the fallback supplied it.
CCTextMeasurer::Glyph CCTextMeasurer::glyph(uint32_t code, Face* main, Face* fallback) {
    auto it = main->glyphs.find(code);
    if (it != main->glyphs.end()) return it->second;

    Glyph g{nullptr, 0};
    Face* from = nullptr;
    FT_UInt index = 0;
    if (main->face) index = FT_Get_Char_Index(main->face, code);
    if (index != 0) {
        from = main;
    } else if (fallback->face && (index = FT_Get_Char_Index(fallback->face, code)) != 0) {
        from = fallback;
    } else if (main->face) {
        from = main;  // the missing-glyph box, index 0
    }
    if (from) {
        FT_Fixed adv = 0;
        // FT_LOAD_NO_SCALE gives font units, so one cached entry serves every font size.
        if (FT_Get_Advance(from->face, index, FT_LOAD_NO_SCALE, &adv) == 0) g = Glyph{from, static_cast<long>(adv)};
        else g = Glyph{from, 0};
    }
    main->glyphs[code] = g;
    return g;
}

float CCTextMeasurer::advance(uint32_t code, Face* main, Face* fallback, float fontSize) {
    if (code == '\n' || code == '\r') return 0.0f;
    if (code == '\t') code = ' ';
    Glyph g = glyph(code, main, fallback);
    if (!g.face || !g.face->face || g.face->face->units_per_EM == 0) return 0.0f;
    // The em size must be that of the face that supplied the glyph, since the fallback's may
    // differ. An advance of 1024 in a 2048-unit em at size 20 gives 10.
    return static_cast<float>(g.advance) * fontSize / static_cast<float>(g.face->face->units_per_EM);
}

// A plain sum of advances with no kerning; spaces at the ends count.
float CCTextMeasurer::lineWidth(const std::string& utf8, const char* fontName, float fontSize) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Face* main = face(fontFileFor(fontName));
    Face* fallback = face(kFallbackFont);
    float width = 0.0f;
    for (const CCUtf8Char& ch : CCUtf8Decode(utf8)) width += advance(ch.code, main, fallback, fontSize);
    return width;
}

// Comes from the named font alone, even for text that would draw from the fallback.
float CCTextMeasurer::lineHeight(const char* fontName, float fontSize) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Face* main = face(fontFileFor(fontName));
    if (!main->face || main->face->units_per_EM == 0) return fontSize;
    return static_cast<float>(main->face->height) * fontSize / static_cast<float>(main->face->units_per_EM);
}

std::string CCTextMeasurer::fontFileForChar(uint32_t code, const char* fontName) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Face* main = face(fontFileFor(fontName));
    Glyph g = glyph(code, main, face(kFallbackFont));
    return g.face ? g.face->file : std::string();
}

// Fills lines greedily, paragraph by paragraph. Widths come from decoded characters, but lines are
// cut from the original bytes by offset, so no character is split. Empty text gives one empty
// line.
std::vector<std::string> CCTextMeasurer::wrap(const std::string& utf8, const char* fontName, float fontSize,
                                              float maxWidth) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Face* main = face(fontFileFor(fontName));
    Face* fallback = face(kFallbackFont);
    const std::vector<CCUtf8Char> chars = CCUtf8Decode(utf8);
    const bool unlimited = maxWidth <= 0.0f;
    std::vector<std::string> lines;

    size_t i = 0;
    while (true) {
        // One paragraph: chars [i, end).
        size_t end = i;
        while (end < chars.size() && chars[end].code != '\n') ++end;

        size_t lineStart = i < chars.size() ? chars[i].offset : utf8.size();
        size_t inkEnd = lineStart;  // byte after the line's last non-space character
        float lineW = 0.0f;         // spaces included
        bool hasInk = false;
        // Cuts the line at its last ink, which drops trailing spaces. It doesn't move lineStart,
        // so startAt must follow before more text is placed.
        auto emit = [&]() {
            lines.push_back(utf8.substr(lineStart, hasInk ? inkEnd - lineStart : 0));
            lineW = 0.0f;
            hasInk = false;
        };
        auto startAt = [&](size_t k) { lineStart = inkEnd = chars[k].offset; };
        bool wrapped = false;  // the line was started by a break, not by the paragraph

        size_t k = i;
        while (k < end) {
            // The next unit that is never split at a space: a run of spaces, one CJK character, or a
            // run of other characters.
            size_t j = k + 1;
            const bool space = isSpace(chars[k].code);
            if (space) {
                while (j < end && isSpace(chars[j].code)) ++j;
            } else if (!isCJK(chars[k].code)) {
                while (j < end && !isSpace(chars[j].code) && !isCJK(chars[j].code)) ++j;
            }
            float unitW = 0.0f;
            for (size_t m = k; m < j; ++m) unitW += advance(chars[m].code, main, fallback, fontSize);

            if (space) {
                if (hasInk || !wrapped) lineW += unitW;  // a break swallows the spaces at it
                else startAt(j < end ? j : k);
            } else if (unlimited || lineW + unitW <= maxWidth) {
                // lineW already includes the spaces before this unit. With a limit of 100, a word
                // of 40, a space of 10 and a word of 45 make 95 and fit; a second word of 60 makes
                // 110 and starts a new line.
                lineW += unitW;
                inkEnd = chars[j - 1].offset + chars[j - 1].length;
                hasInk = true;
            } else {
                // With no ink the line holds at most leading spaces. They are dropped by
                // restarting at this unit, and no empty line is emitted.
                if (hasInk) {
                    emit();
                    wrapped = true;
                }
                startAt(k);
                lineW = 0.0f;
                if (unitW <= maxWidth) {
                    lineW = unitW;
                    inkEnd = chars[j - 1].offset + chars[j - 1].length;
                    hasInk = true;
                } else {
                    // Wider than a whole line: split between characters, at least one per line.
                    for (size_t m = k; m < j; ++m) {
                        float w = advance(chars[m].code, main, fallback, fontSize);
                        // The hasInk test lets the first character in even if it is too wide, so
                        // each pass advances. Five characters of 40 in a limit of 100 split 2, 2,
                        // 1, and the last piece stays open for the units that follow.
                        if (hasInk && lineW + w > maxWidth) {
                            emit();
                            startAt(m);
                        }
                        lineW += w;
                        inkEnd = chars[m].offset + chars[m].length;
                        hasInk = true;
                    }
                }
            }
            k = j;
        }
        emit();
        if (end >= chars.size()) break;
        i = end + 1;  // past the newline; a text ending in one ends in an empty line
    }
    return lines;
}

NS_CC_END
