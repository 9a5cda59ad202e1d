// The scripted road: commands parse to what they say, run in order at their time, and a wait that
// never ends stops the program with its own status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptRunner.h"

namespace {

// Stands in for the program and notes what the script makes it do. The callbacks hold `this`, so a
// Recorder must stay alive and in place while its runner receives frames.
struct Recorder {
    std::vector<std::string> done;
    bool hall = false;
    // -1 means quit was not called, which keeps it apart from a quit with status 0.
    int quitStatus = -1;

    ScriptRunner::Actions Actions() {
        ScriptRunner::Actions a;
        a.inHall = [this] { return hall; };
        a.inTable = [] { return false; };
        // The coordinates are cut to whole numbers so that the expected text is "tap 216,284"
        // without decimals.
        a.tap = [this](float x, float y) { done.push_back("tap " + std::to_string(int(x)) + "," + std::to_string(int(y))); };
        a.type = [this](const std::string& t) { done.push_back("type " + t); };
        a.back = [this] { done.push_back("back"); };
        a.snap = [this](const std::string& n) {
            done.push_back("snap " + n);
            return true;
        };
        a.quit = [this](int status) { quitStatus = status; };
        return a;
    }
};

} // namespace

TEST(ScriptRunner, RunsCommandsInOrderAtTheirTime) {
    ScriptRunner runner;
    std::string error;
    // The comment and the blank line leave no trace in the record, and `return` arrives as typing
    // a newline.
    ASSERT_TRUE(runner.Parse("# road\nwait-hall\ntap 216 284\n\nwait 1.5\ntype 密码 12\nreturn\nback\nsnap shop\nquit\n",
                             "road", &error))
        << error;
    Recorder rec;
    runner.SetActions(rec.Actions());

    runner.OnFrame(0);
    runner.OnFrame(5);
    EXPECT_TRUE(rec.done.empty()) << "nothing runs before the hall";
    rec.hall = true;
    runner.OnFrame(6);
    // Frame times are absolute seconds. The wait begins at 6 and lasts 1.5, so the frame at 7 adds
    // nothing and the one at 7.5 runs all the remaining commands at once.
    EXPECT_EQ(rec.done, std::vector<std::string>{"tap 216,284"}) << "the wait starts after the tap";
    runner.OnFrame(7);
    EXPECT_EQ(rec.done.size(), 1u);
    runner.OnFrame(7.5);
    EXPECT_EQ(rec.done, (std::vector<std::string>{"tap 216,284", "type 密码 12", "type \n", "back", "snap shop"}));
    EXPECT_EQ(rec.quitStatus, 0);
    EXPECT_TRUE(runner.Finished());
}

TEST(ScriptRunner, AWaitThatNeverEndsQuitsWithItsStatus) {
    ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.Parse("wait-hall\ntap 1 1\n", "s", &error));
    Recorder rec;
    runner.SetActions(rec.Actions());
    runner.OnFrame(1);
    // The limit counts from the first frame, at 1, and not from zero. The two frames lie 0.1 on
    // either side of it.
    runner.OnFrame(1 + ScriptRunner::kWaitLimit - 0.1);
    EXPECT_EQ(rec.quitStatus, -1);
    runner.OnFrame(1 + ScriptRunner::kWaitLimit + 0.1);
    EXPECT_EQ(rec.quitStatus, ScriptRunner::kTimedOutStatus);
    runner.OnFrame(100);
    EXPECT_TRUE(rec.done.empty()) << "nothing after a timed-out wait";
}

TEST(ScriptRunner, RefusesBadLinesWithTheirNumber) {
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"tap 1\n", "s:1:"},
        {"log a\nwait soon\n", "s:2:"},
        {"wait -1\n", "s:1:"},
        {"jump\n", "s:1:"},
        {"type\n", "s:1:"},
        {"snap ../../etc/x\n", "s:1:"},
        {"snap a/b\n", "s:1:"},
    };
    for (const auto& c : cases) {
        ScriptRunner runner;
        std::string error;
        EXPECT_FALSE(runner.Parse(c.text, "s", &error)) << c.text;
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
    }
    ScriptRunner runner;
    std::string error;
    // A script that cannot be opened is refused too, with its path in the message.
    EXPECT_FALSE(runner.Load("/nonexistent/script.txt", &error));
    EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}
