#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/SimpleAudioEngine.h"
#include "app/AppDelegate.h"
#include "core/CGlobalData.h"
#include "engine/files/CCUserDefault.h"
#include "include/Agent/CAgentBase.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FileUtilsOverride.h"
#include "tests/support/TempDir.h"

// The shared agent with the channel's own operations stubbed; counts the foreground calls and
// lets the test choose the channel's mute state.
class AppTestAgent : public CAgentBase {
public:
    void ShowChannelCharge() override {}
    void OnAppExit() override {}
    void OnTopButton(int) override {}
    void OnEnterForeground() override { ++foregroundCalls; }
    int ApplyTokenResult() override { return 0; }
    int GetMuteState() override { return muteState; }

    int foregroundCalls = 0;
    int muteState = 0;
};

// A clean engine over a bundle of the generated common sheet and an "Agent.xml" the test writes,
// with a fresh writable folder and settings store.
class AppTest : public ::testing::Test {
protected:
    AppTest() : m_files(bundleDir.path() + "/", writableDir.path() + "/") {
        namespace fs = std::filesystem;
        const fs::path generated = testsupport::EngineFiles::bundle();
        for (const char* name : {"common_ui.plist", "common_ui.png", "public_asset_public_bg.png"}) {
            fs::copy_file(generated / name, fs::path(bundleDir.path()) / name);
        }
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        CocosDenshion::SimpleAudioEngine::end();
        CocosDenshion::SimpleAudioEngine::clearHistory();
    }
    ~AppTest() override {
        CGlobalData::DestroyInstance();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }

    // The "Agent" element's attributes.
    void writeAgent(const std::string& attributes) {
        const std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<AgentConfig><Agent " +
                                 attributes + "/></AgentConfig>\n";
        std::FILE* f = std::fopen(bundleDir.file("Agent.xml").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    testsupport::TempDir bundleDir;
    testsupport::TempDir writableDir;
    testsupport::EngineHarness engine;
    AppTestAgent agent;

private:
    testsupport::FileUtilsOverride m_files;
};
