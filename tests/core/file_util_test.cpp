#include <gtest/gtest.h>

#include "core/util/FileUtil.h"
#include "tests/support/DataFolders.h"

namespace {

TEST(FileExists, FindsBundleResourcesAndAbsolutePaths) {
    testsupport::DataFolders folders;
    folders.writeBundle("item_icon.png", "x");
    std::string writable = folders.writeWritable("speaker.xml", "<a/>");
    EXPECT_EQ(FileExists("item_icon.png"), 1);
    EXPECT_EQ(FileExists(writable.c_str()), 1);
    EXPECT_EQ(FileExists("speaker.xml"), 0);  // a bare name is a bundle resource
    EXPECT_EQ(FileExists("missing.png"), 0);
    EXPECT_EQ(FileExists(""), 0);
    EXPECT_EQ(FileExists(folders.bundle().c_str()), 0);  // a folder is no file
}

} // namespace
