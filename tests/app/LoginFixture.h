#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/login/CCLoginLayer.h"
#include "app/login/LoginHooks.h"
#include "core/CGlobalData.h"
#include "core/net/CClientSocket.h"
#include "data/locallog/CLocalLogMgr.h"
#include "data/settings/BuildSettings.h"
#include "engine/cocos2d.h"
#include "tests/agent/TestAgent.h"
#include "tests/core/ProfileBodies.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FakeNetClock.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/ScriptedGameServer.h"
#include "tests/support/WaitUntil.h"
#include "ui/keypad/CCKeyPadVectorNode.h"

namespace logintest {

using testsupport::ScriptedGameServer;

// The agent with its login switches and views in the test's hands.
class LoginAgent : public TestAgent {
public:
    void SetSwitches(bool anonymous, bool loggedIn) {
        m_bAnonymous = anonymous;
        m_bLoggedIn = loggedIn;
    }
    void SetUseSysQuit(bool use) { m_bUseSysQuit = use; }
    void SetPlatformLogin(bool on) { m_bPlatformLogin = on; }
    void ShowLoginView() override { ++loginViews; }
    void ShowSysQuit() override { ++sysQuits; }
    void StopPayPolling() override { ++payPollingStops; }
    void OnExchangeSubmitted(int itemId, int count, const char* itemName) override {
        exchanges.push_back(std::to_string(itemId) + " " + std::to_string(count) + " " + (itemName ? itemName : ""));
    }
    void Pay(int goodsId, int count, int unitPrice) override {
        pays.push_back(std::to_string(goodsId) + " x" + std::to_string(count) + " at " + std::to_string(unitPrice));
    }
    void SetGoods(const std::vector<AgentGoods>& goods, bool multiBuy) {
        m_vecGoods = goods;
        m_bSupportMultiBuy = multiBuy;
    }

    int loginViews = 0;
    int sysQuits = 0;
    int payPollingStops = 0;
    std::vector<std::string> exchanges;  // "item count name" per submitted exchange
    std::vector<std::string> pays;       // "goods xcount at price" per payment
};

const int kTableSceneTag = 4711;
const uint16_t kRoomId = 10037;        // an auto-seat room
const uint16_t kMemberRoomId = 10036;  // type 6
const uint16_t kRedirectRoomId = 10031;

// The servers live for the whole test program: the server table is read once per process, so the
// ports it names must stay the same. Each connection replaces the previous one.
inline ScriptedGameServer& HallServer() {
    static ScriptedGameServer* server = new ScriptedGameServer();
    return *server;
}
inline ScriptedGameServer& RoomServer() {
    static ScriptedGameServer* server = new ScriptedGameServer();
    return *server;
}

inline std::string ServerTable() {
    const std::string hall = std::to_string(HallServer().port());
    const std::string room = std::to_string(RoomServer().port());
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<list>\n"
           "<server id=\"10030\" type=\"3\" addr=\"127.0.0.1\" port=\"" + hall + "\" name=\"hall\"/>\n"
           "<server id=\"10037\" type=\"1\" addr=\"127.0.0.1\" port=\"" + room + "\" name=\"classic\"/>\n"
           "<server id=\"10031\" type=\"2\" addr=\"127.0.0.1\" port=\"" + room + "\" name=\"multi\"/>\n"
           "<server id=\"10036\" type=\"6\" addr=\"127.0.0.1\" port=\"" + room + "\" name=\"members\"/>\n"
           "</list>\n";
}

// Type 0: 1 and 10; type 1: 3 and 15.
const char kMissionTable[] = R"(<?xml version="1.0"?>
<missions><mission id="1" type="0"/><mission id="3" type="1"/><mission id="10" type="0"/>
<mission id="15" type="1"/></missions>
)";

inline std::vector<uint8_t> I32(int32_t value) {
    std::vector<uint8_t> b(4);
    std::memcpy(b.data(), &value, 4);
    return b;
}

// A hall scene over the generated bundle, the two loopback game servers and a loopback HTTP server
// for the statistics; the login hooks installed with a test agent, the table scene a tagged stub.
class LoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        net::SetClock(&SharedClock());
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("common_ui.plist");
        ASSERT_TRUE(stats.start());
        stats.setReply("/sendUXW.html", testsupport::HttpReply::ok("ok"));
        stats.setReply("/tj.php", testsupport::HttpReply::ok("ok"));
        ASSERT_TRUE(SetBuildSettings(BuildSettingsForBase(stats.url("/"))));
        writeFile("phoneServer2.xml", ServerTable());
        writeFile("mission.xml", kMissionTable);

        agent.SetDevice(&device);
        agent.SetSwitches(true, false);
        InstallLoginHooks(&agent);
        CGlobalData* global = CGlobalData::GetInstance();
        global->SetScales(1.0f, 1.0f);
        global->SetResourceReady(1);
        CCLoginLayer::SetTableSceneFactory([] {
            cocos2d::CCScene* table = cocos2d::CCScene::create();
            table->setTag(kTableSceneTag);
            return table;
        });
        hallBase = HallServer().Connections();
        roomBase = RoomServer().Connections();
    }
    void TearDown() override {
        // The hall scene leaves while the global state it clears still exists.
        h.director()->replaceScene(cocos2d::CCScene::create());
        h.step(0.0f);
        CGlobalData* global = CGlobalData::GetInstance();
        global->CloseSocket(0);
        if (ISocket* socket = CClientSocket::GetInstance()->GetSocket()) socket->ClearQueues();
        CCLoginLayer::SetTableSceneFactory(nullptr);
        RemoveLoginHooks(&agent);
        CGlobalData::DestroyInstance();
        CLocalLogMgr::DestroyInstance();
        ResetBuildSettings();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }

    static testsupport::FakeNetClock& SharedClock() {
        static testsupport::FakeNetClock* shared = new testsupport::FakeNetClock();
        return *shared;
    }
    void writeFile(const std::string& name, const std::string& content) {
        std::ofstream(files.writableFile(name), std::ios::binary) << content;
    }

    // Runs a fresh hall scene (its entry starts the login) and returns its login layer.
    CCLoginLayer* enterHall() {
        h.runScene(CCLoginLayer::scene());
        layer = CCLoginLayer::Current();
        return layer;
    }
    // Frames of dt until the condition holds; bounded.
    bool frames(const std::function<bool()>& done, float dt = 1.0f / 30) {
        return testsupport::WaitUntil(done, std::chrono::milliseconds(5000), [&] { h.step(dt); });
    }
    // The hall connection's number among the hall server's connections of this test (1 first).
    int hallConnection(int n = 1) const { return hallBase + n; }
    int roomConnection(int n = 1) const { return roomBase + n; }
    // Frames until the server has the message from that connection: the client answers in frames.
    bool got(ScriptedGameServer& server, int connection, uint16_t mainCmd, uint16_t subCmd) {
        return frames([&] {
            for (const auto& m : server.NonHeartbeats())
                if (m.connection == connection && m.packet.mainCmd == mainCmd && m.packet.subCmd == subCmd) return true;
            return false;
        });
    }
    bool hallGot(uint16_t mainCmd, uint16_t subCmd, int n = 1) {
        return got(HallServer(), hallConnection(n), mainCmd, subCmd);
    }
    bool roomGot(uint16_t mainCmd, uint16_t subCmd, int n = 1) {
        return got(RoomServer(), roomConnection(n), mainCmd, subCmd);
    }
    // Messages of one connection other than heartbeats.
    static std::vector<ScriptedGameServer::Message> Of(ScriptedGameServer& server, int connection) {
        std::vector<ScriptedGameServer::Message> out;
        for (const auto& m : server.NonHeartbeats())
            if (m.connection == connection) out.push_back(m);
        return out;
    }
    int32_t state() const { return CGlobalData::GetInstance()->GetState(); }
    cocos2d::CCNode* busy() const { return layer ? layer->getChildByTag(CCLoginLayer::kBusyTag) : nullptr; }
    cocos2d::CCScene* running() const { return h.director()->getRunningScene(); }

    // Logs in at the hall server up to the state "in the hall" (1/10, 1/100, 1/11, 1/111).
    void loginToHall(const profilebody::Content& profile = profilebody::Content()) {
        enterHall();
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(hallGot(1, 10));
        HallServer().Send(1, 100, I32(profile.userId));
        ASSERT_TRUE(frames([&] { return !Of(HallServer(), hallConnection()).empty() &&
                                        Of(HallServer(), hallConnection()).back().packet.subCmd == 11; }));
        HallServer().Send(1, 111, profilebody::HallProfile(profile));
        ASSERT_TRUE(frames([&] { return state() == CGlobalData::kStateHall; }));
    }

    testsupport::EngineHarness h;
    testsupport::EngineFiles files;
    testsupport::HttpTestServer stats;
    FakeDevice device{"0123456789ABCDEF0123456789ABCDEF"};
    LoginAgent agent;
    CCLoginLayer* layer = nullptr;
    int hallBase = 0;
    int roomBase = 0;
};

} // namespace logintest
