/*
 * Checks how command-line arguments become AppOptions: the defaults, the value of an option, the
 * help result and the messages for bad input. The tests go through Parse, which puts a program
 * name in front and passes the list on as argc and argv. The result says whether to run, to show
 * help or to stop, and on bad input the error string names the cause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

// Takes args by value because it inserts the program name at index 0. Unlike the argv of main, the
// array has no null pointer at its end, so the parser must go by the count.
AppOptionsResult Parse(std::vector<const char*> args, AppOptions* options, std::string* error) {
    args.insert(args.begin(), "zorvan");
    return ParseAppOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(AppOptions, NoneGiveTheDefaults) {
    AppOptions o;
    std::string error;
    ASSERT_EQ(Parse({}, &o, &error), AppOptionsResult::kRun);
    EXPECT_EQ(o.host.width, 1024);
    EXPECT_EQ(o.host.height, 768);
    EXPECT_FALSE(o.host.offscreen);
    EXPECT_EQ(o.dataFolder, "");
    EXPECT_EQ(o.resourceBase, "http://127.0.0.1:18080/");
    EXPECT_EQ(o.framesFolder, "");
    EXPECT_EQ(o.quitAfter, 0);
}

TEST(AppOptions, EachOptionSetsItsField) {
    AppOptions o;
    std::string error;
    // Covers both ways to give a value: as the next argument, and after an equals sign as in
    // --frames=/tmp/f.
    ASSERT_EQ(Parse({"--size", "1280x720", "--offscreen", "--data", "/tmp/d", "--resource-base",
                     "http://example.test:8080/res", "--frames=/tmp/f", "--quit-after", "2.5"},
                    &o, &error),
              AppOptionsResult::kRun)
        << error;
    EXPECT_EQ(o.host.width, 1280);
    EXPECT_EQ(o.host.height, 720);
    EXPECT_TRUE(o.host.offscreen);
    EXPECT_EQ(o.dataFolder, "/tmp/d");
    EXPECT_EQ(o.resourceBase, "http://example.test:8080/res/");  // the final "/" added
    EXPECT_EQ(o.framesFolder, "/tmp/f");
    EXPECT_DOUBLE_EQ(o.quitAfter, 2.5);
}

TEST(AppOptions, HelpWinsWhereverItStands) {
    AppOptions o;
    std::string error;
    EXPECT_EQ(Parse({"--help"}, &o, &error), AppOptionsResult::kHelp);
    EXPECT_EQ(Parse({"--offscreen", "-h"}, &o, &error), AppOptionsResult::kHelp);
    const std::string usage = AppOptionsUsage("zorvan");
    // The last two entries are not options but values that the usage text must show too. The
    // address is the default resource base from the first test.
    for (const char* option : {"--size", "--offscreen", "--data", "--resource-base", "--frames", "--quit-after",
                               "--help", "http://127.0.0.1:18080/", ".cache/zorvan"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

TEST(AppOptions, BadOnesAreNamed) {
    struct Case {
        std::vector<const char*> args;
        const char* named;  // in the message
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"extra"}, "extra"},
        {{"--size"}, "needs a value"},
        {{"--size", "big"}, "big"},
        {{"--size", "0x0"}, "0x0"},
        {{"--quit-after", "0"}, "0"},
        {{"--quit-after", "-1"}, "-1"},
        {{"--quit-after", "soon"}, "soon"},
        {{"--quit-after", "2s"}, "2s"},
        {{"--quit-after", "nan"}, "nan"},
        {{"--resource-base", "ftp://host/"}, "ftp://host/"},
        {{"--resource-base", "http://"}, "http://"},
        {{"--resource-base", "http://host/a b"}, "http://host/a b"},
        {{"--data", ""}, "--data"},
        {{"--frames"}, "--frames"},
        {{"--offscreen=yes"}, "no value"},
    };
    // A plain strtod would read 2 from "2s" and accept "nan", so a number that merely parses is
    // not enough. 0 is refused as an argument although it is the field's default.
    for (const Case& c : cases) {
        // Both are new in each round, so a message left from the round before cannot satisfy the
        // search.
        AppOptions o;
        std::string error;
        EXPECT_EQ(Parse(c.args, &o, &error), AppOptionsResult::kBad) << c.named;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

TEST(AppOptions, VoiceInputNamesAFile) {
    AppOptions o;
    std::string error;
    ASSERT_EQ(Parse({"--voice-input", "/tmp/v.wav"}, &o, &error), AppOptionsResult::kRun) << error;
    EXPECT_EQ(o.voiceInput, "/tmp/v.wav");
    AppOptions other;
    EXPECT_EQ(Parse({"--voice-input"}, &other, &error), AppOptionsResult::kBad);
    EXPECT_NE(AppOptionsUsage("zorvan").find("--voice-input"), std::string::npos);
}

TEST(AppOptions, TapInHallTakesAWindowPoint) {
    AppOptions o;
    std::string error;
    EXPECT_FALSE(o.tapInHall);
    // The text is split at the comma into x = 216 and y = 284.5; fractions are allowed.
    ASSERT_EQ(Parse({"--tap-in-hall", "216,284.5"}, &o, &error), AppOptionsResult::kRun) << error;
    EXPECT_TRUE(o.tapInHall);
    EXPECT_FLOAT_EQ(o.tapX, 216);
    EXPECT_FLOAT_EQ(o.tapY, 284.5f);
    EXPECT_NE(AppOptionsUsage("zorvan").find("--tap-in-hall"), std::string::npos);
    for (const char* bad : {"216", "216,", ",284", "a,b", "-1,5", "1,2,3", "1,inf"}) {
        AppOptions other;
        EXPECT_EQ(Parse({"--tap-in-hall", bad}, &other, &error), AppOptionsResult::kBad) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
        // A value with one good half, such as "216,", must not leave the flag set, or a tap would
        // go to an incomplete point.
        EXPECT_FALSE(other.tapInHall) << bad;
    }
}

} // namespace
