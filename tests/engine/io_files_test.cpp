/*
 * Checks how the shared file utilities read files, resolve names and pick their folders, using
 * real files in a writable test folder. A failed read shows up in three places: the null result,
 * the size set to 0, and the message box history if popups are on. The folder test changes
 * environment variables and purges the shared instance after each change, so that the next
 * sharedFileUtils() call chooses its folders anew.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/files/CCFileUtils.h"
#include "engine/files/CCMessageBox.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/TempDir.h"

USING_NS_CC;

namespace {

void writeFile(const std::string& path, const std::string& data) {
    // Binary mode keeps the bytes as given, and the stream's destructor closes the file before a
    // test reads it back.
    std::ofstream out(path, std::ios::binary);
    out << data;
}

// Restores one environment variable on scope exit.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : m_name(name) {
        const char* v = std::getenv(name);
        // Remembers whether the variable existed at all, since an unset variable and an empty one
        // must be restored differently.
        m_had = v != nullptr;
        // Copied, because a later setenv() may invalidate the pointer that getenv() returned.
        if (v) m_value = v;
    }
    ~EnvGuard() {
        if (m_had) setenv(m_name, m_value.c_str(), 1);
        else unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char* m_name;
    bool m_had;
    std::string m_value;
};

} // namespace

TEST(IoFiles, ReadsWholeFileAndReportsSize) {
    testsupport::EngineFiles files;
    // The explicit length 5 carries the embedded zero byte; without it the string would end after
    // "ab".
    writeFile(files.writableFile("a.bin"), std::string("ab\0cd", 5));
    unsigned long size = 99;
    std::unique_ptr<unsigned char[]> data(
        CCFileUtils::sharedFileUtils()->getFileData(files.writableFile("a.bin").c_str(), "rb", &size));
    ASSERT_TRUE(data);
    EXPECT_EQ(5u, size);
    EXPECT_EQ(0, std::memcmp(data.get(), "ab\0cd", 5));

    writeFile(files.writableFile("empty"), "");
    data.reset(CCFileUtils::sharedFileUtils()->getFileData(files.writableFile("empty").c_str(), "rb", &size));
    // An empty file gives a non-null buffer with size 0, which tells it apart from a failed read.
    EXPECT_TRUE(data);
    EXPECT_EQ(0u, size);
    EXPECT_TRUE(CCMessageBoxHistory().empty());
}

TEST(IoFiles, MissingFileAlertsOnlyWhilePopupNotifyIsOn) {
    testsupport::EngineFiles files;
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    std::string path = files.writableFile("item.xml");
    unsigned long size = 7;

    fu->setPopupNotify(false);
    EXPECT_EQ(nullptr, fu->getFileData(path.c_str(), "rb", &size));
    EXPECT_EQ(0u, size);
    EXPECT_TRUE(CCMessageBoxHistory().empty());

    fu->setPopupNotify(true);
    EXPECT_EQ(nullptr, fu->getFileData(path.c_str(), "rb", &size));
    auto shown = CCMessageBoxHistory();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Get data from file(" + path + ") failed!", shown[0].message);
    EXPECT_EQ("Notification", shown[0].title);

    // A folder, an empty name and a null name are unreadable files too, not crashes.
    CCMessageBoxClearHistory();
    EXPECT_EQ(nullptr, fu->getFileData(files.writable().c_str(), "rb", &size));
    EXPECT_EQ(nullptr, fu->getFileData("", "rb", &size));
    // The size pointer may be null as well.
    EXPECT_EQ(nullptr, fu->getFileData(nullptr, "rb", nullptr));
    EXPECT_EQ(3u, CCMessageBoxHistory().size());
}

TEST(IoFiles, ResolvesNamesAgainstTheBundle) {
    testsupport::EngineFiles files;
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    EXPECT_EQ(files.bundle() + "Agent.xml", fu->fullPathFromRelativePath("Agent.xml"));
    EXPECT_EQ("/abs/x.png", fu->fullPathFromRelativePath("/abs/x.png"));
    // Names from outside stay plain names; they are not rewritten.
    EXPECT_EQ(files.bundle() + "../x.png", fu->fullPathFromRelativePath("../x.png"));
    // A null name acts like an empty one: the result is the folder itself.
    EXPECT_EQ(files.bundle(), fu->fullPathFromRelativePath(nullptr));

    // The folder part of the second argument, "/b/anim/", is put before the name; "fx.xml" below
    // has no folder part, so the name stays bare.
    EXPECT_EQ("/b/anim/sheet.plist", fu->fullPathFromRelativeFile("sheet.plist", "/b/anim/fx.xml"));
    EXPECT_EQ("sheet.plist", fu->fullPathFromRelativeFile("sheet.plist", "fx.xml"));

    fu->setResourceDirectory("/somewhere/res");
    EXPECT_EQ("/somewhere/res/a.png", fu->fullPathFromRelativePath("a.png"));
}

TEST(IoFiles, SettingsChooseTheFolders) {
    testsupport::EngineFiles files;  // restores the shared paths afterwards
    // Locals are destroyed in reverse order: the temporary folder goes first, then the guards put
    // the environment back, and files restores the shared paths last.
    EnvGuard b("ZORVAN_BUNDLE"), w("ZORVAN_WRITABLE"), x("XDG_CACHE_HOME");
    testsupport::TempDir dir;

    setenv("ZORVAN_BUNDLE", "/opt/zorvan/res", 1);
    setenv("ZORVAN_WRITABLE", dir.file("w").c_str(), 1);
    CCFileUtils::purgeFileUtils();
    EXPECT_EQ("/opt/zorvan/res/", CCFileUtils::sharedFileUtils()->getResourceDirectory());
    EXPECT_EQ(dir.file("w") + "/", CCFileUtils::sharedFileUtils()->getWriteablePath());
    // The writable folder did not exist before; choosing it also creates it.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("w")));

    unsetenv("ZORVAN_BUNDLE");
    unsetenv("ZORVAN_WRITABLE");
    setenv("XDG_CACHE_HOME", dir.file("cache").c_str(), 1);
    CCFileUtils::purgeFileUtils();
    std::string bundle = CCFileUtils::sharedFileUtils()->getResourceDirectory();
    // On Linux this link names the running executable, so a test binary /x/bin/t expects its
    // bundle in /x/bin/bundle/.
    std::string exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(exeDir + "/bundle/", bundle);
    EXPECT_EQ(dir.file("cache") + "/zorvan/", CCFileUtils::sharedFileUtils()->getWriteablePath());
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("cache") + "/zorvan"));
    // Drops the instance that still points into the temporary folder, which is about to go.
    CCFileUtils::purgeFileUtils();
}
