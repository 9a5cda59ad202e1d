#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/net/CClientSocket.h"
#include "core/user/IUser.h"
#include "core/user/UserProfile.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/cocos2d.h"
#include "table/top/CZorVanTop.h"
#include "table/top/TopBarServices.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FakeNetClock.h"
#include "tests/support/NullQuickChat.h"
#include "tests/support/ScriptedGameServer.h"
#include "ui/overlay/CTopTip.h"

namespace topbartest {

// The quick-chat panel as the bar sees it: a layer that counts the recording calls, in order.
using FakeQuickChat = testsupport::NullQuickChat;

// A table scene as the game layer builds it: the game layer (the global state's table layer) with
// the bar, a hidden chat panel and an effects layer for toasts, over the generated bundle.
class TopBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        net::SetClock(&clock);
        CocosDenshion::SimpleAudioEngine::end();
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("poker.plist");
        global = CGlobalData::GetInstance();
        global->SetScales(1.0f, 1.0f);
        game = cocos2d::CCLayer::create();
        effects = cocos2d::CCLayer::create();
        chat = FakeQuickChat::create();
        chat->setVisible(false);
        chat->setTouchEnabled(false);
        game->addChild(chat, 100);
        game->addChild(effects, 50);
        global->SetTableLayer(game);
        harness.runNode(game);
    }
    void TearDown() override {
        global->SetTableLayer(nullptr);
        if (server) {
            global->CloseSocket(0);
            if (ISocket* socket = CClientSocket::GetInstance()->GetSocket()) socket->ClearQueues();
        }
        topbar::SetSettingsFactory(nullptr);
        topbar::SetItemBuyOpener(nullptr);
        topbar::SetMissionViewFactory(nullptr);
        CGlobalData::DestroyInstance();
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    }

    // The bar on the game layer, handed the chat panel and the effects layer (unless told not to).
    CZorVanTop* AddBar(bool withChat = true) {
        bar = CZorVanTop::create();
        EXPECT_NE(nullptr, bar);
        if (withChat) bar->SetChatFrame(chat, effects);
        game->addChild(bar, 10);
        return bar;
    }
    IUser* SignIn(int32_t voiceItems) {
        UserProfile profile;
        profile.userId = 7001;
        profile.nickname = "tester";
        global->SetUserProfile(profile);
        IUser* user = global->GetUser();
        if (voiceItems > 0) user->AddItem({CZorVanTop::kVoiceItem, voiceItems});
        return user;
    }
    // A scripted server that leaves heartbeats unanswered, so the connection keeps no delay samples
    // of its own: the delay it reports is the age of the heartbeat on its way.
    void Connect() {
        server.reset(new testsupport::ScriptedGameServer());
        server->SetAnswerHeartbeats(false);
        ASSERT_EQ(1, global->Connect(server->address(), server->port()));
        ASSERT_TRUE(server->WaitForConnections(1));
        ASSERT_TRUE(server->WaitFor(1, 0, 2));  // the keyed heartbeat
    }
    // The messages but heartbeats that reached the server once a marker sent after them arrived.
    std::vector<testsupport::ScriptedGameServer::Message> SentToServer() {
        EXPECT_EQ(0, global->SendCmd(kMarker, kMarker));
        EXPECT_TRUE(server->WaitFor(1, kMarker, kMarker));
        std::vector<testsupport::ScriptedGameServer::Message> sent;
        for (const auto& m : server->NonHeartbeats())
            if (m.packet.mainCmd != kMarker) sent.push_back(m);
        return sent;
    }
    // The texts of the toasts on the effects layer, oldest first.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (CTopTip* tip : testsupport::EngineHarness::findAllByType<CTopTip>(effects))
            texts.push_back(tip->GetLabel()->getString());
        return texts;
    }
    static bool Shows(cocos2d::CCSprite* sprite, const char* picture) {
        return sprite && sprite->getTexture() ==
                             cocos2d::CCTextureCache::sharedTextureCache()->addImage(picture);
    }
    // The connection's worker lives for the process and may read its clock after a case ends.
    static testsupport::FakeNetClock& SharedClock() {
        static testsupport::FakeNetClock* shared = new testsupport::FakeNetClock();
        return *shared;
    }
    static constexpr uint16_t kMarker = 99;

    testsupport::FakeNetClock& clock = SharedClock();
    testsupport::EngineFiles files;
    testsupport::EngineHarness harness;
    std::unique_ptr<testsupport::ScriptedGameServer> server;
    CGlobalData* global = nullptr;
    cocos2d::CCLayer* game = nullptr;
    cocos2d::CCLayer* effects = nullptr;
    FakeQuickChat* chat = nullptr;
    CZorVanTop* bar = nullptr;
};

} // namespace topbartest
