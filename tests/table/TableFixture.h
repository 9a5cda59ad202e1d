/*
 * Brings up a table scene whose network traffic goes to a scripted server in the same process.
 * Setup resets shared engine state, installs the seams, connects, and builds the scene last;
 * teardown takes it apart in the opposite direction, scene before connection and global data.
 * Tests then read what the client sent through helpers that filter out heartbeats and match polls,
 * which would otherwise shift the counts by timing.
 */
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "core/CGlobalData.h"
#include "core/net/CClientSocket.h"
#include "core/util/LayoutScale.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/cocos2d.h"
#include "table/game/CZorVanGame.h"
#include "table/game/TableSeams.h"
#include "table/records/SeatInfo.h"
#include "table/scene/CTabelScene.h"
#include "table/seat/CZorVanPlayer.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FakeNetClock.h"
#include "tests/support/NullQuickChat.h"
#include "tests/support/ScriptedGameServer.h"
#include "tests/support/WaitUntil.h"

namespace tabletest {

// A running table scene over the generated bundle, its global state connected to a scripted game
// server, scales at 1. The quick-chat panel and the loudspeaker are plain layers.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("common_ui.plist");
        // Set before Connect, so that the connection runs on the fake clock from its start.
        net::SetClock(&SharedClock());
        LayoutScale::Set(1.0f, 1.0f);
        CocosDenshion::SimpleAudioEngine::end();
        CocosDenshion::SimpleAudioEngine::clearHistory();
        global = CGlobalData::GetInstance();
        TableSeams& seams = GetTableSeams();
        // Starts from default seams, so hooks set by an earlier test can't leak in.
        seams = TableSeams();
        seams.makeQuickChat = [this](const cocos2d::CCPoint& at, cocos2d::CCNode*) {
            chat = testsupport::NullQuickChat::create();
            chat->setPosition(at);
            return static_cast<IQuickChat*>(chat);
        };
        seams.makeSpeakerLayer = [] { return static_cast<cocos2d::CCNode*>(cocos2d::CCLayer::create()); };
        // The connection must stand before the scene is built, because the match panel sends its
        // poll while being built and the last wait below expects it on connection 1.
        ASSERT_EQ(1, global->Connect(server.address(), server.port()));
        ASSERT_TRUE(server.WaitForConnections(1));
        ASSERT_TRUE(server.WaitFor(1, 0, 2));
        scene = h.runScene(CTabelScene::scene());
        game = h.findByType<CZorVanGame>(scene);
        // The game is found by type in the scene tree; stopping here keeps tests from running on a
        // null pointer.
        ASSERT_NE(game, nullptr);
        // The match panel polls once when it is built.
        ASSERT_TRUE(server.WaitFor(1, 82, 1));
    }
    void TearDown() override {
        h.director()->replaceScene(cocos2d::CCScene::create());
        // The step lets the director carry out the scene change, so the table's nodes are released
        // while the socket and global data still exist.
        h.step(0);
        global->CloseSocket(0);
        // The socket is reached through a singleton, so packets left in its queues could otherwise
        // turn up in the next test.
        if (ISocket* socket = CClientSocket::GetInstance()->GetSocket()) socket->ClearQueues();
        CGlobalData::DestroyInstance();
        // Drops the quick-chat hook, which captures this fixture.
        GetTableSeams() = TableSeams();
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    }
    testsupport::NullQuickChat* chat = nullptr;  // owned by the table
    static testsupport::FakeNetClock& SharedClock() {
        // Created on first use and never deleted, so the pointer given to net::SetClock stays
        // valid after a fixture is gone.
        static testsupport::FakeNetClock* shared = new testsupport::FakeNetClock();
        return *shared;
    }

    // Values follow from the chair so that seats can be told apart: chair 2 gets head 3 and 14000
    // gold.
    static SeatInfo Record(uint16_t chair, uint32_t userId, const char* name) {
        SeatInfo info;
        info.Chair = chair;
        info.UserId = userId;
        info.Nickname = name;
        info.HeadId = static_cast<uint16_t>(chair + 1);
        info.Gold = 12000 + 1000 * chair;
        return info;
    }
    // The messages of the table's connection other than heartbeats and the match panel's polls
    // (82/1), once `count` came.
    using Message = testsupport::ScriptedGameServer::Message;
    static bool IsMatchPoll(const Message& m) { return m.packet.mainCmd == 82 && m.packet.subCmd == 1; }
    static std::vector<Message> WithoutPolls(const std::vector<Message>& all) {
        std::vector<Message> out;
        for (const Message& m : all) {
            if (m.packet.mainCmd == 0 && m.packet.subCmd == 2) continue;  // heartbeat
            if (!IsMatchPoll(m)) out.push_back(m);
        }
        return out;
    }
    std::vector<Message> Others() const { return WithoutPolls(server.Messages()); }
    // Waits for at least `count` messages and then reads the list again, so more may be returned.
    // On a timeout the test is marked failed but still gets what came.
    std::vector<Message> Sent(size_t count) {
        EXPECT_TRUE(server.WaitUntil([&](const std::vector<Message>& all) { return WithoutPolls(all).size() >= count; }));
        return Others();
    }
    // Setup has already waited for one poll, so compare with an earlier reading instead of
    // expecting zero.
    size_t MatchPolls() const {
        size_t n = 0;
        for (const Message& m : server.NonHeartbeats()) n += IsMatchPoll(m) ? 1 : 0;
        return n;
    }
    // Looks at the length of the receive queue without taking packets out, so a test can wait for
    // arrival before it steps the pump.
    bool WaitQueued(int count) {
        ISocket* socket = CClientSocket::GetInstance()->GetSocket();
        return testsupport::WaitUntil([&] { return socket->GetRecvQueueCount() >= count; });
    }

    // Members are destroyed in reverse order: the harness first, then the server, then the files.
    testsupport::EngineFiles files;
    testsupport::ScriptedGameServer server;
    testsupport::EngineHarness h;
    CGlobalData* global = nullptr;
    cocos2d::CCScene* scene = nullptr;
    CZorVanGame* game = nullptr;
};

} // namespace tabletest
