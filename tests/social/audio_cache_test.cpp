/*
 * Checks that clearing a voice cache deletes the voice files its index lists, and the index with
 * them, and leaves other files alone. Each clearing test lays out voice files and an XML index in
 * the writable folder, calls ClearCache with one flag and looks at what is left. An entry's UserId
 * and FileSn form the file stem, so user 1 with serial 10 stands for 1_10.caf and 1_10.amr. The
 * recorder comes from GetInstance and is shared by the tests, while the files member is built anew
 * for each.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/files/CCMessageBox.h"
#include "social/voice/CAudioRecorderImpl.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/TempDir.h"

namespace {

class AudioCacheTest : public ::testing::Test {
protected:
    // Replaces a file of that name; the temporary stream closes at the end of the statement, so
    // the text is written out before the recorder looks for it.
    void Write(const std::string& name, const std::string& text = "voice") {
        std::ofstream(files.writableFile(name), std::ios::binary) << text;
    }
    bool Exists(const std::string& name) { return std::ifstream(files.writableFile(name)).good(); }

    void WriteVoice(const std::string& stem) {
        Write(stem + ".caf");
        Write(stem + ".amr");
    }

    testsupport::EngineFiles files;
    IAudioRecorder* recorder = CAudioRecorderImpl::GetInstance();
};

// User 1's entry is repeated, so the second one meets files already gone, and the "other" element
// carries a well-formed 4_40 that must survive.
const char kTableIndex[] =
    "<?xml version=\"1.0\" ?><root>"
    "<audio UserId=\"1\" FileSn=\"10\" /><audio UserId=\"2\" FileSn=\"20\" />"
    "<audio UserId=\"1\" FileSn=\"10\" /><other UserId=\"4\" FileSn=\"40\" /></root>";
const char kContestIndex[] = "<root><audio UserId=\"3\" FileSn=\"30\" /></root>";

TEST_F(AudioCacheTest, VoiceFilesAreNamedInTheWritableFolder) {
    EXPECT_EQ(files.writableFile("7_1500000000.caf"), CAudioRecorderImpl::GetInstance()->GetCafPath(7, 1500000000));
    EXPECT_EQ(files.writableFile("7_8.amr"), CAudioRecorderImpl::GetInstance()->GetAmrPath(7, 8));
}

TEST_F(AudioCacheTest, EachFlagClearsOnlyItsOwnIndex) {
    for (int flag : {IAudioRecorder::kTableVoices, IAudioRecorder::kContestVoices}) {
        SCOPED_TRACE(flag);
        // Laid out afresh on both passes, because the first pass deletes part of the files.
        Write("audioCache.xml", kTableIndex);
        Write("audioMatchCache.xml", kContestIndex);
        for (const char* stem : {"1_10", "2_20", "3_30", "4_40"}) WriteVoice(stem);
        Write("5_50.caf");  // listed nowhere

        recorder->ClearCache(flag);

        const bool table = flag == IAudioRecorder::kTableVoices;
        EXPECT_EQ(!table, Exists("audioCache.xml"));
        EXPECT_EQ(table, Exists("audioMatchCache.xml"));
        for (const char* name : {"1_10.caf", "1_10.amr", "2_20.caf", "2_20.amr"}) EXPECT_EQ(!table, Exists(name)) << name;
        EXPECT_EQ(table, Exists("3_30.caf"));
        EXPECT_EQ(table, Exists("3_30.amr"));
        EXPECT_TRUE(Exists("4_40.caf"));  // not an "audio" entry
        EXPECT_TRUE(Exists("5_50.caf"));
    }
}

TEST_F(AudioCacheTest, AVoiceWithOneFileMissingStillLosesTheOther) {
    Write("audioCache.xml", "<root><audio UserId=\"1\" FileSn=\"10\" /></root>");
    // Only the .amr exists: the absent .caf must not end the work on the entry or keep the index.
    Write("1_10.amr");
    recorder->ClearCache(IAudioRecorder::kTableVoices);
    EXPECT_FALSE(Exists("1_10.amr"));
    EXPECT_FALSE(Exists("audioCache.xml"));
}

TEST_F(AudioCacheTest, MissingOrMalformedIndexDeletesNothing) {
    WriteVoice("1_10");
    recorder->ClearCache(IAudioRecorder::kTableVoices);  // no index
    EXPECT_TRUE(Exists("1_10.caf"));
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());  // and no missing-file alert

    // The first text holds a complete entry for 1_10 before its unclosed root, so deleting while
    // reading, before the whole index has parsed, would fail here.
    for (const char* text : {"<root><audio UserId=\"1\" FileSn=\"10\" />", "", "not xml at all"}) {
        SCOPED_TRACE(text);
        Write("audioCache.xml", text);
        recorder->ClearCache(IAudioRecorder::kTableVoices);
        EXPECT_TRUE(Exists("1_10.caf"));
        EXPECT_TRUE(Exists("1_10.amr"));
        EXPECT_TRUE(Exists("audioCache.xml"));  // left for the next entry to start afresh
    }
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
}

TEST_F(AudioCacheTest, IndexEntriesNameOnlyFilesOfTheWritableFolder) {
    // A path in an attribute reads as its leading number: the entry names "0_0" here, never a path.
    testsupport::TempDir outside;
    const std::string victim = outside.file("victim.caf");
    std::ofstream(victim) << "keep";
    Write("audioCache.xml", "<root><audio UserId=\"" + victim + "\" FileSn=\"../victim\" /></root>");
    WriteVoice("0_0");
    recorder->ClearCache(IAudioRecorder::kTableVoices);
    EXPECT_TRUE(std::ifstream(victim).good());
    // Shows that the entry was acted on, so the victim's survival doesn't come from the index
    // being rejected.
    EXPECT_FALSE(Exists("0_0.caf"));
}

} // namespace
