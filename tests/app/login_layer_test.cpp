/*
 * Plays logins against local hall and room servers: a test sends a server packet, runs frames
 * until the layer has reacted, then checks the state, the running scene, the overlay and what the
 * client sent. Commands are written as main/sub, and hallGot and roomGot wait for one to arrive.
 * enterHall starts a login and loginToHall carries it through to the hall, so one of them usually
 * comes before the packets. Connections are counted from hallBase and roomBase, which loops with
 * several logins move up each round.
 */
#include <cstring>

#include "tests/app/LoginFixture.h"
#include "hall/loading/CNetFailureDlg.h"
#include "hall/lobby/CCGameHallView.h"
#include "core/PacketReader.h"
#include "core/user/IUser.h"
#include "ui/dialogs/CCQuit_view.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/overlay/CTipLayer.h"
#include "ui/overlay/CTopTip.h"
#include "ui/buttons/CButton.h"
#include "ui/windows/CMessageBox.h"

using namespace logintest;
using testsupport::EngineHarness;

namespace {

// Reads a mission body: a 16-bit count, then that many 16-bit ids. A read that fails adds no id,
// so a body cut short gives a shorter list than its count says, and the comparison with the
// expected ids fails.
std::vector<uint16_t> MissionIds(const std::vector<uint8_t>& body) {
    PacketReader reader(body.data(), body.size());
    uint16_t count = 0;
    std::vector<uint16_t> ids;
    reader.ReadU16(count);
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        if (reader.ReadU16(id)) ids.push_back(id);
    }
    return ids;
}

// Builds the body of 1/110: address in bytes 0 to 3, port in 4 and 5, server id in 6 and 7. The
// values are copied in host byte order, just as they are passed in.
std::vector<uint8_t> Redirect(uint32_t address, uint16_t port, uint16_t serverId) {
    std::vector<uint8_t> b(8);
    std::memcpy(b.data(), &address, 4);
    std::memcpy(b.data() + 4, &port, 2);
    std::memcpy(b.data() + 6, &serverId, 2);
    return b;
}

// Builds the body of 3/110: table in bytes 0 and 1, seat in 2 and 3. Seat(12, 2) gives 0c 00 02 00
// on a little-endian host.
std::vector<uint8_t> Seat(uint16_t table, uint16_t seat) {
    std::vector<uint8_t> b(4);
    std::memcpy(b.data(), &table, 2);
    std::memcpy(b.data() + 2, &seat, 2);
    return b;
}

} // namespace

TEST_F(LoginTest, HallSceneHoldsTheLoginLayerAndTheHallView) {
    cocos2d::CCScene* scene = CCLoginLayer::scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getTag(), CCLoginLayer::kSceneTag);
    h.runScene(scene);
    CCLoginLayer* login = CCLoginLayer::Current();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->getParent(), scene);
    EXPECT_EQ(CGlobalData::GetInstance()->GetHallLayer(), scene);
    ASSERT_NE(login->GetHallView(), nullptr);
    EXPECT_TRUE(login->GetContainer()->isVisible());
    // The scene that a lost connection brings is this one.
    cocos2d::CCScene* fresh = CGlobalData::MakeHallScene();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(EngineHarness::findByType<CCLoginLayer>(fresh), nullptr);
    h.step(0.1f);
    h.snapshot("login_hall_placeholder.png");

    // An empty scene takes over. As the hall leaves, both global pointers to it must be cleared,
    // or later code would reach for a layer that is gone.
    h.director()->replaceScene(cocos2d::CCScene::create());
    h.step(0.0f);
    EXPECT_EQ(CGlobalData::GetInstance()->GetHallLayer(), nullptr);
    EXPECT_EQ(CCLoginLayer::Current(), nullptr);
}

TEST_F(LoginTest, WholeLoginReachesTheHallAndAcceptsOfferedMissions) {
    profilebody::Content profile;
    profile.offered = {10, 15};
    enterHall();
    // The exchange runs in a fixed order: the client sends 1/10, 1/100 brings the user id, the
    // client sends 1/11, and 1/111 brings the profile that puts the state in the hall. Each step
    // is awaited before the next packet is sent.
    ASSERT_TRUE(hallGot(1, 10));
    EXPECT_EQ(state(), CGlobalData::kStateLoggingIn);
    ASSERT_NE(busy(), nullptr);
    // The type matters as well as the presence: the hall login waits under a CTipLayer, while the
    // room step uses a CCLoadingShadowLayer that busy() finds too.
    EXPECT_NE(dynamic_cast<CTipLayer*>(busy()), nullptr);

    HallServer().Send(1, 100, I32(4242));
    ASSERT_TRUE(hallGot(1, 11));
    ASSERT_TRUE(frames([&] { return CGlobalData::GetInstance()->GetUserId() == 4242; }));
    EXPECT_TRUE(h.logged("Cocos2d: query id success!--------"));
    EXPECT_NE(busy(), nullptr);  // 1/100 leaves the overlay: the login goes on

    HallServer().Send(1, 111, profilebody::HallProfile(profile));
    ASSERT_TRUE(frames([&] { return state() == CGlobalData::kStateHall; }));
    EXPECT_EQ(busy(), nullptr);
    ASSERT_TRUE(CGlobalData::GetInstance()->HasUser());
    EXPECT_EQ(CGlobalData::GetInstance()->GetUser()->GetUserId(), 4242);
    ASSERT_TRUE(hallGot(50, 2));
    // 50/2 has just been awaited and is expected to be the last packet on this connection, so its
    // body is taken from the back.
    const auto sent = Of(HallServer(), hallConnection());
    EXPECT_EQ(MissionIds(sent.back().packet.body), (std::vector<uint16_t>{10, 15}));
    EXPECT_EQ(cocos2d::CCUserDefault::sharedUserDefault()->getIntegerForKey("RunGameCnt", 0), 1);
    EXPECT_EQ(CGlobalData::GetInstance()->IsFirstChargeTipPending(), 0);
}

TEST_F(LoginTest, NoMissionRequestWhenBothTypesRun) {
    profilebody::Content profile;
    profile.offered = {10, 15};
    // The offer is the same as in the test above, but here missions 1 and 3 are already in the
    // profile and cover both types, so no 50/2 may follow.
    profilebody::Mission one;
    one.id = 1;
    profilebody::Mission three;
    three.id = 3;
    profile.missions = {one, three};
    loginToHall(profile);
    // Nothing follows 1/11 on the hall connection; a heartbeat round shows the queue is drained.
    HallServer().Send(0, 100, {'h', 'i', 0});
    h.step(1.0f / 30, 3);
    // Goes through all packets of the connection, so a request sent before the heartbeat is found
    // too.
    for (const auto& m : Of(HallServer(), hallConnection())) EXPECT_FALSE(m.packet.mainCmd == 50);
}

TEST_F(LoginTest, ChannelOwnLoginShowsItsViewAndSendsNothingUntilDone) {
    agent.SetSwitches(false, false);
    enterHall();
    EXPECT_EQ(agent.loginViews, 1);
    // Three frames give a login the chance to start. The unchanged count then shows that not even
    // a connection was opened.
    h.step(1.0f / 30, 3);
    EXPECT_EQ(HallServer().Connections(), hallBase);

    // The token is accepted: the agent raises the flag, the next frame logs in.
    agent.tokenResult = 1;
    agent.SetAccount("acct");
    agent.SetPassword("pw");
    agent.OnTokenVerified();
    EXPECT_EQ(CGlobalData::GetInstance()->IsPlatformLoginDone(), 1);
    // One frame is enough for the layer to see the flag. It also puts the flag back to 0, so a
    // single verified token starts a single login.
    h.step(1.0f / 30);
    EXPECT_EQ(CGlobalData::GetInstance()->IsPlatformLoginDone(), 0);
    EXPECT_TRUE(h.logged("Cocos2d: Login update check platform login success and start login -----------"));
    EXPECT_TRUE(hallGot(1, 10));
}

TEST_F(LoginTest, PlatformLoginDoneInTheHallAsksForTheRoomStep) {
    loginToHall();
    // The same flag as in the channel login, but raised while the state is already the hall: it
    // leads to login phase 1 and 2/12 instead of a new 1/10.
    CGlobalData::GetInstance()->SetPlatformLoginDone(1);
    h.step(1.0f / 30);
    ASSERT_NE(busy(), nullptr);
    EXPECT_NE(dynamic_cast<CCLoadingShadowLayer*>(busy()), nullptr);
    EXPECT_EQ(busy()->getZOrder(), CCLoginLayer::kLoggingInZ);
    EXPECT_EQ(CGlobalData::GetInstance()->GetLoginPhase(), 1);
    EXPECT_TRUE(hallGot(2, 12));
}

TEST_F(LoginTest, FailedLoginsShowTheirBoxOverNoOverlay) {
    struct Case {
        uint16_t sub;
        int32_t code;
        const char* text;
    };
    // The same code can mean different things under the two sub commands: 1 is a wrong password
    // for 101 but a failed login for 112, where the wrong password is 4. Codes 7 and 9 both get
    // the general error text.
    const Case cases[] = {
        {101, 1, "亲，密码错误,请确认后重新登录"},  {101, 2, "亲，登录失败,请重新登录"},
        {101, 4096, "亲，登录失败,请重新登录"},     {101, 7, "哎呦,出错了,请联系客服哦"},
        {112, 4, "亲，密码错误,请确认后重新登录"},  {112, 1, "亲，登录失败,请重新登录"},
        {112, 2, "亲，登录失败,请重新登录"},        {112, 9, "哎呦,出错了,请联系客服哦"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sub) + "/" + std::to_string(c.code));
        // Moves the base past the connections of earlier rounds, so that hallGot looks for this
        // round's 1/10 and is not satisfied by an old one.
        hallBase = HallServer().Connections();
        enterHall();
        ASSERT_TRUE(hallGot(1, 10));
        ASSERT_NE(busy(), nullptr);
        HallServer().Send(1, c.sub, I32(c.code));
        // The reply travels over a socket, so the number of frames until the box opens is not
        // fixed and has to be waited out.
        ASSERT_TRUE(frames([&] { return EngineHarness::findByType<CMessageBox>(layer) != nullptr; }));
        CMessageBox* box = EngineHarness::findByType<CMessageBox>(layer);
        auto* body = dynamic_cast<cocos2d::CCLabelTTF*>(box->GetBody());
        ASSERT_NE(body, nullptr);
        EXPECT_STREQ(body->getString(), c.text);
        EXPECT_EQ(state(), CGlobalData::kStateLoggingIn);
        // The box can be tapped: nothing lies over it any more.
        EXPECT_EQ(busy(), nullptr);
        h.advance(0.5f);
        // The content size is in the button's own space, so its middle is converted to world
        // coordinates for the tap. This keeps the tap on the button wherever the box is laid out.
        const cocos2d::CCPoint at = box->GetButton(0)->convertToWorldSpace(
            cocos2d::ccp(box->GetButton(0)->getContentSize().width / 2, box->GetButton(0)->getContentSize().height / 2));
        h.tap(at.x, at.y);
        h.advance(0.5f);
        // Also proves that the tap reached the button: an overlay on top would have swallowed it
        // and left the box open.
        EXPECT_EQ(EngineHarness::findByType<CMessageBox>(layer), nullptr);
    }
}

TEST_F(LoginTest, RedirectGoesThroughTheRoomLoginStraightToTheTable) {
    loginToHall();
    CGlobalData* global = CGlobalData::GetInstance();
    // Set to 1 so that the redirect has something to clear. Left at 1, the flag would make the
    // client ask for a seat with 3/15 once the room has accepted it.
    global->SetAutoSeat(1);
    HallServer().Send(1, 110, Redirect(RoomServer().address(), RoomServer().port(), kRedirectRoomId));
    ASSERT_TRUE(roomGot(3, 10));
    EXPECT_EQ(global->GetServer().id, kRedirectRoomId);
    // The redirect marks the room as one to go back to. Reaching the table takes the mark to 0
    // again, which is checked below.
    EXPECT_EQ(global->GetResumeMark(), CGlobalData::kResumeAfterLoss);
    EXPECT_EQ(global->GetAutoSeat(), 0);
    EXPECT_EQ(global->GetLoginPhase(), 2);
    EXPECT_EQ(state(), CGlobalData::kStateLoggingIn);
    ASSERT_NE(busy(), nullptr);

    RoomServer().Send(3, 100, profilebody::RoomProfile(profilebody::Content()));
    ASSERT_TRUE(frames([&] { return running() && running()->getTag() == kTableSceneTag; }));
    EXPECT_EQ(state(), CGlobalData::kStateRoom);
    EXPECT_EQ(global->GetResumeMark(), 0);
    // No seat was asked for: the redirect cleared the auto-seat flag.
    for (const auto& m : Of(RoomServer(), roomConnection())) EXPECT_FALSE(m.packet.subCmd == 15);
}

TEST_F(LoginTest, RedirectToAnUnknownServerShowsTheBoxAndStaysClosed) {
    loginToHall();
    // Address and port are those of the running room server, so only the id 999 can be the reason
    // for the box. The client must refuse before it connects, which is why the room server's count
    // may not change.
    HallServer().Send(1, 110, Redirect(RoomServer().address(), RoomServer().port(), 999));
    ASSERT_TRUE(frames([&] { return EngineHarness::findByType<CMessageBox>(layer) != nullptr; }));
    EXPECT_EQ(CGlobalData::GetInstance()->GetConnectState(), 0);
    EXPECT_EQ(RoomServer().Connections(), roomBase);
}

TEST_F(LoginTest, RoomConnectFailureShowsTheBox) {
    loginToHall();
    // A port where nothing listens: the statistics server's, closed again.
    testsupport::HttpTestServer closed;
    ASSERT_TRUE(closed.start());
    // Read while the server still runs. After the stop nothing listens on this port and a connect
    // to it is refused.
    const uint16_t port = static_cast<uint16_t>(closed.port());
    closed.stop();
    // The server id is a known one here, so the failure comes from the connect and not from the
    // lookup.
    HallServer().Send(1, 110, Redirect(RoomServer().address(), port, kRedirectRoomId));
    ASSERT_TRUE(frames([&] { return EngineHarness::findByType<CMessageBox>(layer) != nullptr; }));
    auto* body = dynamic_cast<cocos2d::CCLabelTTF*>(EngineHarness::findByType<CMessageBox>(layer)->GetBody());
    EXPECT_STREQ(body->getString(), "亲，进入房间失败,请稍后再进");
    EXPECT_EQ(state(), CGlobalData::kStateLoggingIn);
}

TEST_F(LoginTest, RoomEntrySeatsThePlayerAndOpensTheTable) {
    loginToHall();
    CGlobalData* global = CGlobalData::GetInstance();
    ServerRecord room;
    room.id = kRoomId;
    room.addr = "127.0.0.1";
    room.port = RoomServer().port();
    room.type = 1;
    global->SetServer(room);
    // No redirect follows that would clear the flag, so the accepted room login goes on to the
    // seat request 3/15.
    global->SetAutoSeat(1);
    global->SetLoginPhase(2);
    // The zeros name no server: the room to reach comes from the record in the global state, which
    // therefore has to be set before this call.
    layer->ConnectToServer(0, 0);
    ASSERT_TRUE(roomGot(3, 10));
    RoomServer().Send(3, 100, profilebody::RoomProfile(profilebody::Content()));
    ASSERT_TRUE(roomGot(3, 15));
    EXPECT_EQ(state(), CGlobalData::kStateRoom);
    ASSERT_NE(busy(), nullptr);  // waiting to be seated
    // The room's acceptance alone does not open the table here. After a redirect 3/100 does so at
    // once, but a newly entered room keeps the hall scene until 3/110 brings the seat.
    EXPECT_EQ(running()->getTag(), CCLoginLayer::kSceneTag);

    RoomServer().Send(3, 110, Seat(12, 2));
    ASSERT_TRUE(frames([&] { return running()->getTag() == kTableSceneTag; }));
    EXPECT_EQ(state(), CGlobalData::kStateSeated);
    EXPECT_EQ(global->GetUser()->GetTableId(), 12);
    EXPECT_EQ(global->GetUser()->GetSeat(), 2);
}

TEST_F(LoginTest, RefusedRoomLoginStartsANewHallLoginUnderTheBox) {
    loginToHall();
    HallServer().Send(1, 110, Redirect(RoomServer().address(), RoomServer().port(), kRedirectRoomId));
    ASSERT_TRUE(roomGot(3, 10));
    RoomServer().Send(3, 101, I32(2));
    // The 2 asks for the second hall login, as loginToHall has already made the first. The refusal
    // has two effects, this new login and the box with the reason, so the state is logging in
    // while the box is still open.
    ASSERT_TRUE(hallGot(1, 10, 2));
    ASSERT_TRUE(frames([&] { return EngineHarness::findByType<CMessageBox>(layer) != nullptr; }));
    auto* body = dynamic_cast<cocos2d::CCLabelTTF*>(EngineHarness::findByType<CMessageBox>(layer)->GetBody());
    EXPECT_STREQ(body->getString(), "亲,您的密码输错了,请重新输入");
    EXPECT_EQ(state(), CGlobalData::kStateLoggingIn);
}

TEST_F(LoginTest, RefusedSeatStaysInAMemberRoomForSomeCodes) {
    struct Case {
        int32_t code;
        bool memberRoom;
        bool newLogin;
    };
    // Code 256 only shows a tip in a member room (type 6) but starts a new hall login in a plain
    // one (type 1). Code 64 starts a new login even in a member room.
    const Case cases[] = {{256, true, false}, {256, false, true}, {64, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Both servers get new connections in each round, so both bases move up. Otherwise an
        // earlier round's login could satisfy the wait for the second 1/10.
        hallBase = HallServer().Connections();
        roomBase = RoomServer().Connections();
        loginToHall();
        CGlobalData* global = CGlobalData::GetInstance();
        ServerRecord room;
        room.id = c.memberRoom ? kMemberRoomId : kRoomId;
        room.type = c.memberRoom ? 6 : 1;
        room.addr = "127.0.0.1";
        room.port = RoomServer().port();
        global->SetServer(room);
        // Auto-seat stays off, because the overlay that waits for a seat would blur the overlay
        // check at the end of the round.
        global->SetAutoSeat(0);
        layer->ConnectToServer(0, 0);
        ASSERT_TRUE(roomGot(3, 10));
        RoomServer().Send(3, 100, profilebody::RoomProfile(profilebody::Content()));
        ASSERT_TRUE(frames([&] { return state() == CGlobalData::kStateRoom; }));
        RoomServer().Send(3, 111, I32(c.code));
        if (c.newLogin) {
            ASSERT_TRUE(hallGot(1, 10, 2));
        } else {
            ASSERT_TRUE(frames([&] { return EngineHarness::findByType<CTopTip>(layer) != nullptr; }));
            EXPECT_EQ(state(), CGlobalData::kStateRoom);
        }
        EXPECT_EQ(busy() != nullptr, c.newLogin);  // only a new login waits again
    }
}

TEST_F(LoginTest, RoomReloginFailureAndLeavingRemoveTheOverlay) {
    for (uint16_t sub : {120, 121}) {
        SCOPED_TRACE(sub);
        hallBase = HallServer().Connections();
        enterHall();
        ASSERT_TRUE(hallGot(1, 10));
        ASSERT_NE(busy(), nullptr);
        // Both packets come over the hall connection although their main command is 3. 120 has an
        // empty body, while 121 carries a 32-bit code and also opens a box.
        HallServer().Send(3, sub, sub == 121 ? I32(1) : std::vector<uint8_t>());
        ASSERT_TRUE(frames([&] { return busy() == nullptr; }));
        EXPECT_EQ(state(), sub == 120 ? 9 : 10);
        if (sub == 121) {
            CMessageBox* box = EngineHarness::findByType<CMessageBox>(layer);
            ASSERT_NE(box, nullptr);
            h.advance(0.5f);
            const cocos2d::CCSize size = box->GetButton(0)->getContentSize();
            const cocos2d::CCPoint at = box->GetButton(0)->convertToWorldSpace(cocos2d::ccp(size.width / 2, size.height / 2));
            h.tap(at.x, at.y);
            h.advance(0.5f);
            EXPECT_EQ(EngineHarness::findByType<CMessageBox>(layer), nullptr);
        }
    }
}

TEST_F(LoginTest, LostConnectionMidGameComesBackToTheTable) {
    loginToHall();
    HallServer().Send(1, 110, Redirect(RoomServer().address(), RoomServer().port(), kRedirectRoomId));
    ASSERT_TRUE(roomGot(3, 10));
    RoomServer().Send(3, 100, profilebody::RoomProfile(profilebody::Content()));
    ASSERT_TRUE(frames([&] { return running()->getTag() == kTableSceneTag; }));

    // At the table the table's pump calls Update; the loss brings a fresh hall scene.
    RoomServer().CloseClient(true);
    // The loss is reported by a worker, so the flag is awaited first. An Update called too early
    // would find nothing to act on, and the hall scene would not come.
    ASSERT_TRUE(testsupport::WaitUntil([] { return CGlobalData::GetInstance()->IsConnectionLost() == 1; }));
    CGlobalData::GetInstance()->Update(0.0f);
    EXPECT_EQ(CGlobalData::GetInstance()->GetResumeMark(), CGlobalData::kResumeAfterLoss);
    h.step(0.0f);
    ASSERT_EQ(running()->getTag(), CCLoginLayer::kSceneTag);
    // The old login layer went with its scene when the table opened, so the fixture's pointer has
    // to move to the new layer before it is used again.
    layer = CCLoginLayer::Current();
    EXPECT_EQ(state(), CGlobalData::kStateLoggingIn);
    ASSERT_TRUE(hallGot(1, 10, 2));
    // The hall server still runs the player's game: it redirects, and the room login goes back.
    HallServer().Send(1, 100, I32(4242));
    ASSERT_TRUE(hallGot(1, 11, 2));
    HallServer().Send(1, 110, Redirect(RoomServer().address(), RoomServer().port(), kRedirectRoomId));
    // Again the second one: the first room login was made before the loss. With 3/100 it leads
    // straight to the table, as any redirect here does.
    ASSERT_TRUE(roomGot(3, 10, 2));
    RoomServer().Send(3, 100, profilebody::RoomProfile(profilebody::Content()));
    ASSERT_TRUE(frames([&] { return running()->getTag() == kTableSceneTag; }));
}
