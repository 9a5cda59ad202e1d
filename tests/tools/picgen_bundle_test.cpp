// The placeholders the build generated from resources/pictures.txt, read back from the bundle.
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tools/picgen/Manifest.h"

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    uint32_t at(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    }
};

bool readPng(const std::string& path, Image* out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->rgba.assign(PNG_IMAGE_SIZE(image), 0);
    return png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr) != 0;
}

class PicgenBundle : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(picgen::readManifest(std::string(ZORVAN_SOURCE_DIR) + "/resources/pictures.txt", &pictures, &error))
            << error;
    }
    Image load(const picgen::Picture& p) {
        Image image;
        EXPECT_TRUE(readPng(std::string(ZORVAN_TEST_BUNDLE) + "/" + p.name, &image)) << p.name;
        EXPECT_EQ(p.width, image.width) << p.name;
        EXPECT_EQ(p.height, image.height) << p.name;
        return image;
    }
    std::vector<picgen::Picture> pictures;
};

// The pieces ui/sprites puts together from a prefix: a 9-slice frame's "<prefix>0.png" to "8.png"
// and a 3-slice bar's "<prefix>0.png" to "2.png". A piece appended without the flag shows as a box.
TEST_F(PicgenBundle, EveryPieceOfASlicedFrameIsMarkedASlice) {
    const std::regex piece("bg9grid_[0-9]+_[0-8]\\.png|bg3grid_[a-z]+_[0-2]\\.png");
    int pieces = 0;
    for (const picgen::Picture& p : pictures) {
        if (!std::regex_match(p.name, piece)) continue;
        ++pieces;
        EXPECT_EQ(picgen::Look::Slice, p.look) << p.name << " (line " << p.line << ") needs \"slice\"";
    }
    EXPECT_GT(pieces, 9);
}

TEST_F(PicgenBundle, ASliceIsOnePlainFillOfItsColour) {
    int checked = 0;
    for (const picgen::Picture& p : pictures) {
        if (p.look != picgen::Look::Slice || !p.sheet.empty()) continue;
        const Image image = load(p);
        if (image.rgba.empty()) continue;
        ++checked;
        std::set<uint32_t> colours;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) colours.insert(image.at(x, y));
        ASSERT_EQ(1u, colours.size()) << p.name << " has an outline or a label";
        EXPECT_EQ(p.rgba, *colours.begin()) << p.name;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(PicgenBundle, AWholePictureKeepsItsOutlineAndName) {
    int checked = 0;
    for (const picgen::Picture& p : pictures) {
        // A black fill has a black outline, and a long name may not fit a small picture.
        if (p.look != picgen::Look::Whole || !p.sheet.empty() || (p.rgba >> 8) == 0 || p.width < 100 ||
            p.height < 40)
            continue;
        const Image image = load(p);
        if (image.rgba.empty()) continue;
        ++checked;
        EXPECT_NE(p.rgba, image.at(0, 0)) << p.name << " lost its outline";
        std::set<uint32_t> inside;
        for (int y = 2; y < image.height - 2; ++y)
            for (int x = 2; x < image.width - 2; ++x) inside.insert(image.at(x, y));
        EXPECT_GT(inside.size(), 2u) << p.name << " lost its name";
    }
    EXPECT_GT(checked, 0);
}

// The label atlases cut the map into cells of width / characters: each cell holds a glyph of its
// own on a clear ground, so a number reads as digits in a snapshot.
TEST_F(PicgenBundle, EachCellOfACharacterMapIsItsOwnGlyph) {
    int checked = 0;
    for (const picgen::Picture& p : pictures) {
        if (p.look != picgen::Look::CharMap || !p.sheet.empty()) continue;
        const Image image = load(p);
        if (image.rgba.empty()) continue;
        ++checked;
        const int cells = static_cast<int>(p.charMap.size());
        const int cellW = image.width / cells;
        std::set<std::vector<uint32_t>> seen;
        for (int c = 0; c < cells; ++c) {
            std::vector<uint32_t> cell;
            int clear = 0, inked = 0;
            for (int y = 0; y < image.height; ++y) {
                for (int x = c * cellW; x < (c + 1) * cellW; ++x) {
                    const uint32_t px = image.at(x, y);
                    cell.push_back(px);
                    clear += (px & 0xFF) == 0;
                    inked += (px & 0xFF) >= 0xC0;
                }
            }
            EXPECT_GT(clear, cellW * image.height / 3) << p.name << " cell '" << p.charMap[c] << "'";
            EXPECT_GT(inked, 3) << p.name << " cell '" << p.charMap[c] << "' is empty";
            EXPECT_TRUE(seen.insert(cell).second) << p.name << " cell '" << p.charMap[c] << "' repeats another";
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
