#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace picgen {

// An RGBA8 pixel buffer, rows top to bottom.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<unsigned char>& pixels() const { return m_pixels; }

    void fill(int x, int y, int w, int h, uint32_t rgba);
    // A placeholder: solid fill, a darker outline and the name centred in it.
    void drawPlaceholder(int x, int y, int w, int h, uint32_t rgba, const std::string& name,
                         const std::string& fontFile);

    // A label atlas's character map: the cells side by side, each the glyph of its character in
    // the colour over a clear ground (a plain block per cell when the font is missing).
    void drawCharMap(int x, int y, int w, int h, uint32_t rgba, const std::string& chars,
                     const std::string& fontFile);

    bool writePng(const std::string& path) const;

private:
    void blend(int x, int y, uint32_t rgb, unsigned coverage);
    // Source-over: a colour of the given opacity (0-255) over what the pixel holds, alpha included.
    void over(int x, int y, uint32_t rgb, unsigned opacity);

    int m_width;
    int m_height;
    std::vector<unsigned char> m_pixels;
};

} // namespace picgen
