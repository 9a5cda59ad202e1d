/*
 * Calls the agent's login, pay and busy-overlay hooks directly and checks what they do to the
 * global state, the running scene and the layers. The engine harness, the agent and its counters
 * come from the fixture, while CGlobalData is a singleton that agent and tests both work on. Scene
 * changes need a frame to show, hence the h.step calls between an action and its check. Pointers
 * to local objects are taken back from the agent before a test returns.
 */
#include "tests/app/LoginFixture.h"
#include "include/Agent/IAgentCallBack.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/windows/CMessageBox.h"

using namespace logintest;
using testsupport::EngineHarness;

namespace {

class CountingCallback : public IAgentCallBack {
public:
    void OnAgentLogin() override { ++calls; }
    int calls = 0;
};

} // namespace

TEST_F(LoginTest, LoginFinishedWithoutCallbackEntersAFreshHall) {
    h.runNode(cocos2d::CCNode::create());
    // Starts from another state, so the check below passes only if OnLoginFinished changed it.
    CGlobalData::GetInstance()->SetState(CGlobalData::kStateHall);
    agent.OnLoginFinished();
    EXPECT_EQ(state(), CGlobalData::kStateStarted);
    // In cocos2d-x a replaced scene becomes the running one at the next frame, not at the call.
    h.step(0.0f);
    EXPECT_EQ(running()->getTag(), CCLoginLayer::kSceneTag);
    EXPECT_NE(CCLoginLayer::Current(), nullptr);
}

TEST_F(LoginTest, LoginFinishedWithCallbackOnlyTellsIt) {
    cocos2d::CCScene* before = h.runNode(cocos2d::CCNode::create());
    CountingCallback callback;
    agent.SetCallback(&callback);
    agent.OnLoginFinished();
    // Gives a scene change the frame it would need, so the unchanged scene below shows that none
    // was asked for.
    h.step(0.0f);
    EXPECT_EQ(callback.calls, 1);
    EXPECT_EQ(running(), before);
    agent.ClearCallback();
}

TEST_F(LoginTest, TokenVerifiedRaisesThePlatformLoginFlagOnlyWhenAccepted) {
    // The refused result goes first: after an accepted one the flag would already be 1 and a wrong
    // raise could not be seen.
    agent.tokenResult = 0;
    agent.OnTokenVerified();
    EXPECT_EQ(CGlobalData::GetInstance()->IsPlatformLoginDone(), 0);
    agent.tokenResult = 1;
    agent.OnTokenVerified();
    EXPECT_EQ(CGlobalData::GetInstance()->IsPlatformLoginDone(), 1);
}

TEST_F(LoginTest, ConnectionLossStopsPayPollingOnTheMainThread) {
    CGlobalData* global = CGlobalData::GetInstance();
    global->OnClosed(nullptr);  // as the worker reports it
    EXPECT_EQ(agent.payPollingStops, 0);
    global->Update(0.0f);
    EXPECT_EQ(agent.payPollingStops, 1);
    global->Update(0.0f);
    EXPECT_EQ(agent.payPollingStops, 1);
}

TEST_F(LoginTest, BusyOverlayOfTheAgentGoesOnTheHallElseTheTable) {
    agent.SetSwitches(false, false);  // the hall waits for the channel: no login overlay of its own
    enterHall();
    cocos2d::CCNode* scene = CGlobalData::GetInstance()->GetHallLayer();
    ASSERT_NE(scene, nullptr);
    agent.ShowBusy("wait", 0.0f);
    auto* busy = dynamic_cast<CCLoadingShadowLayer*>(scene->getChildByTag(CAgentBase::kBusyTag));
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->getZOrder(), 11);
    EXPECT_STREQ(busy->GetLabel()->getString(), "wait");
    agent.ShowBusy(nullptr, 0.0f);  // replaces it
    // Counted by hand, since getChildByTag stops at the first match and would hide a second
    // overlay.
    int tagged = 0;
    for (cocos2d::CCObject* o : scene->getChildren()->data())
        tagged += static_cast<cocos2d::CCNode*>(o)->getTag() == CAgentBase::kBusyTag ? 1 : 0;
    EXPECT_EQ(tagged, 1);
    agent.HideBusy();
    EXPECT_EQ(scene->getChildByTag(CAgentBase::kBusyTag), nullptr);

    agent.ShowBusy("timed", 2.0f);
    // 1.5 s is short of the 2 s limit, while 1.5 + 1.0 = 2.5 s is past it.
    h.advance(1.5f);
    EXPECT_NE(scene->getChildByTag(CAgentBase::kBusyTag), nullptr);
    h.advance(1.0f);
    EXPECT_EQ(scene->getChildByTag(CAgentBase::kBusyTag), nullptr);

    // Without a hall the table screen takes it; with neither nothing happens.
    h.director()->replaceScene(cocos2d::CCScene::create());
    h.step(0.0f);
    // The node is autoreleased and gets no parent, so no frame is run while it is in use: that
    // would drain the pool.
    cocos2d::CCNode* table = cocos2d::CCNode::create();
    CGlobalData::GetInstance()->SetTableLayer(table);
    agent.ShowBusy("table", 0.0f);
    EXPECT_NE(table->getChildByTag(CAgentBase::kBusyTag), nullptr);
    agent.HideBusy();
    EXPECT_EQ(table->getChildByTag(CAgentBase::kBusyTag), nullptr);
    CGlobalData::GetInstance()->SetTableLayer(nullptr);
    agent.ShowBusy("none", 0.0f);
    agent.HideBusy();
}

TEST_F(LoginTest, ErrorBoxOfTheGlobalStateOpensOnTheLoginLayer) {
    FakeDevice noId(nullptr);
    agent.SetDevice(&noId);
    enterHall();  // the account can't be made: the box instead of 1/10
    CMessageBox* box = EngineHarness::findByType<CMessageBox>(layer);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetButtonCount(), 1);
    EXPECT_EQ(busy(), nullptr);  // nothing lies over the box
    h.advance(0.5f);
    h.snapshot("login_error_box.png");
    // noId dies with this function, so the agent gets the fixture's device back first.
    agent.SetDevice(&device);
}
