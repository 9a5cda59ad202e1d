/*
 * Takes CGlobalData through its login steps and compares the packets that reach a scripted server.
 * SetLoginStep starts an exchange: step 1 gets an account through the agent and sends 1/10, while
 * steps 2, 3 and 4 send 2/12, 3/10 and 3/15, steps 2 and 4 only in fitting states. The profiles
 * that answer a login are handed straight to OnLoginProfile and OnGameLoginProfile, with no
 * network between. Sending takes time, so the tests look at the result through SentBeforeMarker,
 * which can also prove that nothing was sent.
 */
#include <string>
#include <vector>

#include "tests/core/GlobalDataFixture.h"
#include "engine/base/CCLog.h"
#include "tests/core/ProfileBodies.h"
#include "tests/agent/TestAgent.h"
#include "core/user/IUser.h"
#include "tests/support/ScriptedGameServer.h"

using testsupport::ScriptedGameServer;

namespace {

// 32 characters, all different within the first nine, so the account cut from its front can be
// told from any other piece of that length.
const char kDeviceId[] = "0123456789ABCDEF0123456789ABCDEF";

// The shared agent with its login switches in the test's hands.
class LoginAgent : public TestAgent {
public:
    // Sets all three together, so a second call within a test cannot inherit a switch from the
    // first.
    void SetSwitches(bool anonymous, bool platformLogin, bool loggedIn) {
        m_bAnonymous = anonymous;
        m_bPlatformLogin = platformLogin;
        m_bLoggedIn = loggedIn;
    }
    void SetAgentId(int id) { m_nAgentId = id; }
    // Counts the request and opens nothing, so a test can tell that a view was asked for.
    void ShowLoginView() override { ++loginViews; }

    int loginViews = 0;
};

class GlobalLoginTest : public GlobalDataTest {
protected:
    void SetUp() override {
        GlobalDataTest::SetUp();
        // The anonymous account is made from this device's id, so the agent needs the device
        // before the first login step.
        agent.SetDevice(&device);
        CGlobalData::SetAgent(&agent);
        CGlobalData::SetErrorBoxOpener([this](const char* text) { errorBoxes.push_back(text); });
    }
    void ConnectToServer() {
        const int before = server.Connections();
        ASSERT_EQ(1, global->Connect(server.address(), server.port()));
        ASSERT_TRUE(server.WaitForConnections(before + 1));
        ASSERT_TRUE(server.WaitFor(before + 1, 0, 2));  // the keyed heartbeat
    }
    // Everything but the markers that reached the server, once a new marker command sent last has
    // arrived: the connection sends in order, so nothing sent before it is still on its way.
    std::vector<ScriptedGameServer::Message> SentBeforeMarker() {
        auto isMarker = [](const ScriptedGameServer::Message& m) {
            return m.packet.mainCmd == kMarker && m.packet.subCmd == kMarker;
        };
        auto markers = [&](const std::vector<ScriptedGameServer::Message>& all) {
            size_t n = 0;
            for (const auto& m : all) n += isMarker(m) ? 1 : 0;
            return n;
        };
        // Markers of earlier calls stay in the server's record. Waiting for just any marker would
        // end at once on a second call, so the wait is for one more than there were.
        const size_t before = markers(server.NonHeartbeats());
        // Needs an open connection: a closed one refuses the command and the marker never arrives.
        EXPECT_EQ(0, global->SendCmd(kMarker, kMarker));
        EXPECT_TRUE(server.WaitUntil([&](const std::vector<ScriptedGameServer::Message>& all) {
            return markers(all) > before;
        }));
        // The result covers all that the server has received in this test, not just what came
        // since the last call. Tests that call this repeatedly have to compare sizes.
        std::vector<ScriptedGameServer::Message> sent;
        for (const auto& m : server.NonHeartbeats())
            if (!isMarker(m)) sent.push_back(m);
        return sent;
    }
    // Must stay a command that no tested step sends, because messages with this pair are left out
    // of the result.
    static constexpr uint16_t kMarker = 99;

    FakeDevice device{kDeviceId};
    LoginAgent agent;
    std::vector<std::string> errorBoxes;
    ScriptedGameServer server;
};

TEST_F(GlobalLoginTest, AnonymousAccountQuery) {
    agent.SetSwitches(true, false, false);
    agent.SetAgentId(0x0207);
    ConnectToServer();
    global->SetLoginStep(1);
    const auto sent = SentBeforeMarker();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(1, sent[0].packet.mainCmd);
    EXPECT_EQ(10, sent[0].packet.subCmd);
    // The agent's id 0x0207 goes first, low byte first, which its two different bytes make
    // visible. After the fixed bytes come the nine characters of the account and its NUL, one more
    // zero byte, and the whole device id with its NUL: 49 bytes.
    std::vector<uint8_t> expected{0x07, 0x02, 0x01, 0x00, 0xFF};
    for (char ch : std::string("012345678")) expected.push_back(static_cast<uint8_t>(ch));
    expected.push_back(0);
    expected.push_back(0);
    for (char ch : std::string(kDeviceId)) expected.push_back(static_cast<uint8_t>(ch));
    expected.push_back(0);
    EXPECT_EQ(expected, sent[0].packet.body);
    // The account is the first nine characters of the device id and the password is the whole id.
    // Both are kept for the later logins.
    EXPECT_EQ("012345678", global->GetAccount());
    EXPECT_EQ(kDeviceId, global->GetPassword());
    EXPECT_EQ(0x0207, global->GetChannelId());
    EXPECT_TRUE(errorBoxes.empty());
}

TEST_F(GlobalLoginTest, WithoutADeviceIdAnErrorBoxAndNothingSent) {
    // The cast gives both elements the same type; a bare nullptr beside a string literal would
    // leave the loop's list without one.
    for (const char* id : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(id ? "empty id" : "no id");
        errorBoxes.clear();
        device.deviceId = id;
        agent.SetSwitches(true, false, false);
        global->SetAccount("");
        global->SetPassword("");
        // The connection made in the first round serves the second too. The server's record
        // therefore spans both rounds, and the empty check below covers them together.
        if (server.Connections() == 0) ConnectToServer();
        global->SetLoginStep(1);
        EXPECT_TRUE(SentBeforeMarker().empty());
        ASSERT_EQ(1u, errorBoxes.size());
        EXPECT_FALSE(errorBoxes[0].empty());
        EXPECT_EQ("", global->GetAccount());
        EXPECT_EQ("", global->GetPassword());
    }
}

TEST_F(GlobalLoginTest, ChannelLoginShowsItsViewAndSendsNothing) {
    ConnectToServer();
    // The channel has its own login but nobody is logged in yet, so the step asks for the view and
    // waits; no account is made up in its place.
    agent.SetSwitches(false, true, false);
    global->SetLoginStep(1);
    agent.SetSwitches(false, false, false);  // neither anonymous nor its own login: nothing at all
    global->SetLoginStep(1);
    // One look after both steps is enough, since the record holds whatever either of them sent.
    // The view count of 1 shows that the second step opened nothing.
    EXPECT_TRUE(SentBeforeMarker().empty());
    EXPECT_EQ(1, agent.loginViews);
    EXPECT_TRUE(errorBoxes.empty());
    EXPECT_EQ("", global->GetAccount());
}

TEST_F(GlobalLoginTest, LoggedInChannelSendsItsOwnAccount) {
    agent.SetSwitches(false, true, true);
    ASSERT_TRUE(agent.SetAccount("ab"));
    ASSERT_TRUE(agent.SetPassword("p"));
    agent.SetAgentId(7);
    ConnectToServer();
    global->SetLoginStep(1);
    const auto sent = SentBeforeMarker();
    ASSERT_EQ(1u, sent.size());
    // The same layout as the anonymous query, filled from the agent: 7 as two bytes, the fixed
    // bytes, "ab" with its NUL and a further zero, then "p" with its NUL.
    EXPECT_EQ((std::vector<uint8_t>{7, 0, 1, 0, 0xFF, 'a', 'b', 0, 0, 'p', 0}), sent[0].packet.body);
    EXPECT_EQ(0, agent.loginViews);
    EXPECT_EQ(0, device.idReads);  // no anonymous account was made
}

TEST_F(GlobalLoginTest, AccountIsKeptButNotSentWhileClosed) {
    agent.SetSwitches(true, false, false);
    // Differs from the agent's 5, so taking over the channel id too early would show.
    global->SetChannelId(1);
    agent.SetAgentId(5);
    global->SetLoginStep(1);
    EXPECT_EQ("012345678", global->GetAccount());
    EXPECT_EQ(1, global->GetChannelId());  // the channel id is taken only when the query goes out
    EXPECT_EQ(0, server.Connections());

    // And without an agent the step does nothing.
    CGlobalData::SetAgent(nullptr);
    // Cleared first, or the account left from the step above would hide whether this step made
    // one.
    global->SetAccount("");
    global->SetLoginStep(1);
    EXPECT_EQ("", global->GetAccount());
}

TEST_F(GlobalLoginTest, HallAndRoomLogins) {
    global->SetChannelId(0x0207);
    global->SetUserId(0x01020304);
    global->SetPassword("pw");
    EXPECT_EQ(ISocket::kSendRefused, global->SendLogin());  // handed to the connection, refused
    ConnectToServer();
    EXPECT_EQ(0, global->SendLogin());
    global->SetLoginStep(3);
    const auto sent = SentBeforeMarker();
    // Two and not three: the login refused before the connection was open is not kept and sent
    // later.
    ASSERT_EQ(2u, sent.size());
    // The channel id goes out as 07 02 and the user id 0x01020304 as 04 03 02 01, both low byte
    // first, with the password and its NUL at the end. SendLogin and step 3 use the same 19 bytes
    // and differ only in the command, 1/11 against 3/10.
    const std::vector<uint8_t> body{0x07, 0x02, 0x01, 0x00, 0xEB, 0x03, 0x00, 0x00, 0x08, 0x00,
                                    0x06, 0x01, 0x04, 0x03, 0x02, 0x01, 'p',  'w',  0};
    EXPECT_EQ(1, sent[0].packet.mainCmd);
    EXPECT_EQ(11, sent[0].packet.subCmd);
    EXPECT_EQ(body, sent[0].packet.body);
    EXPECT_EQ(3, sent[1].packet.mainCmd);
    EXPECT_EQ(10, sent[1].packet.subCmd);
    EXPECT_EQ(body, sent[1].packet.body);
}

TEST_F(GlobalLoginTest, StepGuardsFollowTheStateWord) {
    ConnectToServer();
    struct Case {
        int32_t state;
        int step;
        uint16_t mainCmd;  // 0: nothing goes out
        uint16_t subCmd;
    };
    // Step 2 goes out from the hall and from the room, step 4 from the room but not from the hall,
    // and neither while logging in. The steps 0, 5 and -1 belong to no exchange and must be
    // ignored even in states where others pass.
    const Case cases[] = {
        {CGlobalData::kStateHall, 2, 2, 12},     {CGlobalData::kStateRoom, 2, 2, 12},
        {CGlobalData::kStateLoggingIn, 2, 0, 0}, {CGlobalData::kStateSeated, 2, 0, 0},
        {CGlobalData::kStateRoom, 4, 3, 15},     {CGlobalData::kStateHall, 4, 0, 0},
        {CGlobalData::kStateLoggingIn, 4, 0, 0}, {CGlobalData::kStateHall, 0, 0, 0},
        {CGlobalData::kStateHall, 5, 0, 0},      {CGlobalData::kStateRoom, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " step " << c.step);
        // The record grows over all the cases, so each one is judged by the difference: one
        // message more, or none.
        const size_t before = SentBeforeMarker().size();
        global->SetState(c.state);
        global->SetLoginStep(c.step);
        const auto sent = SentBeforeMarker();
        // Fatal, because sent.back() below needs at least one message in the list.
        ASSERT_EQ(before + (c.mainCmd ? 1 : 0), sent.size());
        if (c.mainCmd) {
            EXPECT_EQ(c.mainCmd, sent.back().packet.mainCmd);
            EXPECT_EQ(c.subCmd, sent.back().packet.subCmd);
            EXPECT_TRUE(sent.back().packet.body.empty());
        }
    }
}

TEST_F(GlobalLoginTest, RoomProfileAfterTheHallProfile) {
    profilebody::Content hall;
    hall.infoE = 33;
    hall.signInDay = 4;
    hall.pairs = {{1, 2}};
    const std::vector<uint8_t> a = profilebody::HallProfile(hall);
    ASSERT_EQ(1, global->OnLoginProfile(1, 111, a.data(), static_cast<int>(a.size())));
    IUser* user = global->GetUser();
    ASSERT_NE(nullptr, user);
    EXPECT_EQ(4242, user->GetUserId());
    EXPECT_EQ(1, user->GetPairCount());
    // Set by hand after the hall profile, to show further down that a room profile leaves the
    // table id alone.
    user->SetTableId(12);

    profilebody::Content room;
    room.nickname = "room";
    room.infoE = 1;  // not in the room's body
    const std::vector<uint8_t> b = profilebody::RoomProfile(room);
    ASSERT_EQ(1, global->OnGameLoginProfile(3, 100, b.data(), static_cast<int>(b.size())));
    EXPECT_EQ(user, global->GetUser());  // the same user, the new profile copied in
    // What the room's body does not carry keeps the hall's value: infoE stays 33 and the sign-in
    // day, read through GetInfoF, stays 4. The pairs do not survive and go back to 0.
    EXPECT_EQ(33, user->GetInfoE());
    EXPECT_EQ(4, user->GetInfoF());
    EXPECT_EQ(0, user->GetPairCount());
    EXPECT_EQ("room", user->GetNickname());
    EXPECT_EQ(12, user->GetTableId());
}

TEST_F(GlobalLoginTest, RefusedProfilesChangeNothing) {
    std::vector<std::string> logged;
    cocos2d::CCSetLogSink([&](const std::string& line) { logged.push_back(line); });
    const std::vector<uint8_t> a = profilebody::HallProfile(profilebody::Content());
    EXPECT_EQ(0, global->OnLoginProfile(1, 111, a.data(), static_cast<int>(a.size()) - 1));
    EXPECT_EQ(0, global->HasUser());  // no user is made from a refused body

    // A whole body now, so that the refused room profile below has a user it could damage.
    ASSERT_EQ(1, global->OnLoginProfile(1, 111, a.data(), static_cast<int>(a.size())));
    profilebody::Content other;
    other.userId = 1;
    const std::vector<uint8_t> b = profilebody::RoomProfile(other);
    EXPECT_EQ(0, global->OnGameLoginProfile(3, 100, b.data(), 60));
    EXPECT_EQ(4242, global->GetUser()->GetUserId());
    // Puts the default sink back before the local list that the lambda refers to goes out of
    // scope.
    cocos2d::CCSetLogSink(cocos2d::CCLogSink());
    auto hasLine = [&](const std::string& part) {
        for (const std::string& line : logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    };
    // The whole body has 175 bytes and was passed one short. The log line names the command and
    // the size that was handed in.
    EXPECT_TRUE(hasLine("1/111 profile of 174 bytes refused"));
    EXPECT_TRUE(hasLine("3/100 profile of 60 bytes refused"));
}

TEST_F(GlobalLoginTest, AutoSeatAfterTheRoomProfile) {
    ConnectToServer();
    global->SetState(CGlobalData::kStateRoom);
    const std::vector<uint8_t> b = profilebody::RoomProfile(profilebody::Content());

    global->SetAutoSeat(0);
    ASSERT_EQ(1, global->OnGameLoginProfile(3, 100, b.data(), static_cast<int>(b.size())));
    EXPECT_TRUE(SentBeforeMarker().empty());

    // With the flag: 3/15 after a whole profile, nothing after a refused one.
    global->SetAutoSeat(1);
    EXPECT_EQ(0, global->OnGameLoginProfile(3, 100, b.data(), static_cast<int>(b.size()) - 4));
    ASSERT_EQ(1, global->OnGameLoginProfile(3, 100, b.data(), static_cast<int>(b.size())));
    const auto sent = SentBeforeMarker();
    // The record reaches back over the part with the flag off, which left it empty. The single
    // message therefore belongs to the two calls made with the flag on.
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(3, sent[0].packet.mainCmd);
    EXPECT_EQ(15, sent[0].packet.subCmd);
}

} // namespace
