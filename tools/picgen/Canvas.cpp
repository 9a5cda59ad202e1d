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
        if (FT_Load_Char(face, c < 0x80 ? c : '?', FT_LOAD_DEFAULT) == 0) w += face->glyph->advance.x;
    }
    return static_cast<int>(w >> 6);
}

} // namespace

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height * 4, 0) {}

void Canvas::fill(int x, int y, int w, int h, uint32_t rgba) {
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
    for (int i = 0; i < 3; ++i) p[i] = static_cast<unsigned char>((src[i] * coverage + p[i] * (255 - coverage)) / 255);
}

void Canvas::drawPlaceholder(int x, int y, int w, int h, uint32_t rgba, const std::string& name,
                             const std::string& fontFile) {
    fill(x, y, w, h, rgba);
    const uint32_t alpha = rgba & 0xFF;
    uint32_t r = rgba >> 24, g = (rgba >> 16) & 0xFF, b = (rgba >> 8) & 0xFF;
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
    if (size < 6) return;
    const bool light = (r * 299 + g * 587 + b * 114) / 1000 < 128;
    const uint32_t ink = light ? 0xFFFFFF : 0x101010;
    int penX = x + (w - labelWidth(face, label)) / 2;
    int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    int descender = static_cast<int>(-face->size->metrics.descender >> 6);
    int baseline = y + (h - (ascender + descender)) / 2 + ascender;
    for (unsigned char c : label) {
        if (FT_Load_Char(face, c < 0x80 ? c : '?', FT_LOAD_RENDER) != 0) continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row) {
            for (unsigned col = 0; col < bm.width; ++col) {
                int px = penX + face->glyph->bitmap_left + static_cast<int>(col);
                int py = baseline - face->glyph->bitmap_top + static_cast<int>(row);
                // Keep the label inside this picture (atlas neighbours are untouched).
                if (px < x + t || px >= x + w - t || py < y + t || py >= y + h - t) continue;
                blend(px, py, ink, bm.buffer[row * bm.pitch + col]);
            }
        }
        penX += static_cast<int>(face->glyph->advance.x >> 6);
    }
}

bool Canvas::writePng(const std::string& path) const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, m_pixels.data(), 0, nullptr) != 0;
}

} // namespace picgen
