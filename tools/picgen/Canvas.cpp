/*
 * Paints labelled placeholder pictures and strips of characters into an RGBA buffer in memory,
 * then writes it as a PNG. Rows run from the top down. Plain fills overwrite pixels, blend mixes
 * colour but keeps the alpha beneath, and over also builds up alpha, which suits glyphs on a
 * cleared ground. Text goes through one shared FreeType face whose pixel size is lasting state, so
 * a size must be set before anything is measured or drawn.
 */
#include "tools/picgen/Canvas.h"

#include <algorithm>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

namespace picgen {

namespace {

// One FreeType face for the whole run; the label is optional, so a missing font only drops it.
FT_Face labelFace(const std::string& fontFile) {
    // The first call decides: its font file is used for the rest of the run, later names are
    // ignored, and a failed load isn't tried again.
    static FT_Library lib = nullptr;
    static FT_Face face = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (FT_Init_FreeType(&lib) == 0 && FT_New_Face(lib, fontFile.c_str(), 0, &face) != 0) face = nullptr;
    }
    return face;
}

// Width of the label at the face's current size, in pixels.
int labelWidth(FT_Face face, const std::string& text) {
    long w = 0;
    for (unsigned char c : text) {
        // Advances are in 1/64 pixel and are summed before the shift. Each byte from 0x80 up
        // counts as one '?', so a two-byte UTF-8 character takes two.
        if (FT_Load_Char(face, c < 0x80 ? c : '?', FT_LOAD_DEFAULT) == 0) w += face->glyph->advance.x;
    }
    return static_cast<int>(w >> 6);
}

// Calls put(x, y, coverage) for every covered pixel of the text drawn with its pen at (penX, baseline).
template <typename Put>
void forEachGlyphPixel(FT_Face face, const std::string& text, int penX, int baseline, Put put) {
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c < 0x80 ? c : '?', FT_LOAD_RENDER) != 0) continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row) {
            for (unsigned col = 0; col < bm.width; ++col) {
                int px = penX + face->glyph->bitmap_left + static_cast<int>(col);
                // bitmap_top counts up from the baseline while y grows downwards, hence the
                // subtraction.
                int py = baseline - face->glyph->bitmap_top + static_cast<int>(row);
                // Rows lie pitch bytes apart, which can exceed the width. Pixels with coverage 0
                // are passed on too; blend and over return early on them.
                put(px, py, bm.buffer[row * bm.pitch + col]);
            }
        }
        penX += static_cast<int>(face->glyph->advance.x >> 6);
    }
}

// Height of a glyph's ink above the baseline at the face's current size, in pixels.
int inkTop(FT_Face face, unsigned char c) {
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) return 0;
    return static_cast<int>(face->glyph->metrics.horiBearingY >> 6);
}

} // namespace

// The cast makes the product a size_t, so a large canvas doesn't overflow int. The zeroed pixels
// are transparent black.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height * 4, 0) {}

void Canvas::fill(int x, int y, int w, int h, uint32_t rgba) {
    // Both loops are clipped to the canvas, so a rectangle partly or wholly outside it is allowed,
    // and an empty one draws nothing.
    for (int yy = std::max(0, y); yy < std::min(m_height, y + h); ++yy) {
        for (int xx = std::max(0, x); xx < std::min(m_width, x + w); ++xx) {
            unsigned char* p = &m_pixels[(static_cast<size_t>(yy) * m_width + xx) * 4];
            p[0] = rgba >> 24;
            p[1] = (rgba >> 16) & 0xFF;
            p[2] = (rgba >> 8) & 0xFF;
            p[3] = rgba & 0xFF;
        }
    }
}

void Canvas::blend(int x, int y, uint32_t rgb, unsigned coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage == 0) return;
    unsigned char* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    const unsigned src[3] = {rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF};
    // Colour 255 at coverage 128 over 100 gives (255 * 128 + 100 * 127) / 255 = 177. Alpha stays
    // as it was.
    for (int i = 0; i < 3; ++i) p[i] = static_cast<unsigned char>((src[i] * coverage + p[i] * (255 - coverage)) / 255);
}

void Canvas::drawPlaceholder(int x, int y, int w, int h, uint32_t rgba, const std::string& name,
                             const std::string& fontFile) {
    fill(x, y, w, h, rgba);
    const uint32_t alpha = rgba & 0xFF;
    uint32_t r = rgba >> 24, g = (rgba >> 16) & 0xFF, b = (rgba >> 8) & 0xFF;
    // The outline has a third of the fill's brightness and an alpha of at least 0xC0, so even a
    // nearly transparent picture shows its edge.
    uint32_t outline = ((r / 3) << 24) | ((g / 3) << 16) | ((b / 3) << 8) | std::max<uint32_t>(alpha, 0xC0);
    int t = (w >= 8 && h >= 8) ? 2 : 1;
    fill(x, y, w, t, outline);
    fill(x, y + h - t, w, t, outline);
    fill(x, y, t, h, outline);
    fill(x + w - t, y, t, h, outline);

    FT_Face face = labelFace(fontFile);
    if (!face || w < 12 || h < 8) return;
    // The label is the name without its extension, as large as fits inside the outline.
    std::string label = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
    if (label.size() > 4 && label.compare(label.size() - 4, 4, ".png") == 0) label.resize(label.size() - 4);
    int size = std::min(24, h - 2 * t - 2);
    int maxW = w - 2 * t - 4;
    for (; size >= 6; --size) {
        FT_Set_Pixel_Sizes(face, 0, size);
        if (labelWidth(face, label) <= maxW) break;
    }
    // Reached below 6 when no size fits the width, or when the height allows none from the start:
    // h = 11 gives 11 - 4 - 2 = 5.
    if (size < 6) return;
    const bool light = (r * 299 + g * 587 + b * 114) / 1000 < 128;
    const uint32_t ink = light ? 0xFFFFFF : 0x101010;
    int penX = x + (w - labelWidth(face, label)) / 2;
    int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    // FreeType gives the descender as a negative number below the baseline, so it is negated to
    // add up with the ascender.
    int descender = static_cast<int>(-face->size->metrics.descender >> 6);
    int baseline = y + (h - (ascender + descender)) / 2 + ascender;
    forEachGlyphPixel(face, label, penX, baseline, [&](int px, int py, unsigned coverage) {
        // Keep the label inside this picture (atlas neighbours are untouched).
        if (px < x + t || px >= x + w - t || py < y + t || py >= y + h - t) return;
        blend(px, py, ink, coverage);
    });
}

void Canvas::over(int x, int y, uint32_t rgb, unsigned opacity) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || opacity == 0) return;
    unsigned char* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    const unsigned src[3] = {rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF};
    // Over an opaque pixel, opacity 128 leaves below = 127 and alpha = 255. Over an empty one,
    // below is 0 and the source colour is stored unmixed. The early return for opacity 0 keeps
    // alpha from being a zero divisor.
    const unsigned below = p[3] * (255 - opacity) / 255;
    const unsigned alpha = opacity + below;
    for (int i = 0; i < 3; ++i) p[i] = static_cast<unsigned char>((src[i] * opacity + p[i] * below) / alpha);
    p[3] = static_cast<unsigned char>(alpha);
}

void Canvas::drawCharMap(int x, int y, int w, int h, uint32_t rgba, const std::string& chars,
                         const std::string& fontFile) {
    if (chars.empty()) return;
    // Cells have a whole width, so a remainder stays empty on the right: 100 pixels for 12
    // characters give cells of 8 and 4 spare columns.
    const int cellW = w / static_cast<int>(chars.size());
    // Clear first, because over() would otherwise mix the glyphs with what was there.
    fill(x, y, w, h, 0);
    FT_Face face = labelFace(fontFile);
    if (!face || cellW < 4 || h < 6) {
        for (size_t i = 0; i < chars.size(); ++i) fill(x + static_cast<int>(i) * cellW + 1, y + 1, cellW - 2, h - 2, rgba);
        return;
    }
    // One size for every cell, the largest at which each glyph fits its cell with a pixel to spare
    // for the shadow; the digits share a baseline with their tops level.
    int size = h;
    // If nothing fits, the face stays at 5, the last size tried, and the cell test while drawing
    // cuts off the excess.
    for (; size > 4; --size) {
        FT_Set_Pixel_Sizes(face, 0, size);
        bool fits = inkTop(face, '0') <= h - 3;
        for (size_t i = 0; fits && i < chars.size(); ++i) fits = labelWidth(face, chars.substr(i, 1)) <= cellW - 1;
        if (fits) break;
    }
    const int top = inkTop(face, '0');
    // One row is kept for the shadow: with h = 20 and top = 14, the ink starts 2 rows down and the
    // baseline is at y + 16.
    const int baseline = y + (h - 1 - top) / 2 + top;
    const uint32_t rgb = rgba >> 8, opacity = rgba & 0xFF;
    const uint32_t shadow = ((rgb >> 16 & 0xFF) / 4) << 16 | ((rgb >> 8 & 0xFF) / 4) << 8 | (rgb & 0xFF) / 4;
    for (size_t i = 0; i < chars.size(); ++i) {
        const std::string glyph = chars.substr(i, 1);
        const int cellX = x + static_cast<int>(i) * cellW;
        const int penX = cellX + (cellW - 1 - labelWidth(face, glyph)) / 2;
        // A dark shadow keeps the glyph readable on a ground of its own colour.
        for (int pass = 0; pass < 2; ++pass) {
            // The shadow goes first, one pixel right and down, so the glyph drawn second covers
            // it.
            const int d = pass == 0 ? 1 : 0;
            forEachGlyphPixel(face, glyph, penX + d, baseline + d, [&](int px, int py, unsigned coverage) {
                if (px < cellX || px >= cellX + cellW || py < y || py >= y + h) return;
                over(px, py, pass == 0 ? shadow : rgb, coverage * opacity / 255);
            });
        }
    }
}

bool Canvas::writePng(const std::string& path) const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    // The zeroed struct and its version are required by libpng's simplified API. A row stride of 0
    // means tightly packed rows, as the buffer has, and a zero result means the write failed.
    return png_image_write_to_file(&image, path.c_str(), 0, m_pixels.data(), 0, nullptr) != 0;
}

} // namespace picgen
