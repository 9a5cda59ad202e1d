#pragma once
#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "tests/support/TempDir.h"

namespace uitest {

// Pictures of chosen sizes written into a fresh folder, for layouts where each piece's size must
// be told apart. Paths are absolute, which the file utilities take as they are.
class Pictures {
public:
    // A w x h picture named name; returns its path.
    std::string add(const std::string& name, int w, int h) {
        std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4, 0xc0);
        cocos2d::CCImage image;
        image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), cocos2d::CCImage::kFmtRawData, w,
                                h, 8);
        std::string path = m_dir.file(name);
        image.saveToFile(path.c_str());
        return path;
    }
    std::string path(const std::string& name) const { return m_dir.file(name); }
    const std::string& folder() const { return m_dir.path(); }

private:
    testsupport::TempDir m_dir;
};

} // namespace uitest
