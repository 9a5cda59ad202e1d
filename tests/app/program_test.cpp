/*
 * Most of these tests start the built program as a child process and judge it from outside: by its
 * exit status, its two output streams and the files it leaves behind. RunProgram prepares
 * arguments and environment, sends both streams to temporary files, polls for the end and hands
 * back a ProgramRun. ReadFile, PngSize and Files turn what is on disk into values that can be
 * compared. The last test calls RunDesktopProgram in the test's own process instead, so it has to
 * reset the settings it changed.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "app/DesktopProgram.h"
#include "data/settings/BuildSettings.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A failed spawn or a timeout leaves both texts empty as well. A child ended by a signal also
// keeps status -1, but what it printed is still filled in.
struct ProgramRun {
    int status = -1;  // exit status; -1 when it did not end by itself in time
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs build/zorvan with the arguments; `env` changes the environment (an empty value removes the
// variable). Killed after 30 seconds.
// `meanwhile`, when given, runs once the program has started.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
                      const std::function<void(pid_t)>& meanwhile = nullptr) {
    testsupport::TempDir dir;
    const std::string outPath = dir.file("out"), errPath = dir.file("err");
    // The strings are all in place before any pointer is taken: a later insertion could move them
    // and leave argv pointing at freed memory.
    std::vector<std::string> argStore = {ZORVAN_PROGRAM};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    // Inherited variables named in `env` are dropped before the new values are added, so a name
    // never appears twice. With {"HOME", "/x"} the old HOME entry is skipped and HOME=/x appended;
    // with an empty value it is skipped and nothing replaces it.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!env.count(entry.substr(0, entry.find('=')))) envStore.push_back(entry);
    }
    for (const auto& kv : env) {
        if (!kv.second.empty()) envStore.push_back(kv.first + "=" + kv.second);
    }
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files take the place of pipes because nobody reads while the child runs: a full pipe would
    // block it until the timeout.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ProgramRun run;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    // Runs on this thread before the 30 seconds start counting, so the callback must bound its own
    // waiting.
    if (meanwhile) meanwhile(pid);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int wstatus = 0;
    // WNOHANG makes waitpid return 0 while the child is still running, which lets the loop look at
    // the deadline every 10 ms.
    while (waitpid(pid, &wstatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            // The blocking wait reaps the killed child, so no zombie is left and nothing writes to
            // the files any more when `dir` goes out of scope.
            waitpid(pid, &wstatus, 0);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
}

// Width and height from a PNG's header; 0 x 0 when it is not a PNG.
std::pair<int, int> PngSize(const std::string& path) {
    const std::string data = ReadFile(path);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20.
    if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        int v = 0;
        // Without the unsigned cast a byte above 0x7f would be sign-extended and spoil the higher
        // bits. The bytes 00 00 04 00 give 1024.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// The error code keeps a missing folder from throwing; it gives an empty list. The order of the
// names is unspecified, so a comparison with several files would need sorting first.
std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    return names;
}

TEST(Program, HelpListsTheOptionsAndEndsWell) {
    const ProgramRun run = RunProgram({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Usage:"), std::string::npos);
    EXPECT_NE(run.out.find("--quit-after"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST(Program, ABadOptionIsNamedWithStatusTwo) {
    const ProgramRun run = RunProgram({"--offscreen", "--nope"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("unknown option '--nope'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--help"), std::string::npos);
    EXPECT_EQ(run.out, "");
}

TEST(Program, OffscreenQuitAfterLeavesAPictureOfTheScene) {
    testsupport::TempDir dir;
    const std::string frames = dir.file("frames"), data = dir.file("data");
    const ProgramRun run = RunProgram({"--offscreen", "--quit-after", "2", "--frames", frames, "--data", data});
    ASSERT_EQ(run.status, 0) << run.err;
    // One scene ran: one picture, of the window's default size.
    EXPECT_EQ(Files(frames), std::vector<std::string>{"scene-001.png"});
    EXPECT_EQ(PngSize(frames + "/scene-001.png"), std::make_pair(1024, 768));
    // The first run's settings went into the given data folder.
    EXPECT_NE(ReadFile(data + "/UserDefault.xml").find("key=\"Setting\" value=\"true\""), std::string::npos);
}

TEST(Program, TheSizeOptionSizesTheWindowAndItsPictures) {
    testsupport::TempDir dir;
    const std::string frames = dir.file("frames");
    const ProgramRun run = RunProgram({"--offscreen", "--size", "480x320", "--quit-after", "0.3", "--frames", frames,
                                "--data", dir.file("data")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(PngSize(frames + "/scene-001.png"), std::make_pair(480, 320));
}

TEST(Program, WithoutADataFolderTheCachesFolder) {
    testsupport::TempDir dir;
    // HOME names a folder that does not exist yet, so its absence afterwards shows that nothing
    // was written there.
    const ProgramRun run = RunProgram({"--offscreen", "--quit-after", "0.3"},
                               {{"ZORVAN_WRITABLE", ""}, {"XDG_CACHE_HOME", dir.path()}, {"HOME", dir.file("home")}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir.file("zorvan/UserDefault.xml")));
    EXPECT_FALSE(fs::exists(dir.file("home")));
}

TEST(Program, ATerminateRequestQuitsInOrder) {
    testsupport::TempDir dir;
    const std::string frames = dir.file("frames"), data = dir.file("data");
    bool drew = false;
    // No --quit-after is given, so the signal is what ends this run. The callback finishes before
    // RunProgram goes on, which makes the captured `drew` free of races.
    const ProgramRun run = RunProgram({"--offscreen", "--frames", frames, "--data", data}, {}, [&](pid_t pid) {
        // Bounded: the first picture shows that start-up is done.
        for (int i = 0; i < 1000 && !drew; ++i) {
            drew = fs::exists(frames + "/scene-001.png");
            if (!drew) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Sent even when no picture came after about 10 seconds, so the run still ends and the
        // check of `drew` reports the failure.
        kill(pid, SIGTERM);
    });
    EXPECT_TRUE(drew);
    // Status 0 needs a normal exit; death by the signal's default action would give -1.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(data + "/UserDefault.xml"));
}

// In this process: the resource base becomes the build's addresses.
TEST(Program, TheResourceBaseIsWhereTheUpdateAsks) {
    testsupport::TempDir dir;
    AppOptions options;
    options.host.offscreen = true;
    options.quitAfter = 0.1;
    options.dataFolder = dir.file("data");
    options.resourceBase = "http://127.0.0.1:19999/base/";
    ASSERT_EQ(RunDesktopProgram(options), 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(GetBuildSettings().downloadUrl.rfind("http://127.0.0.1:19999/base/", 0), 0u)
        << GetBuildSettings().downloadUrl;
    // The build settings belong to this process, so the changed address would otherwise reach the
    // tests that run after this one.
    ResetBuildSettings();
}

} // namespace
