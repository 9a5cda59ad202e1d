#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/net/CClientSocket.h"
#include "core/net/ISocket.h"
#include "core/user/IUser.h"
#include "core/user/UserProfile.h"
#include "data/settings/BuildSettings.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/cocos2d.h"
#include "hall/lobby/CCGameHallView.h"
#include "hall/lobby/HallPages.h"
#include "include/Agent/CAgentBase.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FakeNetClock.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/ScriptedGameServer.h"
#include "tests/support/WaitUntil.h"
#include "ui/labels/CCCheckWidthLabelTTF.h"
#include "ui/layers/CCMainLayer.h"

namespace halltest {

using testsupport::ScriptedGameServer;

// The channel agent with the hall's switches in the test's hands; it counts what the hall asks.
class HallAgent : public CAgentBase {
public:
    // Only these two switches are set here; the others keep the base class's values until a test
    // calls a setter.
    HallAgent() {
        m_bGoodsSupport = true;
        m_bShowLobbyTitle = true;
    }
    void ShowChannelCharge() override { ++channelCharges; }
    void OnAppExit() override {}
    void OnTopButton(int param) override { topButtons.push_back(param); }
    void OnEnterForeground() override {}
    int ApplyTokenResult() override { return 0; }
    void OnHallEnter() override { ++hallEnters; }
    void BuyVip() override { ++vipBuys; }
    void ShowSysQuit() override { ++sysQuits; }
    const LobbyTopButton* GetTopButton(int index) override {
        // Presence of the key decides, not the mapped bool: nullEntries[2] = false still makes
        // index 2 return null. This lets a test put a gap in the list without changing the stored
        // buttons.
        if (nullEntries.count(index)) return nullptr;
        return CAgentBase::GetTopButton(index);
    }

    void SetGoodsSupported(bool on) { m_bGoodsSupport = on; }
    void SetTieBa(bool on) { m_bSupportTieBa = on; }
    void SetBuyVip(bool on) { m_bSupportBuyVip = on; }
    void SetSysQuit(bool on) { m_bUseSysQuit = on; }
    void SetTitle(bool on) { m_bShowLobbyTitle = on; }
    void AddGoodsForTest(const AgentGoods& goods) { m_vecGoods.push_back(goods); }
    void AddTopButton(const std::string& img, const std::string& tip, int param) {
        LobbyTopButton b;
        b.img = img;
        b.tipImg = tip;
        b.param = param;
        m_vecTopButtons.push_back(b);
    }

    int channelCharges = 0;
    int hallEnters = 0;
    int vipBuys = 0;
    int sysQuits = 0;
    // The param of each press, in call order, so a test can check both which buttons were pressed
    // and how often.
    std::vector<int> topButtons;
    std::map<int, bool> nullEntries;
};

// A page as the registry makes it: a plain group layer; the requests it was made with are kept.
struct PageLog {
    std::vector<HallPageRequest> requests;
};

// Shared by all tests in the process and never deleted. Its connection count therefore carries
// over from test to test, which is why Connect works from a baseline.
inline ScriptedGameServer& GameServer() {
    static ScriptedGameServer* server = new ScriptedGameServer();
    return *server;
}

// A hall view on a clean engine over the generated bundle; every page and part registered as a
// recording fake unless a test takes it away; the statistics go to a loopback HTTP server.
class HallViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TearDown does not put another clock back, so the one installed here must outlive the
        // fixture; SharedClock is never deleted for that reason.
        net::SetClock(&SharedClock());
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        CocosDenshion::SimpleAudioEngine::end();
        CocosDenshion::SimpleAudioEngine::clearHistory();
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("common_ui.plist");
        ASSERT_TRUE(stats.start());
        stats.setReply("/sendUXW.html", testsupport::HttpReply::ok("ok"));
        stats.setReply("/tj.php", testsupport::HttpReply::ok("ok"));
        // The statistics server must already be started, because its address goes into the
        // settings.
        ASSERT_TRUE(SetBuildSettings(BuildSettingsForBase(stats.url("/"))));
        CGlobalData* global = CGlobalData::GetInstance();
        global->SetScales(1.0f, 1.0f);
        CGlobalData::SetAgent(&agent);
        // Both loops cast plain integers to the enum, so the values must run from 0 without gaps
        // up to kCount. Parts or pages registered by a derived fixture must come after this SetUp,
        // or these fakes would replace them.
        for (int p = 0; p < static_cast<int>(HallPage::kCount); ++p) RegisterPage(static_cast<HallPage>(p));
        for (int p = 0; p < static_cast<int>(HallPart::kCount); ++p) {
            const HallPart part = static_cast<HallPart>(p);
            SetHallPartAction(part, [this, part](CCGameHallView&) { ++parts[part]; });
        }
    }
    void TearDown() override {
        // The hall goes first, while the agent, the global data and the registry it may call are
        // still in place. replaceScene only queues the new scene; the step of zero seconds lets
        // the switch happen without moving time on.
        h.director()->replaceScene(cocos2d::CCScene::create());
        h.step(0.0f);
        CGlobalData* global = CGlobalData::GetInstance();
        global->CloseSocket(0);
        // Clears messages still queued on the socket, so that the next test does not receive them.
        if (ISocket* socket = CClientSocket::GetInstance()->GetSocket()) socket->ClearQueues();
        CGlobalData::DestroyInstance();
        CGlobalData::SetAgent(nullptr);
        // The registered lambdas capture this fixture, so they must be gone before it is
        // destroyed.
        ClearHallRegistry();
        ResetBuildSettings();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }

    static testsupport::FakeNetClock& SharedClock() {
        static testsupport::FakeNetClock* shared = new testsupport::FakeNetClock();
        return *shared;
    }

    void RegisterPage(HallPage page) {
        SetHallPageFactory(page, [this, page](CCGameHallView&, const HallPageRequest& request) -> cocos2d::CCNode* {
            // The request is copied before the layer is made, so it can be read after the call. A
            // page never asked for has no entry in the map until something looks it up with [].
            pages[page].requests.push_back(request);
            return CCMainLayer::create();
        });
    }

    // Builds the hall (and lets it enter) on a scene of its own.
    CCGameHallView* Open() {
        hall = CCGameHallView::create();
        // EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_NE(hall, nullptr);
        h.runNode(hall);
        h.advance(0.1f);  // the page's busy overlay goes
        return hall;
    }

    // Installs a profile directly, with no login exchange and no connection. Each call fills a
    // fresh profile, so fields not set here have their defaults and nothing carries over from an
    // earlier call.
    void SignIn(const std::string& name = "Lumi", int32_t gold = 12345, int32_t ingots = 67, uint16_t head = 3,
                uint8_t vip = 0, uint16_t signInDay = 0xFFFF) {
        UserProfile profile;
        profile.userId = 4001;
        profile.headId = head;
        profile.vipLevel = vip;
        profile.nickname = name;
        profile.signInDay = signInDay;
        profile.wealth.gold = gold;
        profile.wealth.yuanbao = ingots;
        profile.wealth.items.push_back({11, 4});
        CGlobalData::GetInstance()->SetUserProfile(profile);
    }

    void Connect() {
        ScriptedGameServer& server = GameServer();
        // Read before connecting, so that a fast accept is not already in the baseline. With 4
        // earlier connections the wait is for 5, and 5 becomes the number that Sent filters on. A
        // failed ASSERT leaves only this helper, not the test that called it.
        const int before = server.Connections();
        ASSERT_EQ(1, CGlobalData::GetInstance()->Connect(server.address(), server.port()));
        ASSERT_TRUE(server.WaitForConnections(before + 1));
        connection = before + 1;
        ASSERT_EQ(ISocket::kStateConnected, CGlobalData::GetInstance()->GetConnectState());
    }
    void SignInConnected() {
        SignIn();
        Connect();
    }

    // The messages of this case's connection apart from heartbeats and the key word.
    std::vector<std::pair<int, std::vector<uint8_t>>> Sent(uint16_t mainCmd) {
        std::vector<std::pair<int, std::vector<uint8_t>>> out;
        for (const auto& m : GameServer().NonHeartbeats()) {
            // Other tests' traffic stays in the shared server's record, so the connection number
            // separates it. Before Connect that number is 0 and nothing of this case can match.
            if (m.connection != connection || m.packet.mainCmd != mainCmd) continue;
            out.push_back({m.packet.subCmd, m.packet.body});
        }
        return out;
    }
    // Waits for `count` messages of main 2 on this case's connection.
    bool WaitForSent(size_t count) {
        // The count is the total since Connect, not the number of new messages, and more than
        // count also satisfies it. A test waiting for one more must add those already seen.
        return testsupport::WaitUntil([&] { return Sent(2).size() >= count; });
    }
    static std::vector<uint8_t> Code(int32_t code) {
        // The four bytes are in the host's order: on a little-endian machine 258 becomes 02 01 00
        // 00.
        std::vector<uint8_t> b(4);
        std::memcpy(b.data(), &code, 4);
        return b;
    }

    // Statistics events of a code that reached the statistics server, after the main thread posted.
    int EventsSent(int code) {
        int n = 0;
        for (const testsupport::HttpRecordedRequest& r : stats.requests()) {
            // The closing & keeps code 12 from matching cmdtype=123; it also means the field must
            // be followed by another one.
            if (r.path == "/sendUXW.html" && r.body.find("cmdtype=" + std::to_string(code) + "&") != std::string::npos) ++n;
        }
        return n;
    }

    bool WaitForEvents(int code, int count) {
        // Zero-length frames run while waiting, so the main thread can post its events without the
        // engine's time advancing. The limit is five seconds of real time.
        return testsupport::WaitUntil([&] { return EventsSent(code) >= count; }, std::chrono::milliseconds(5000),
                                      [&] { h.step(0.0f); });
    }

    // Not the opposite of GroupsDisabled: when only some of the three groups are enabled, both
    // return false. Either needs Open to have run, since hall is dereferenced.
    bool GroupsEnabled() const {
        return hall->GetMainGroup()->m_bChildTouchEnabled && hall->GetSpeakerGroup()->m_bChildTouchEnabled &&
               hall->GetMissionGroup()->m_bChildTouchEnabled;
    }
    bool GroupsDisabled() const {
        return !hall->GetMainGroup()->m_bChildTouchEnabled && !hall->GetSpeakerGroup()->m_bChildTouchEnabled &&
               !hall->GetMissionGroup()->m_bChildTouchEnabled;
    }

    // Members are destroyed in reverse order, so the harness outlives the agent and the servers.
    // That is why TearDown drops the hall scene itself instead of leaving it to the harness.
    testsupport::EngineHarness h;
    testsupport::EngineFiles files;
    testsupport::HttpTestServer stats;
    HallAgent agent;
    std::map<HallPage, PageLog> pages;
    std::map<HallPart, int> parts;
    // Null until Open and not retained here; the running scene keeps it alive, so it must not be
    // used once that scene is replaced.
    CCGameHallView* hall = nullptr;
    int connection = 0;
};

// The login layer's stand-in: counts the login callback.
class LoginTarget : public cocos2d::CCObject {
public:
    // Deriving from CCObject and taking no argument lets this serve as a cocos2d call-function
    // selector.
    void OnStartLogin() { ++calls; }
    int calls = 0;
};

} // namespace halltest
