#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/picgen/Manifest.h"

namespace {

struct ManifestCase {
    const char* what;
    const char* lines;
    bool accepted;
    const char* errorPart;  // a piece of the message when refused
};

class PicgenManifestFile : public ::testing::Test {
protected:
    bool read(const std::string& text, std::vector<picgen::Picture>* out, std::string* error) {
        const std::string path = dir.file("pictures.txt");
        std::ofstream(path) << text;
        return picgen::readManifest(path, out, error);
    }
    testsupport::TempDir dir;
};

class PicgenManifest : public PicgenManifestFile, public ::testing::WithParamInterface<ManifestCase> {};

TEST_P(PicgenManifest, NamesAreUniquePerKind) {
    const ManifestCase& c = GetParam();
    std::vector<picgen::Picture> pictures;
    std::string error;
    EXPECT_EQ(c.accepted, read(c.lines, &pictures, &error)) << error;
    if (!c.accepted) {
        EXPECT_NE(std::string::npos, error.find(c.errorPart)) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PicgenManifest,
    ::testing::Values(
        ManifestCase{"file and frame", "-  btn.png 10 10\na.plist btn.png 10 10\n", true, ""},
        ManifestCase{"frame then file", "a.plist btn.png 10 10\n-  btn.png 12 12\n", true, ""},
        ManifestCase{"two files", "- btn.png 10 10\n- btn.png 10 10\n", false, "\"btn.png\" is listed twice as a file"},
        ManifestCase{"one sheet twice", "a.plist btn.png 10 10\na.plist btn.png 10 10\n", false,
                     "\"btn.png\" is listed twice in the sheets"},
        // Frame names share one cache across sheets.
        ManifestCase{"two sheets", "a.plist btn.png 10 10\nb.plist btn.png 10 10\n", false,
                     "\"btn.png\" is listed twice in the sheets"},
        ManifestCase{"file, frame and a second file", "- btn.png 10 10\na.plist btn.png 10 10\n- btn.png 10 10\n",
                     false, ":3: "}),
    [](const ::testing::TestParamInfo<ManifestCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(PicgenManifestFile, AFileAndAFrameOfOneNameKeepTheirOwnSizes) {
    std::vector<picgen::Picture> pictures;
    std::string error;
    ASSERT_TRUE(read("a.plist btn.png 10 20 #ff0000\n- btn.png 30 40\n", &pictures, &error)) << error;
    ASSERT_EQ(2u, pictures.size());
    EXPECT_EQ("a.plist", pictures[0].sheet);
    EXPECT_EQ(10, pictures[0].width);
    EXPECT_EQ(0xff0000ffu, pictures[0].rgba);
    EXPECT_EQ("", pictures[1].sheet);
    EXPECT_EQ(30, pictures[1].width);
    EXPECT_EQ(40, pictures[1].height);
}

} // namespace
