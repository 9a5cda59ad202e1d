#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/cocos2d.h"
#include "core/CGlobalData.h"
#include "data/settings/BuildSettings.h"
#include "data/website/CWebsiteMgr.h"
#include "hall/loading/CLoadingScene.h"
#include "hall/loading/CNetFailureDlg.h"
#include "include/Agent/CAgentBase.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/HttpTestServer.h"

namespace loadingtest {

// The channel agent with its own operations stubbed; it counts the login requests.
class CountingAgent : public CAgentBase {
public:
    void Login() override { ++logins; }
    void StartAnalytics() override { ++analytics; }
    void ShowChannelCharge() override {}
    void OnAppExit() override {}
    void OnTopButton(int) override {}
    void OnEnterForeground() override {}
    int ApplyTokenResult() override { return 0; }

    int logins = 0;
    int analytics = 0;
};

const int kHallTag = 4242;

// A loading scene over the generated bundle, a fresh writable folder and a loopback server that
// holds the download folder and the statistics endpoints.
class LoadingTest : public ::testing::Test {
protected:
    LoadingTest() {
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("common_ui.plist");
        CGlobalData::GetInstance()->SetScales(1.0f, 1.0f);
    }
    ~LoadingTest() override {
        CLoadingScene::SetAgent(nullptr);
        CLoadingScene::SetDownloadLimits(HttpDownloadLimits());
        CGlobalData::SetHallSceneFactory(nullptr);
        CGlobalData::DestroyInstance();
        CWebsiteMgr::DestroyInstance();
        ResetBuildSettings();
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCTextureCache::purgeSharedTextureCache();
    }

    void SetUp() override {
        ASSERT_TRUE(server.start());
        server.setReply("/sendUXW.html", testsupport::HttpReply::ok("ok"));
        server.setReply("/tj.php", testsupport::HttpReply::ok("ok"));
        ASSERT_TRUE(SetBuildSettings(BuildSettingsForBase(server.url("/"))));
        CWebsiteMgr::DestroyInstance();
        CLoadingScene::SetAgent(&agent);
        CGlobalData::SetHallSceneFactory([] {
            cocos2d::CCScene* hall = cocos2d::CCScene::create();
            hall->setTag(kHallTag);
            return hall;
        });
    }

    // The download folder's address of a file on the server.
    static std::string at(const std::string& file) { return "/download/" + file; }
    void serve(const std::string& file, const std::string& body) { server.setReply(at(file), testsupport::HttpReply::ok(body)); }
    void serveVersions(const std::string& children) { serve("version.xml", "<versions>" + children + "</versions>"); }
    static std::string table(const std::string& ver) { return "<table ver=\"" + ver + "\"><row id=\"1\"/></table>"; }
    static std::string entry(const std::string& name, const std::string& ver) {
        return "<file name=\"" + name + "\" ver=\"" + ver + "\"/>";
    }

    // Starts the scene and lets the second pass after which it prepares the hall scene.
    CLoadingScene* start() {
        cocos2d::CCScene* scene = CLoadingScene::scene();
        EXPECT_NE(scene, nullptr);
        h.runScene(scene);
        loading = testsupport::EngineHarness::findByType<CLoadingScene>(scene);
        h.advance(1.1f);
        return loading;
    }

    // Frames without time passing (the dialog's countdown stands still) until the condition holds;
    // bounded.
    bool waitFor(const std::function<bool()>& condition, double seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            h.step(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::vector<CNetFailureDlg*> dialogs() const {
        return testsupport::EngineHarness::findAllByType<CNetFailureDlg>(h.director()->getRunningScene());
    }
    bool waitForDialog() {
        return waitFor([&] { return !dialogs().empty(); });
    }
    bool waitForLogin() {
        return waitFor([&] { return agent.logins > 0 || !dialogs().empty(); }) && agent.logins > 0;
    }
    int requests(const std::string& file) const { return server.requestCount(at(file)); }
    // A file of the writable folder, or "(none)".
    std::string local(const std::string& name) const {
        std::ifstream in(files.writableFile(name), std::ios::binary);
        if (!in) return "(none)";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeLocal(const std::string& name, const std::string& content) const {
        std::ofstream(files.writableFile(name), std::ios::binary) << content;
    }

    // Statistics events of a code that reached the server.
    int eventsSent(int code) const {
        int n = 0;
        for (const testsupport::HttpRecordedRequest& r : server.requests()) {
            if (r.path == "/sendUXW.html" && r.body.find("cmdtype=" + std::to_string(code) + "&") != std::string::npos) ++n;
        }
        return n;
    }

    // Before the harness: the scene, ended with the harness, calls its agent as it goes.
    CountingAgent agent;
    testsupport::EngineHarness h;
    testsupport::EngineFiles files;
    testsupport::HttpTestServer server;
    CLoadingScene* loading = nullptr;
};

} // namespace loadingtest
