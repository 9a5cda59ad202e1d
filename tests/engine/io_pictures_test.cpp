/*
 * Checks the bundled pictures against the data that describes them. For each sheet the plist is
 * read, the texture it names is loaded from beside it, and each frame is held against the atlas:
 * inside its bounds, clear of the other frames and painted. The remaining tests cover pictures
 * that are files of their own, names that exist only as frames, and one name that is both.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/files/CCFileUtils.h"
#include "engine/image/CCImage.h"
#include "engine/sax/CCPlistReader.h"
#include "tests/support/EngineFiles.h"

USING_NS_CC;

namespace {

struct Box {
    int x, y, w, h;
};

bool parseRect(const std::string& s, Box* b) {
    // sscanf() returns the number of values it converted, so "{{1,2},{3,4}}" gives 4 and a text
    // that breaks off earlier gives less. The box may then be partly filled.
    return std::sscanf(s.c_str(), "{{%d,%d},{%d,%d}}", &b->x, &b->y, &b->w, &b->h) == 4;
}

bool parseSize(const std::string& s, int* w, int* h) { return std::sscanf(s.c_str(), "{%d,%d}", w, h) == 2; }

bool overlap(const Box& a, const Box& b) {
    // Strict comparisons let frames touch: a box at x 0 with width 10 and one at x 10 do not
    // overlap, since 10 < 0 + 10 is false.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

TEST(IoPictures, GeneratedSheetsMatchTheirAtlas) {
    testsupport::EngineFiles files;
    for (const char* sheet : {"common_ui.plist", "tipLayer.plist"}) {
        SCOPED_TRACE(sheet);
        std::string path = CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(sheet);
        CCPlistValue root;
        ASSERT_TRUE(CCReadPlistFile(path.c_str(), &root));
        const CCPlistValue* meta = root.find("metadata");
        const CCPlistValue* frames = root.find("frames");
        // Must be an ASSERT, because both pointers are dereferenced below.
        ASSERT_TRUE(meta && frames);
        EXPECT_EQ("2", meta->textFor("format"));
        std::string texture = meta->textFor("textureFileName");
        EXPECT_EQ(texture, meta->textFor("realTextureFileName"));

        CCImage atlas;
        ASSERT_TRUE(atlas.initWithImageFile(
            CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(texture.c_str(), path.c_str()).c_str()));
        int w = 0, h = 0;
        ASSERT_TRUE(parseSize(meta->textFor("size"), &w, &h));
        EXPECT_EQ(atlas.getWidth(), w);
        EXPECT_EQ(atlas.getHeight(), h);

        // Without this a sheet with no frames would pass, as the loop would check nothing.
        ASSERT_FALSE(frames->values.empty());
        std::vector<Box> boxes;
        for (size_t i = 0; i < frames->values.size(); ++i) {
            const CCPlistValue& f = frames->values[i];
            // keys and values run in parallel: keys[i] is the name of values[i].
            SCOPED_TRACE(frames->keys[i]);
            Box b{}, src{};
            ASSERT_TRUE(parseRect(f.textFor("frame"), &b));
            EXPECT_GE(b.x, 0);
            EXPECT_GE(b.y, 0);
            EXPECT_GT(b.w, 0);
            EXPECT_GT(b.h, 0);
            // Equality is allowed: a frame may end exactly at the atlas edge.
            EXPECT_LE(b.x + b.w, w);
            EXPECT_LE(b.y + b.h, h);
            // Frames are stored untrimmed and upright, so the offset is zero and the source size
            // below equals the frame size.
            EXPECT_EQ("{0,0}", f.textFor("offset"));
            EXPECT_EQ("false", f.textFor("rotated"));
            ASSERT_TRUE(parseRect(f.textFor("sourceColorRect"), &src));
            EXPECT_EQ(b.w, src.w);
            int sw = 0, sh = 0;
            ASSERT_TRUE(parseSize(f.textFor("sourceSize"), &sw, &sh));
            EXPECT_EQ(b.w, sw);
            EXPECT_EQ(b.h, sh);
            // Comparing only with the boxes gathered so far covers each pair once.
            for (const Box& other : boxes) EXPECT_FALSE(overlap(b, other));
            boxes.push_back(b);
            // The frame is painted: its centre is opaque.
            const unsigned char* px = atlas.getData() + ((b.y + b.h / 2) * w + b.x + b.w / 2) * 4;
            // px points at the centre pixel: row times atlas width plus column, times 4 bytes. For
            // a 30 by 40 frame at (10,20) in an atlas 256 wide that is (40 * 256 + 25) * 4 =
            // 41060. px[3] is its alpha, and any value above 0 passes.
            EXPECT_GT(px[3], 0);
        }
    }
}

TEST(IoPictures, StandalonePicturesHaveTheirListedSize) {
    testsupport::EngineFiles files;
    CCImage img;
    ASSERT_TRUE(img.initWithImageFile(
        CCFileUtils::sharedFileUtils()->fullPathFromRelativePath("game_setting_close.png").c_str()));
    EXPECT_EQ(64, img.getWidth());
    EXPECT_EQ(64, img.getHeight());
    // Frames of a sheet and unlisted names are no files of the bundle.
    EXPECT_FALSE(CCFileUtils::sharedFileUtils()->isFileExist(
        CCFileUtils::sharedFileUtils()->fullPathFromRelativePath("common_pet2.png")));
    EXPECT_FALSE(CCFileUtils::sharedFileUtils()->isFileExist(
        CCFileUtils::sharedFileUtils()->fullPathFromRelativePath("no_such_picture.png")));
}

// A picture listed once as a file and once as a frame of a sheet is both, each of its own size.
TEST(IoPictures, APictureMayBeBothAFileAndAFrame) {
    testsupport::EngineFiles files;
    CCImage img;
    ASSERT_TRUE(img.initWithImageFile(
        CCFileUtils::sharedFileUtils()->fullPathFromRelativePath("common_btn_0.png").c_str()));
    EXPECT_EQ(180, img.getWidth());
    EXPECT_EQ(64, img.getHeight());

    CCPlistValue root;
    ASSERT_TRUE(CCReadPlistFile(
        CCFileUtils::sharedFileUtils()->fullPathFromRelativePath("common_ui.plist").c_str(), &root));
    const CCPlistValue* frames = root.find("frames");
    ASSERT_NE(nullptr, frames);
    // The same name was loaded above as a file of its own, so neither form may displace the other.
    EXPECT_NE(nullptr, frames->find("common_btn_0.png"));
}
