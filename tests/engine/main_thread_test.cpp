#include <gtest/gtest.h>

#include <thread>

#include "tests/support/EngineHarness.h"

USING_NS_CC;

namespace {

TEST(MainThreadTest, TheThreadThatMadeTheDirectorIsTheMainOneAcrossPurges) {
    testsupport::EngineHarness engine;
    engine.director();
    EXPECT_TRUE(CCDirector::isMainThread());
    bool other = true;
    std::thread([&] { other = CCDirector::isMainThread(); }).join();
    EXPECT_FALSE(other);

    // A director made again after a purge, even on another thread, doesn't move the main thread.
    CCDirector::purgeSharedDirector();
    std::thread([&] {
        CCDirector::sharedDirector();
        other = CCDirector::isMainThread();
    }).join();
    EXPECT_FALSE(other);
    EXPECT_TRUE(CCDirector::isMainThread());
}

} // namespace
