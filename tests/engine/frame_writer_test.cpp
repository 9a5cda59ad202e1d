/*
 * Queues striped pictures on the shared frame writer, flushes it, then decodes the files to check
 * size and colours. The writer is a singleton, so each test ends with a flush that leaves no
 * pending picture or failure for the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "engine/render/CCFrameWriter.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/TempDir.h"

USING_NS_CC;

namespace {

std::vector<uint32_t> Stripes(int width, int height) {
    // Pixels are 0xAARRGGBB words: the left half is opaque red, the right half opaque blue, so
    // swapped channels would show up after decoding.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = x < width / 2 ? 0xFFFF0000u : 0xFF0000FFu;
    return pixels;
}

} // namespace

// The frame loop only hands the pixels over; a flush is what makes the files whole on disk.
TEST(FrameWriter, FlushLeavesEveryQueuedPictureCompleteOnDisk) {
    testsupport::TempDir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i) {
        paths.push_back(dir.file("frame" + std::to_string(i) + ".png"));
        CCFrameWriter::shared().enqueue(paths.back(), Stripes(320, 240), 320, 240);
    }
    ASSERT_TRUE(CCFrameWriter::shared().flush());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        CCImage image;
        ASSERT_TRUE(image.initWithImageFile(path.c_str()));
        ASSERT_EQ(320, image.getWidth());
        ASSERT_EQ(240, image.getHeight());
        // Row 100, columns 10 and 300, lie well to either side of the colour edge at 320 / 2 =
        // 160.
        const unsigned char* left = image.getData() + (100 * 320 + 10) * 4;
        const unsigned char* right = image.getData() + (100 * 320 + 300) * 4;
        EXPECT_EQ(255, left[0]);
        EXPECT_EQ(0, left[2]);
        EXPECT_EQ(0, right[0]);
        EXPECT_EQ(255, right[2]);
    }
}

TEST(FrameWriter, AFailedWriteIsReportedByTheNextFlushOnly) {
    testsupport::TempDir dir;
    CCFrameWriter::shared().enqueue(dir.file("no/such/folder/frame.png"), Stripes(8, 8), 8, 8);
    EXPECT_FALSE(CCFrameWriter::shared().flush());
    // The first flush consumed the failure, so a good picture queued afterwards must flush as
    // true.
    CCFrameWriter::shared().enqueue(dir.file("frame.png"), Stripes(8, 8), 8, 8);
    EXPECT_TRUE(CCFrameWriter::shared().flush());
}
