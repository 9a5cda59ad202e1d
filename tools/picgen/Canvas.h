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

    bool writePng(const std::string& path) const;

private:
    void blend(int x, int y, uint32_t rgb, unsigned coverage);

    int m_width;
    int m_height;
    std::vector<unsigned char> m_pixels;
};

} // namespace picgen
