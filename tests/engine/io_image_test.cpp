/*
 * Saves and loads PNG files through CCImage and checks the decoded bytes, which are expected as
 * four per pixel whatever colour type the file has. Images saved by CCImage itself cover the round
 * trip, while files written directly with libpng bring in grey and palette types. The last test
 * feeds in damaged data and checks that a refused load leaves the image empty, even one that held
 * a picture before.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <png.h>

#include "engine/image/CCImage.h"
#include "tests/support/EngineFiles.h"

USING_NS_CC;

namespace {

std::vector<unsigned char> pattern(int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    // The cast wraps modulo 256, and as 7 is odd the values repeat only after 256 bytes. The first
    // pixel is 3, 10, 17, 24, so swapped channels or shifted rows show up, and alpha varies too.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i * 7 + 3);
    return px;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out << data;
}

// Writes a PNG of another colour type with libpng directly.
void writePng(const std::string& path, png_uint_32 format, int w, int h, const void* pixels,
              const void* colormap = nullptr, int colors = 0) {
    png_image image;
    // libpng's simplified API needs the structure zeroed and its version set before use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = format;
    image.colormap_entries = colors;
    // The row stride of 0 lets libpng derive it from the width. A failed ASSERT leaves only this
    // helper; the calling test carries on.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, colormap)) << image.message;
}

} // namespace

TEST(IoImage, RgbaRoundTrip) {
    testsupport::EngineFiles files;
    std::vector<unsigned char> px = pattern(5, 3);
    CCImage img;
    ASSERT_TRUE(img.initWithImageData(px.data(), static_cast<int>(px.size()), CCImage::kFmtRawData, 5, 3));
    std::string path = files.writableFile("a.png");
    ASSERT_TRUE(img.saveToFile(path.c_str()));

    CCImage back;
    ASSERT_TRUE(back.initWithImageFile(path.c_str()));
    EXPECT_EQ(5, back.getWidth());
    EXPECT_EQ(3, back.getHeight());
    EXPECT_TRUE(back.hasAlpha());
    ASSERT_EQ(static_cast<int>(px.size()), back.getDataLen());
    // Equality byte for byte also means that colours are not multiplied by their alpha on the way.
    EXPECT_EQ(0, std::memcmp(px.data(), back.getData(), px.size()));

    // Saved without alpha: colours kept, alpha opaque.
    ASSERT_TRUE(img.saveToFile(path.c_str(), true));
    ASSERT_TRUE(back.initWithImageFile(path.c_str()));
    EXPECT_FALSE(back.hasAlpha());
    for (size_t i = 0; i < px.size(); i += 4) {
        EXPECT_EQ(0, std::memcmp(&px[i], back.getData() + i, 3));
        // The file has no alpha channel, but the decoded data still has a fourth byte, filled with
        // 255.
        EXPECT_EQ(255, back.getData()[i + 3]);
    }
}

TEST(IoImage, OtherColourTypesBecomeRgba) {
    testsupport::EngineFiles files;
    const unsigned char gray[] = {0, 128, 255, 64};
    writePng(files.writableFile("g.png"), PNG_FORMAT_GRAY, 2, 2, gray);
    CCImage img;
    ASSERT_TRUE(img.initWithImageFile(files.writableFile("g.png").c_str()));
    ASSERT_EQ(16, img.getDataLen());
    // Byte 4 is the red of the second pixel, whose grey value is 128; byte 6 is its blue and byte
    // 7 the alpha that was filled in.
    EXPECT_EQ(128, img.getData()[4]);
    EXPECT_EQ(128, img.getData()[6]);
    EXPECT_EQ(255, img.getData()[7]);

    const unsigned char ga[] = {10, 20, 30, 40};
    writePng(files.writableFile("ga.png"), PNG_FORMAT_GA, 2, 1, ga);
    ASSERT_TRUE(img.initWithImageFile(files.writableFile("ga.png").c_str()));
    EXPECT_TRUE(img.hasAlpha());
    // The input holds grey and alpha pairs, so the second pixel is grey 30 with alpha 40.
    EXPECT_EQ(40, img.getData()[7]);

    // A palette with transparency.
    const unsigned char map[] = {255, 0, 0, 255, 0, 0, 255, 0};
    // Index 0 is opaque red and index 1 is fully transparent blue. The second pixel therefore
    // keeps blue 255 at d[6] while its alpha at d[7] is 0.
    const unsigned char idx[] = {0, 1, 1, 0};
    writePng(files.writableFile("p.png"), PNG_FORMAT_RGBA_COLORMAP, 2, 2, idx, map, 2);
    ASSERT_TRUE(img.initWithImageFile(files.writableFile("p.png").c_str()));
    const unsigned char* d = img.getData();
    EXPECT_EQ(255, d[0]);
    EXPECT_EQ(255, d[3]);
    EXPECT_EQ(255, d[6]);
    EXPECT_EQ(0, d[7]);
}

TEST(IoImage, TruncatedOrCorruptPngIsRefused) {
    testsupport::EngineFiles files;
    std::vector<unsigned char> px = pattern(40, 40);
    CCImage img;
    ASSERT_TRUE(img.initWithImageData(px.data(), static_cast<int>(px.size()), CCImage::kFmtRawData, 40, 40));
    ASSERT_TRUE(img.saveToFile(files.writableFile("full.png").c_str()));
    std::string full = readAll(files.writableFile("full.png"));
    ASSERT_GT(full.size(), 100u);

    std::string corrupt = full;
    corrupt[full.size() / 2] ^= 0x55;  // inside the pixel data: the checksum fails
    // 8 bytes are just the PNG signature and 30 end inside the header chunk. The closing IEND
    // chunk takes 12 bytes, so dropping 13 also cuts the checksum of the chunk before it.
    const std::string cases[] = {full.substr(0, 8), full.substr(0, 30), full.substr(0, full.size() / 2),
                                 full.substr(0, full.size() - 13), corrupt, "not a png at all"};
    for (const std::string& data : cases) {
        writeAll(files.writableFile("bad.png"), data);
        CCImage bad;
        EXPECT_FALSE(bad.initWithImageFile(files.writableFile("bad.png").c_str())) << data.size();
        EXPECT_EQ(nullptr, bad.getData());
        EXPECT_EQ(0, bad.getWidth());
        // The same bytes must be refused from memory too, without a format or size given.
        EXPECT_FALSE(bad.initWithImageData(data.data(), static_cast<int>(data.size())));
    }
    EXPECT_FALSE(img.initWithImageFile(files.writableFile("none.png").c_str()));
    // img held the 40 by 40 picture until now; the failed load has emptied it.
    EXPECT_EQ(0, img.getDataLen());
    EXPECT_FALSE(img.saveToFile(files.writableFile("x.png").c_str()));  // nothing to save
    // 40 * 40 * 4 = 6400 bytes would be needed, and only 10 are announced.
    EXPECT_FALSE(img.initWithImageData(px.data(), 10, CCImage::kFmtRawData, 40, 40));  // too short
}
