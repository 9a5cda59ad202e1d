// The hall's handlers of main 0 (broadcasts) and main 1 (hall login), through the real dispatcher:
// every sub with a real body and with a truncated one, which is refused and changes nothing.
#include <cstdlib>
#include <cstring>

#include "tests/app/LoginFixture.h"
#include "tests/core/BroadcastBodies.h"
#include "core/PacketReader.h"
#include "core/user/IUser.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/overlay/CTipLayer.h"
#include "ui/overlay/CTopTip.h"
#include "ui/windows/CMessageBox.h"

using namespace logintest;
using testsupport::EngineHarness;
namespace bb = broadcastbody;

namespace {

const char kFirstChargeLine[] = "温馨提示：首充送豪礼，你充我送，金币送不停，每种金额各送一次";
const int32_t kSpeakerItem = 11;  // "大喇叭" in the bundle's item table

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

std::vector<uint8_t> Cut(std::vector<uint8_t> body) {
    body.pop_back();
    return body;
}

class HallSystemTest : public LoginTest {
protected:
    // Sends the message and then 3/120, which only the room dispatcher answers (state 9): once the
    // state shows it, the message before it has been handled. The state goes back to the hall.
    void handled(uint16_t mainCmd, uint16_t subCmd, const std::vector<uint8_t>& body) {
        CGlobalData* global = CGlobalData::GetInstance();
        global->SetState(CGlobalData::kStateHall);
        HallServer().Send(mainCmd, subCmd, body);
        HallServer().Send(3, 120, {});
        ASSERT_TRUE(frames([&] { return state() == 9; }));
        global->SetState(CGlobalData::kStateHall);
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (CTopTip* tip : EngineHarness::findAllByType<CTopTip>(layer)) out.push_back(tip->GetLabel()->getString());
        return out;
    }
    const std::deque<SpeakerLogEntry>& speaker() const { return CLocalLogMgr::GetInstance()->speakerLogs; }
    std::string boxText() const {
        CMessageBox* box = EngineHarness::findByType<CMessageBox>(layer);
        auto* body = box ? dynamic_cast<cocos2d::CCLabelTTF*>(box->GetBody()) : nullptr;
        return body ? body->getString() : "";
    }
    bool statsEvent(int cmdtype) {
        const std::string key = "cmdtype=" + std::to_string(cmdtype) + "&";
        return frames([&] {
            for (const auto& r : stats.requests())
                if (r.body.find(key) != std::string::npos) return true;
            return false;
        });
    }
    int runCount() const { return cocos2d::CCUserDefault::sharedUserDefault()->getIntegerForKey("RunGameCnt", 0); }
};

} // namespace

TEST_F(HallSystemTest, ToastsOfTopTipHighMultipleAndCleanSweep) {
    loginToHall();
    const size_t lines = speaker().size();  // the first-charge line of the first login
    struct Case {
        uint16_t sub;
        std::vector<uint8_t> body;
        const char* text;
    };
    const Case cases[] = {
        {100, bb::TopTip("\xBB\xB6\xD3\xAD"), "欢迎"},
        {113, bb::HighMultiple(48, bb::kGbkName), "张三 打出了 48 倍的超高倍数，\n还有人能超越吗？"},
        {114, bb::CleanSweep(bb::kGbkName), "张三 把对方清光了,还有谁敢去挑战他"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        const auto before = toasts();
        handled(0, c.sub, Cut(c.body));
        EXPECT_EQ(toasts(), before);
        EXPECT_TRUE(h.logged("Cocos2d: hall: 0/" + std::to_string(c.sub) + " of " + std::to_string(c.body.size() - 1) +
                             " bytes dropped"));
        handled(0, c.sub, c.body);
        const auto after = toasts();
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_EQ(after.back(), c.text);
        CTopTip* tip = EngineHarness::findAllByType<CTopTip>(layer).back();
        EXPECT_EQ(tip->GetLabel()->getColor().r, 255);
        EXPECT_EQ(tip->GetLabel()->getColor().g, 215);
        EXPECT_EQ(tip->GetLabel()->getColor().b, 0);
    }
    // One toast alone, fully down: the two lines of 0/113 fit its band.
    h.advance(5.0f);
    ASSERT_TRUE(toasts().empty());
    handled(0, 113, bb::HighMultiple(48, bb::kGbkName));
    h.advance(1.0f);
    h.snapshot("hall_system_toast.png");
    EXPECT_EQ(speaker().size(), lines);  // toasts are no broadcast lines
}

TEST_F(HallSystemTest, BroadcastLinesGoToTheSpeakerLog) {
    loginToHall();
    struct Case {
        uint16_t sub;
        std::vector<uint8_t> body;
        const char* line;  // null: nothing is added
        const char* colour;
    };
    const Case cases[] = {
        {110, bb::Speaker(bb::kGbkName, "\xC4\xE3\xBA\xC3", 16744448), "[张三] 你好", "16744448"},
        {110, bb::Speaker("", "hello", 7), "[] hello", "7"},
        {111, bb::ItemUsed(kSpeakerItem, 2, 6, bb::kGbkName, "Bob"), "张三 对 Bob 使用了大喇叭 x2,Bob魅力增加了6", "-1"},
        {111, bb::ItemUsed(kSpeakerItem, 1, -5, "Ann", "Bob"), "Ann 对 Bob 使用了大喇叭 x1,Bob魅力减少了5", "-1"},
        {111, bb::ItemUsed(kSpeakerItem, 1, 0, "Ann", "Cid"), "Ann 对 Cid 使用了大喇叭 x1,Cid魅力减少了0", "-1"},
        {111, bb::ItemUsed(987654, 1, 3, "Ann", "Bob"), nullptr, nullptr},  // no such item
        {112, bb::VipEnter(2, bb::kGbkName), "蓝钻会员张三脚踏五彩祥云，雄赳赳气昂昂的进入房间。", "-1"},
        {112, bb::VipEnter(4, "Zed"), "贵宾会员Zed脚踏五彩祥云，雄赳赳气昂昂的进入房间。", "-1"},
        {112, bb::VipEnter(5, "Zed"), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sub) + (c.line ? c.line : " (nothing)"));
        const size_t before = speaker().size();
        handled(0, c.sub, Cut(c.body));
        EXPECT_EQ(speaker().size(), before);
        handled(0, c.sub, c.body);
        if (!c.line) {
            EXPECT_EQ(speaker().size(), before);
            continue;
        }
        ASSERT_EQ(speaker().size(), before + 1);
        EXPECT_EQ(speaker().back().str, c.line);
        EXPECT_EQ(speaker().back().color, c.colour);
    }
    EXPECT_TRUE(toasts().empty());
    // The lines are in the user's speaker file too.
    std::ifstream file(files.writableFile(CLocalLogMgr::FileName(4242, "speaker.xml")));
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("[张三] 你好"), std::string::npos);
}

TEST_F(HallSystemTest, ReloginInPhaseZeroOnlyRemovesTheOverlay) {
    loginToHall();
    CGlobalData* global = CGlobalData::GetInstance();
    global->SetLoginPhase(0);
    layer->addChild(CCLoadingShadowLayer::create(), 0, CCLoginLayer::kBusyTag);
    handled(0, 120, {});
    EXPECT_EQ(busy(), nullptr);
    EXPECT_EQ(HallServer().Connections(), hallBase + 1);
    EXPECT_EQ(RoomServer().Connections(), roomBase);
    EXPECT_EQ(global->GetConnectState(), ISocket::kStateConnected);
    EXPECT_TRUE(global->HasUser());
    EXPECT_EQ(agent.loginViews, 0);
}

TEST_F(HallSystemTest, ReloginAtTheHallLogsInAgain) {
    loginToHall();
    CGlobalData* global = CGlobalData::GetInstance();
    global->SetLoginPhase(1);
    layer->addChild(CCLoadingShadowLayer::create(), 0, CCLoginLayer::kBusyTag);
    HallServer().Send(0, 120, {});
    ASSERT_TRUE(hallGot(1, 10, 2));  // a new hall connection with its account query
    EXPECT_FALSE(global->HasUser());
    EXPECT_EQ(state(), CGlobalData::kStateLoggingIn);
    EXPECT_EQ(agent.loginViews, 0);
    // The busy overlay now is the new login's own.
    ASSERT_NE(busy(), nullptr);
    EXPECT_NE(dynamic_cast<CTipLayer*>(busy()), nullptr);
}

TEST_F(HallSystemTest, ReloginAtTheHallWithTheChannelsAccountShowsItsLoginView) {
    loginToHall();
    CGlobalData* global = CGlobalData::GetInstance();
    global->SetLoginPhase(1);
    agent.SetSwitches(false, false);
    agent.SetPlatformLogin(true);
    const int views = agent.loginViews;
    const int closes = HallServer().PeerCloses();
    HallServer().Send(0, 120, {});
    ASSERT_TRUE(frames([&] { return agent.loginViews == views + 1; }));
    EXPECT_FALSE(global->HasUser());
    EXPECT_NE(global->GetConnectState(), ISocket::kStateConnected);
    EXPECT_TRUE(HallServer().WaitForPeerCloses(closes + 1));
    EXPECT_EQ(HallServer().Connections(), hallBase + 1);
}

TEST_F(HallSystemTest, ReloginAtARoomServerLogsInThereAgain) {
    loginToHall();
    CGlobalData* global = CGlobalData::GetInstance();
    ServerRecord room;
    room.id = kRoomId;
    room.addr = "127.0.0.1";
    room.port = RoomServer().port();
    room.type = 1;
    global->SetServer(room);
    global->SetLoginPhase(2);
    layer->addChild(CCLoadingShadowLayer::create(), 0, CCLoginLayer::kBusyTag);
    HallServer().Send(0, 120, {});
    ASSERT_TRUE(roomGot(3, 10));
    EXPECT_EQ(HallServer().Connections(), hallBase + 1);  // no new hall login
    EXPECT_EQ(state(), CGlobalData::kStateLoggingIn);
    EXPECT_NE(dynamic_cast<CTipLayer*>(busy()), nullptr);  // the room login's overlay
}

TEST_F(HallSystemTest, TruncatedLoginMessagesChangeNothing) {
    loginToHall();
    CGlobalData* global = CGlobalData::GetInstance();
    const size_t sentBefore = Of(HallServer(), hallConnection()).size();
    const int runs = runCount();

    profilebody::Content other;
    other.userId = 77;
    other.offered = {10};
    handled(1, 111, Cut(profilebody::HallProfile(other)));
    EXPECT_EQ(global->GetUser()->GetUserId(), 4242);
    EXPECT_EQ(runCount(), runs);

    handled(1, 100, {0x4D, 0, 0});
    EXPECT_EQ(global->GetUserId(), 4242);

    std::vector<uint8_t> redirect(7, 0);
    handled(1, 110, redirect);
    EXPECT_EQ(global->GetConnectState(), ISocket::kStateConnected);
    EXPECT_EQ(global->GetLoginPhase(), 0);

    handled(1, 101, {1, 0, 0});
    handled(1, 112, {4, 0, 0});
    EXPECT_EQ(EngineHarness::findByType<CMessageBox>(layer), nullptr);
    EXPECT_EQ(RoomServer().Connections(), roomBase);
    // Nothing was sent for any of them (no 1/11, no 50/2).
    EXPECT_EQ(Of(HallServer(), hallConnection()).size(), sentBefore);
}

TEST_F(HallSystemTest, RedirectToAnUnknownServerSaysSo) {
    loginToHall();
    std::vector<uint8_t> body(8, 0);
    const uint32_t address = RoomServer().address();
    const uint16_t port = RoomServer().port();
    const uint16_t unknown = 4321;
    std::memcpy(body.data(), &address, 4);
    std::memcpy(body.data() + 4, &port, 2);
    std::memcpy(body.data() + 6, &unknown, 2);
    HallServer().Send(1, 110, body);
    ASSERT_TRUE(frames([&] { return EngineHarness::findByType<CMessageBox>(layer) != nullptr; }));
    EXPECT_EQ(boxText(), "亲，重新登录试试^_^");
    EXPECT_EQ(CGlobalData::GetInstance()->GetLoginPhase(), 0);  // nothing of the redirect was kept
    EXPECT_EQ(state(), CGlobalData::kStateLoggingIn);
}

TEST_F(HallSystemTest, LoginRefusalReportsItsStatisticsEvent) {
    enterHall();
    ASSERT_TRUE(hallGot(1, 10));
    HallServer().Send(1, 112, I32(2));
    ASSERT_TRUE(statsEvent(5));
    EXPECT_EQ(boxText(), "亲，登录失败,请重新登录");
}

// The run counter and the first-charge line: the first three logins of an installation count and
// show the line once while the flag is set; from the fourth on nothing happens.
TEST_F(HallSystemTest, FirstLoginsCountAndShowTheFirstChargeLine) {
    struct Case {
        int storedRuns;
        bool flag;
        int runsAfter;
        bool line;
    };
    const Case cases[] = {
        {0, true, 1, true}, {2, true, 3, true}, {1, false, 2, false}, {3, true, 3, false}, {9, true, 9, false},
    };
    int32_t userId = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedRuns) + (c.flag ? " flag" : ""));
        cocos2d::CCUserDefault::sharedUserDefault()->setIntegerForKey("RunGameCnt", c.storedRuns);
        CGlobalData::GetInstance()->SetFirstChargeTipPending(c.flag ? 1 : 0);
        hallBase = HallServer().Connections();
        profilebody::Content profile;
        profile.userId = ++userId;  // a user of its own: its speaker log starts empty
        loginToHall(profile);
        EXPECT_EQ(runCount(), c.runsAfter);
        EXPECT_EQ(CLocalLogMgr::GetInstance()->GetUid(), userId);
        ASSERT_EQ(speaker().size(), c.line ? 1u : 0u);
        if (c.line) {
            EXPECT_EQ(speaker().back().str, kFirstChargeLine);
            EXPECT_EQ(speaker().back().color, "-1");
        }
        EXPECT_EQ(CGlobalData::GetInstance()->IsFirstChargeTipPending(), c.flag && !c.line ? 1 : 0);
    }
    // The count is in the stored defaults, not only in memory.
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(runCount(), 9);
}

TEST_F(HallSystemTest, ReturningPlayerKeepsTheLocalLogsAndReportsTheLogin) {
    profilebody::Content profile;
    profile.userId = 6006;
    loginToHall(profile);
    ASSERT_TRUE(statsEvent(4));
    handled(0, 110, bb::Speaker("a", "kept line", 1));
    ASSERT_EQ(speaker().size(), 2u);  // the first-charge line and this one

    // Next start of the program: the same user's logs are read back at the login.
    hallBase = HallServer().Connections();
    CLocalLogMgr::DestroyInstance();
    loginToHall(profile);
    EXPECT_EQ(runCount(), 2);
    ASSERT_EQ(speaker().size(), 2u);  // no first-charge line again: the flag was cleared
    EXPECT_EQ(speaker().back().str, "[a] kept line");
}

// Type 0 offers 1 and 10, type 1 offers 3 and 15: each is picked with the C random source, type 0
// first. The same seed gives the same picks.
TEST_F(HallSystemTest, OfferedMissionsArePickedWithTheRandomSource) {
    profilebody::Content profile;
    profile.offered = {1, 3, 10, 15};
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        const int first = std::rand() % 2;
        const int second = std::rand() % 2;
        const std::vector<uint16_t> expected = {static_cast<uint16_t>(first ? 10 : 1),
                                                static_cast<uint16_t>(second ? 15 : 3)};
        hallBase = HallServer().Connections();
        std::srand(seed);
        loginToHall(profile);
        ASSERT_TRUE(hallGot(50, 2));
        EXPECT_EQ(MissionIds(Of(HallServer(), hallConnection()).back().packet.body), expected);
    }
}

TEST_F(HallSystemTest, OnlyTheTypeWithoutAMissionIsOffered) {
    profilebody::Content profile;
    profile.offered = {10, 15};
    profilebody::Mission running;
    running.id = 3;  // type 1 runs already
    profile.missions = {running};
    loginToHall(profile);
    ASSERT_TRUE(hallGot(50, 2));
    EXPECT_EQ(MissionIds(Of(HallServer(), hallConnection()).back().packet.body), (std::vector<uint16_t>{10}));
}
