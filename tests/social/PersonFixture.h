/*
 * Opens the person page over a small, known world: the constructor writes and loads the item and
 * level tables and starts the engine on a page. A test then signs in, connects if it needs the
 * server, and calls Open. One server is shared by the whole run, so the connection number set by
 * Connect decides which messages belong to the current test. The destructor undoes the
 * process-wide state in a fixed order, from the screens down to the caches.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CGlobalData.h"
#include "core/net/CClientSocket.h"
#include "core/net/ISocket.h"
#include "core/user/IUser.h"
#include "core/user/UserProfile.h"
#include "core/util/LayoutScale.h"
#include "data/ManagerRegistry.h"
#include "data/item/ItemManager.h"
#include "data/level/LevelManager.h"
#include "data/locallog/CLocalLogMgr.h"
#include "engine/cocos2d.h"
#include "social/person/CCPersonInfoLogViewEX.h"
#include "social/person/PersonPageSeams.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FakeNetClock.h"
#include "tests/support/RecordingPage.h"
#include "tests/support/ScriptedGameServer.h"
#include "tests/support/WaitUntil.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/windows/CMessageBox.h"

namespace persontest {

using testsupport::RecordingPage;

// Stands in for the bag page of the bag tab.
class FakeBag : public cocos2d::CCLayer {
public:
    // Autoreleased in the cocos2d way: the caller does not own the result, which lives on only if
    // a parent retains it.
    static FakeBag* create() {
        FakeBag* b = new FakeBag();
        b->init();
        b->autorelease();
        return b;
    }
};

// Never deleted, so connection numbers and received messages go on growing from test to test.
inline testsupport::ScriptedGameServer& Server() {
    static testsupport::ScriptedGameServer* server = new testsupport::ScriptedGameServer();
    return *server;
}

const int32_t kUserId = 4711;
// UTF-8 texts.
const char* const kRose = "\xe7\x8e\xab\xe7\x91\xb0";  // 玫瑰

// A clean engine over the generated bundle, scales at 1, an item table (item 5, 6, 7 and 28 the
// membership cards, 42 a rose, 43 an egg), a level table and a page to open the screens on.
class PersonTest : public ::testing::Test {
protected:
    PersonTest() {
        net::SetClock(&Clock());
        // Drops textures and frames left over from earlier tests before the common sheet is loaded
        // into the empty frame cache.
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("common_ui.plist");
        CGlobalData::GetInstance()->SetScales(1.0f, 1.0f);
        // The escaped breaks turn into literal <br> marks once the XML is parsed, so the red
        // card's description has four parts while the other cards have no break.
        WriteFile("person_items.xml",
                  std::string("<items>"
                              "<item sno=\"5\" type=\"4\" name=\"Red\" desc=\"Red card&lt;br&gt;one&lt;br&gt;two&lt;br&gt;three\"/>"
                              "<item sno=\"6\" type=\"4\" name=\"Blue\" desc=\"Blue card\"/>"
                              "<item sno=\"7\" type=\"4\" name=\"Gold\" desc=\"Gold card\"/>"
                              "<item sno=\"28\" type=\"4\" name=\"Vip\" desc=\"Vip card\"/>"
                              "<item sno=\"42\" type=\"4\" name=\"") + kRose + "\"/>"
                  "<item sno=\"43\" type=\"4\" name=\"Egg\"/></items>");
        items()->Load(files.writableFile("person_items.xml"));
        // With these thresholds the sample profile's 220 experience falls in level 2: 120 of the
        // 500 points between 100 and 600.
        WriteFile("person_levels.xml", "<levels><level lv=\"1\" exp=\"0\"/><level lv=\"2\" exp=\"100\"/>"
                                       "<level lv=\"3\" exp=\"600\"/></levels>");
        levels()->Load(files.writableFile("person_levels.xml"));
        CLocalLogMgr::GetInstance()->personLogs.clear();
        // The lambda captures this fixture and counts its calls, so the destructor has to remove
        // it.
        GetPersonPageSeams().makeBagPage = [this]() -> cocos2d::CCNode* {
            ++bagsMade;
            return FakeBag::create();
        };
        page = RecordingPage::create();
        h->runNode(page);
    }
    ~PersonTest() override {
        GetPersonPageSeams().makeBagPage = nullptr;
        CLocalLogMgr::GetInstance()->personLogs.clear();
        // The new scene takes over during the step, so the page and all it holds are released
        // while the global data and the engine are still there.
        h->director()->replaceScene(cocos2d::CCScene::create());
        h->step(0);
        CGlobalData* global = CGlobalData::GetInstance();
        global->CloseSocket(0);
        // Closing the connection leaves the client socket object in place, so its queues are
        // emptied for the next test.
        if (ISocket* socket = CClientSocket::GetInstance()->GetSocket()) socket->ClearQueues();
        CGlobalData::DestroyInstance();
        // Ended by hand because members are destroyed only after this body, and the caches below
        // are to be purged once the engine has gone.
        h.reset();
        LayoutScale::Set(1.0f, 1.0f);
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCTextureCache::purgeSharedTextureCache();
    }
    static testsupport::FakeNetClock& Clock() {
        static testsupport::FakeNetClock* shared = new testsupport::FakeNetClock();
        return *shared;
    }
    // The cast is unchecked: it relies on the registry holding an ItemManager under this id, as
    // the next line does for levels.
    static ItemManager* items() { return static_cast<ItemManager*>(GetManager(MANAGER_ITEM)); }
    static LevelManager* levels() { return static_cast<LevelManager*>(GetManager(MANAGER_LEVEL)); }

    void WriteFile(const std::string& name, const std::string& text) {
        // A file that cannot be opened is skipped without a message, so the trouble shows later as
        // a missing table entry.
        if (FILE* f = std::fopen(files.writableFile(name).c_str(), "w")) {
            std::fputs(text.c_str(), f);
            std::fclose(f);
        }
    }

    // A fresh copy on each call; a test may change fields before handing it to SignIn.
    UserProfile Profile() const {
        UserProfile p;
        p.userId = kUserId;
        p.headId = 5;
        p.nickname = "Lumi";
        p.level = 2;
        p.infoB = 1394121600;  // 2014-03-07 00:00 at UTC+8
        p.infoC = 77;          // charm
        p.infoD = 220;         // experience
        p.gameStats = {0, 3, 4, 1, 0, 9, 0, static_cast<int32_t>(0x00050000)};
        p.wealth.gold = 30000;
        p.wealth.yuanbao = 12;
        p.wealth.jcoins = 8;
        return p;
    }
    void SignIn(const UserProfile& profile) { CGlobalData::GetInstance()->SetUserProfile(profile); }
    void SignIn() { SignIn(Profile()); }
    // A failed assertion here leaves this helper but not the calling test. The connection number
    // then keeps its old value, 0 at first, which matches no connection.
    void Connect(int32_t state = CGlobalData::kStateHall) {
        testsupport::ScriptedGameServer& server = Server();
        // The server counts across tests: if two connections were made before, this one is number
        // 3.
        const int before = server.Connections();
        ASSERT_EQ(1, CGlobalData::GetInstance()->Connect(server.address(), server.port()));
        ASSERT_TRUE(server.WaitForConnections(before + 1));
        // The server can see the connection before the client has finished its side, so both ends
        // are awaited before the state is set.
        ASSERT_TRUE(testsupport::WaitUntil([] { return CClientSocket::GetInstance()->GetState() == 2; }));
        connection = before + 1;
        CGlobalData::GetInstance()->SetState(state);
    }

    // The page on the test's screen, built and on its first tab.
    CCPersonInfoLogViewEX* Open(uint8_t mode) {
        person = CCPersonInfoLogViewEX::create(mode);
        // The page becomes the parent; the person pointer is borrowed and holds only while the
        // view stays on the page.
        page->addChild(person);
        h->advance(0.2f);
        return person;
    }

    // The messages of this case's connection of one main command, as (sub, body).
    std::vector<std::pair<int, std::vector<uint8_t>>> Sent(uint16_t mainCmd) {
        std::vector<std::pair<int, std::vector<uint8_t>>> out;
        for (const auto& m : Server().NonHeartbeats()) {
            // Skips messages from earlier tests, which the shared server still keeps.
            if (m.connection != connection || m.packet.mainCmd != mainCmd) continue;
            out.push_back({m.packet.subCmd, m.packet.body});
        }
        return out;
    }
    std::vector<std::vector<uint8_t>> SentOf(uint16_t mainCmd, uint16_t subCmd) {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& m : Sent(mainCmd)) {
            if (m.first == subCmd) out.push_back(m.second);
        }
        return out;
    }
    // Counts everything sent under this command since Connect, so pass the expected total and not
    // the number of new messages.
    bool WaitForSent(uint16_t mainCmd, size_t count) {
        return testsupport::WaitUntil([&] { return Sent(mainCmd).size() >= count; });
    }
    // Nothing more can be in flight: a marker message sent after the action has arrived.
    void Flush() {
        // Earlier markers are still in the list, so the wait is for one more than before; a second
        // Flush waits for two. One connection delivers in order, so whatever was sent earlier has
        // arrived too.
        const size_t before = Sent(99).size();
        CGlobalData::GetInstance()->SendMsg(99, 1, nullptr, 0);
        ASSERT_TRUE(WaitForSent(99, before + 1));
    }

    // The strings of the TTF labels below the node, in tree order.
    static std::vector<std::string> texts(cocos2d::CCNode* node) {
        std::vector<std::string> out;
        for (cocos2d::CCLabelTTF* l : testsupport::EngineHarness::findAllByType<cocos2d::CCLabelTTF>(node)) {
            out.push_back(l->getString());
        }
        return out;
    }
    // Compares whole label strings; a part of a label's text does not match.
    static bool hasText(cocos2d::CCNode* node, const std::string& text) {
        for (const std::string& t : texts(node)) {
            if (t == text) return true;
        }
        return false;
    }
    // Starts from the middle in the node's own space, (100, 40) for a size of 200 by 80, and lets
    // the conversion apply the positions and scales of all its parents.
    static cocos2d::CCPoint centreOf(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::ccp(size.width / 2, size.height / 2));
    }
    void tapOn(cocos2d::CCNode* node) {
        const cocos2d::CCPoint p = centreOf(node);
        h->tap(p.x, p.y);
        // Runs one frame without letting time pass, so changes that wait for the next frame are in
        // place when this returns.
        h->step(0);
    }
    void snap(const std::string& name) { EXPECT_TRUE(h->snapshot(name + ".png")); }

    // Declared before the engine and so built first: the files are in place when the harness
    // starts.
    testsupport::EngineFiles files;
    // Held by pointer so that the destructor can end the engine in the middle of its work.
    std::unique_ptr<testsupport::EngineHarness> h{new testsupport::EngineHarness()};
    RecordingPage* page = nullptr;
    CCPersonInfoLogViewEX* person = nullptr;
    int bagsMade = 0;
    int connection = 0;
};

} // namespace persontest
