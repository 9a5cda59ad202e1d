/*
 * Writes short picture manifests to a temporary file, has picgen::readManifest parse them and
 * checks either the pictures or the refusal message. A line holds a sheet, or "-" for a file of
 * its own, then a name, width and height, with a colour and a look as optional endings. Two tables
 * of cases cover repeated names and the ending of the line, and the plain tests read back the
 * parsed fields.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/picgen/Manifest.h"

namespace {

// The text in what also becomes the test's name, so it must stay unique within its table even
// after punctuation and spaces turn into underscores.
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
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before readManifest opens the file. Opening it also empties what an earlier call
        // wrote.
        std::ofstream(path) << text;
        return picgen::readManifest(path, out, error);
    }
    testsupport::TempDir dir;
};

// Only this derived class runs once per case; the TEST_F tests use the base class and need no
// parameter.
class PicgenManifest : public PicgenManifestFile, public ::testing::WithParamInterface<ManifestCase> {};

TEST_P(PicgenManifest, NamesAreUniquePerKind) {
    const ManifestCase& c = GetParam();
    std::vector<picgen::Picture> pictures;
    std::string error;
    EXPECT_EQ(c.accepted, read(c.lines, &pictures, &error)) << error;
    if (!c.accepted) {
        // Only a piece of the message is compared, so the rest of its wording may change.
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
        // Test names cannot hold spaces or commas, so "two files" becomes "two_files". The cast
        // matters because isalnum is undefined for negative char values.
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(PicgenManifestFile, AFileAndAFrameOfOneNameKeepTheirOwnSizes) {
    std::vector<picgen::Picture> pictures;
    std::string error;
    ASSERT_TRUE(read("a.plist btn.png 10 20 #ff0000\n- btn.png 30 40\n", &pictures, &error)) << error;
    ASSERT_EQ(2u, pictures.size());
    // Pictures come back in the order of their lines, so index 0 is the frame and index 1 the
    // file.
    EXPECT_EQ("a.plist", pictures[0].sheet);
    EXPECT_EQ(10, pictures[0].width);
    // Red is in the highest byte and alpha in the lowest; a six digit colour gets full alpha.
    EXPECT_EQ(0xff0000ffu, pictures[0].rgba);
    EXPECT_EQ("", pictures[1].sheet);
    EXPECT_EQ(30, pictures[1].width);
    EXPECT_EQ(40, pictures[1].height);
}

struct LookCase {
    const char* what;
    const char* line;
    bool accepted;
    const char* errorPart;  // a piece of the message when refused
};

class PicgenLook : public PicgenManifestFile, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PicgenLook, TheLastColumnIsALookOrNothing) {
    const LookCase& c = GetParam();
    std::vector<picgen::Picture> pictures;
    std::string error;
    EXPECT_EQ(c.accepted, read(c.line, &pictures, &error)) << error;
    if (!c.accepted) {
        EXPECT_NE(std::string::npos, error.find(c.errorPart)) << error;
        EXPECT_NE(std::string::npos, error.find(":1: ")) << error;
    }
}

// A character map must divide the width evenly: 140 over 14 characters gives cells of 10, while
// 100 over 3 is refused. The non-ASCII case has 20 over 2, so its width is fine and only the odd
// byte can be the reason for refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, PicgenLook,
    ::testing::Values(
        LookCase{"slice after colour", "- a_0.png 16 16 #102030 slice\n", true, ""},
        LookCase{"slice without colour", "a.plist a_0.png 16 16 slice\n", true, ""},
        LookCase{"charmap", "- num.png 140 28 #ffd040 charmap=0123456789,+-*\n", true, ""},
        LookCase{"unknown look", "- a.png 16 16 #102030 sliced\n", false, "\"sliced\""},
        LookCase{"look before colour", "- a.png 16 16 slice #102030\n", false, "unexpected \"#102030\""},
        LookCase{"two looks", "- a.png 16 16 slice slice\n", false, "unexpected \"slice\""},
        LookCase{"empty charmap", "- num.png 16 16 charmap=\n", false, "lists its characters"},
        LookCase{"charmap cells uneven", "- num.png 100 28 charmap=012\n", false, "whole number of cells"},
        LookCase{"charmap of non-ASCII", "- num.png 20 28 charmap=0\xc3\n", false, "printable ASCII"},
        LookCase{"bad colour before look", "- a.png 16 16 #12 slice\n", false, "colour must be"}),
    [](const ::testing::TestParamInfo<LookCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(PicgenManifestFile, TheLookIsReadWithTheColourOrWithout) {
    std::vector<picgen::Picture> pictures;
    std::string error;
    // The name a_1.png appears as a file and as a frame, which is allowed and lets their derived
    // colours be compared.
    ASSERT_TRUE(read("- a_0.png 16 16 #102030 slice\n"
                     "- a_1.png 16 16 slice\n"
                     "a.plist a_1.png 16 16\n"
                     "- num.png 42 28 #ffd04080 charmap=+-\n"
                     "- plain.png 16 16 #102030\n",
                     &pictures, &error))
        << error;
    ASSERT_EQ(5u, pictures.size());
    EXPECT_EQ(picgen::Look::Slice, pictures[0].look);
    EXPECT_EQ(0x102030ffu, pictures[0].rgba);
    // Without a colour the derived one is the same as for the name without a look.
    EXPECT_EQ(picgen::Look::Slice, pictures[1].look);
    EXPECT_EQ(pictures[2].rgba, pictures[1].rgba);
    EXPECT_EQ(picgen::Look::Whole, pictures[2].look);
    EXPECT_EQ(picgen::Look::CharMap, pictures[3].look);
    EXPECT_EQ("+-", pictures[3].charMap);
    // Eight digits carry their own alpha, here 80, in place of the full one.
    EXPECT_EQ(0xffd04080u, pictures[3].rgba);
    EXPECT_EQ(picgen::Look::Whole, pictures[4].look);
    EXPECT_EQ("", pictures[4].charMap);
}

} // namespace
