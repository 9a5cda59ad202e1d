#include "tests/app/LoginFixture.h"
#include "hall/lobby/CCGameHallView.h"
#include "include/Agent/CAgentBase.h"
#include "ui/dialogs/CCQuit_view.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/overlay/CTipLayer.h"
#include "ui/windows/CMessageBox.h"

using namespace logintest;
using testsupport::EngineHarness;

TEST_F(LoginTest, OneMessagePerFrameAndNoneWhileDisconnected) {
    loginToHall();
    CGlobalData* global = CGlobalData::GetInstance();
    // Three 3/120 in one write: each frame takes one.
    HallServer().SendMerged({{3, 120, {}}, {1, 112, I32(1)}, {3, 120, {}}});
    ASSERT_TRUE(frames([&] { return state() == 9; }));
    EXPECT_EQ(state(), 9);
    h.step(1.0f / 30);
    EXPECT_EQ(state(), CGlobalData::kStateLoggingIn);  // the 1/112
    h.step(1.0f / 30);
    EXPECT_EQ(state(), 9);

    // While the connection is down, what waits is not taken.
    HallServer().Send(3, 120, {});
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        return CClientSocket::GetInstance()->GetSocket() && global->GetConnectState() == 2;
    }));
    global->SetState(CGlobalData::kStateHall);
    layer->DispatchHallMessage();  // may take it once it has arrived; take it and queue another
    global->SetState(CGlobalData::kStateHall);
    global->CloseSocket(0);
    layer->DispatchHallMessage();
    EXPECT_EQ(state(), CGlobalData::kStateHall);
}

TEST_F(LoginTest, TableMainsAreDroppedInTheHall) {
    loginToHall();
    const int32_t before = state();
    HallServer().SendMerged({{4, 120, std::vector<uint8_t>(40, 1)}, {100, 17, std::vector<uint8_t>(30, 2)},
                             {82, 100, {}}, {3, 120, {}}});
    ASSERT_TRUE(frames([&] { return state() == 9; }));
    EXPECT_EQ(before, CGlobalData::kStateHall);
    EXPECT_EQ(running()->getTag(), CCLoginLayer::kSceneTag);
    EXPECT_EQ(EngineHarness::findByType<CMessageBox>(layer), nullptr);
}

TEST_F(LoginTest, MainOneResetsTheFailureCountAndOnlyLoginOkKeepsTheState) {
    loginToHall();
    CGlobalData* global = CGlobalData::GetInstance();
    for (uint16_t sub : {100, 101, 110, 112, 199}) {
        SCOPED_TRACE(sub);
        global->SetState(CGlobalData::kStateHall);
        HallServer().Send(1, sub, {1});  // too short for any handler: only the common steps run
        ASSERT_TRUE(frames([&] { return state() == CGlobalData::kStateLoggingIn; }));
        EXPECT_EQ(layer->GetConnectFailures(), 0);
    }
    global->SetState(CGlobalData::kStateRoom);
    HallServer().Send(1, 111, {1});
    HallServer().Send(3, 120, {});
    ASSERT_TRUE(frames([&] { return state() == 9; }));  // 1/111 came first and left state 5 alone
}

TEST_F(LoginTest, OverlayRemovalTable) {
    loginToHall();
    struct Case {
        uint16_t mainCmd, subCmd;
        bool removed;
    };
    const Case cases[] = {{2, 101, true}, {2, 100, false}, {3, 151, true}, {3, 153, true},
                          {50, 999, true}, {5, 101, false}, {51, 100, false}, {0, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mainCmd) + "/" + std::to_string(c.subCmd));
        layer->removeChildByTag(CCLoginLayer::kBusyTag, true);
        layer->addChild(CCLoadingShadowLayer::create(), 0, CCLoginLayer::kBusyTag);
        CGlobalData::GetInstance()->SetState(CGlobalData::kStateHall);
        HallServer().Send(c.mainCmd, c.subCmd, {});
        // Behind it a 1/100 too short to read: it sets state 4 and leaves the overlay alone.
        HallServer().Send(1, 100, {1});
        ASSERT_TRUE(frames([&] { return state() == CGlobalData::kStateLoggingIn; }));
        EXPECT_EQ(busy() == nullptr, c.removed);
    }
    // 2/140 removes the overlay from the hall scene and from the hall view.
    cocos2d::CCNode* scene = CGlobalData::GetInstance()->GetHallLayer();
    scene->addChild(CCLoadingShadowLayer::create(), 0, CCLoginLayer::kBusyTag);
    layer->GetHallView()->addChild(CCLoadingShadowLayer::create(), 0, CCLoginLayer::kBusyTag);
    HallServer().Send(2, 140, {0, 0});
    ASSERT_TRUE(frames([&] { return scene->getChildByTag(CCLoginLayer::kBusyTag) == nullptr; }));
    EXPECT_EQ(layer->GetHallView()->getChildByTag(CCLoginLayer::kBusyTag), nullptr);
}

TEST_F(LoginTest, BackKeyOpensOneQuitDialogOnlyOnTheBareHall) {
    loginToHall();
    h.advance(0.3f);
    ASSERT_EQ(CCKeyPadVectorNode::GetInstance()->Count(), 2u);

    // Under the busy overlay: nothing.
    layer->addChild(CCLoadingShadowLayer::create(), 0, CCLoginLayer::kBusyTag);
    h.backKey();
    EXPECT_EQ(layer->GetHallView()->GetQuitView(), nullptr);
    EXPECT_EQ(layer->GetQuitView(), nullptr);
    layer->removeChildByTag(CCLoginLayer::kBusyTag, true);

    // The hall view asks, the login layer does not ask as well.
    h.advance(0.3f);
    h.backKey();
    ASSERT_NE(layer->GetHallView()->GetQuitView(), nullptr);
    EXPECT_EQ(layer->GetQuitView(), nullptr);
    h.advance(0.3f);
    h.backKey();
    h.advance(0.3f);
    h.backKey();
    EXPECT_EQ(EngineHarness::findAllByType<CCQuit_view>(layer).size(), 1u);

    // Closing it lets the hall ask again.
    CCMainLayer::ClosePopup(layer->GetHallView()->GetQuitView());
    EXPECT_EQ(layer->GetHallView()->GetQuitView(), nullptr);
    EXPECT_TRUE(layer->GetContainer()->m_bChildTouchEnabled);
    h.step(0.1f);
    h.snapshot("login_hall_after_quit.png");

    // With the system's own quit the agent shows it.
    agent.SetUseSysQuit(true);
    h.advance(0.3f);
    h.backKey();
    EXPECT_EQ(agent.sysQuits, 1);
    EXPECT_EQ(layer->GetQuitView(), nullptr);
    EXPECT_EQ(layer->GetHallView()->GetQuitView(), nullptr);
}

TEST_F(LoginTest, BackKeyWithAnotherScreenOpenDoesNothingHere) {
    loginToHall();
    CCQuit_view* other = CCQuit_view::create(&agent);
    ASSERT_NE(other, nullptr);
    layer->GetHallView()->addChild(other);  // a third id on the stack
    h.advance(0.3f);
    h.backKey();
    EXPECT_EQ(layer->GetQuitView(), nullptr);
}
