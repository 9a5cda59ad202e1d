// The hall's main-3 handlers of the member tables and the room entry, over the real connection:
// the global state's table store and the hall view's list follow the messages; short bodies
// change neither.
#include <cstring>

#include "core/PacketBuffer.h"
#include "core/user/IUser.h"
#include "hall/lobby/CCGameHallView.h"
#include "tests/app/LoginFixture.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/overlay/CTipLayer.h"
#include "ui/overlay/CTopTip.h"
#include "ui/windows/CMessageBox.h"

using namespace logintest;
using testsupport::EngineHarness;

namespace {

using Bytes = std::vector<uint8_t>;

// The fields a test chooses for one table; AppendTable works out or fixes the other three.
struct T {
    uint16_t id;
    uint16_t flags;
    uint16_t players;
    const char* name;
};

// The order of the appends is the order on the wire. Owner and base score are derived from the id,
// so a test can foretell them: id 1 gives owner 1001 and base score 100.
void AppendTable(PacketBuffer& b, const T& t) {
    b.AppendU16(t.id);
    b.AppendU16(t.flags);
    b.AppendI32(1000 + t.id);  // owner
    b.AppendI32(100 * t.id);   // base score
    b.AppendI32(2000);         // minimum carry
    b.AppendU16(t.players);
    b.AppendString(t.name);
}

// Copies the bytes out, so the body outlives the buffer it was built in.
Bytes Of(const PacketBuffer& b) { return Bytes(b.GetData(), b.GetData() + b.GetSize()); }

// Body of 3/151: the table count, the mode, then the records. The count is taken from the vector,
// so a body with a wrong count has to be altered afterwards.
Bytes List(uint16_t mode, const std::vector<T>& tables) {
    PacketBuffer b;
    b.AppendU16(static_cast<uint16_t>(tables.size()));
    b.AppendU16(mode);
    for (const T& t : tables) AppendTable(b, t);
    return Of(b);
}

// Body of 3/152: one bare record, with no count or mode in front of it.
Bytes One(const T& t) {
    PacketBuffer b;
    AppendTable(b, t);
    return Of(b);
}

// Two bytes per value, which serves 3/153 (id, flags, players: six bytes) and 3/141 (id: two
// bytes).
Bytes U16s(std::initializer_list<uint16_t> values) {
    PacketBuffer b;
    for (uint16_t v : values) b.AppendU16(v);
    return Of(b);
}

// Works on its own copy, so the caller's body stays whole. The body must not be empty.
Bytes Cut(Bytes body) {
    body.pop_back();
    return body;
}

// "id:flags:players:name" per table, in order.
std::string Describe(const std::vector<TableRecord>& tables) {
    std::string out;
    for (const TableRecord& t : tables) {
        // Each table ends with a space, the last one too, so the expected strings end with one and
        // an empty list gives an empty string.
        out += std::to_string(t.tableId) + ":" + std::to_string(t.stateFlags) + ":" + std::to_string(t.players) + ":" +
               t.name + " ";
    }
    return out;
}

class HallTablesTest : public LoginTest {
protected:
    // Sends the message with a 3/120 right behind it and runs frames until the state is 9.
    // Resetting the state first matters: the previous call left it at 9, which would end this wait
    // at once. A failed assertion here leaves only this function, and the calling test runs on.
    void deliver(uint16_t mainCmd, uint16_t subCmd, const Bytes& body) {
        CGlobalData::GetInstance()->SetState(CGlobalData::kStateHall);
        HallServer().SendMerged({{mainCmd, subCmd, body}, {3, 120, {}}});
        ASSERT_TRUE(frames([&] { return state() == 9; }));
    }
    std::string store() const { return Describe(CGlobalData::GetInstance()->GetTables()); }
    // Needs a living hall view, as the pointer is used without a check.
    std::string shown() const { return Describe(layer->GetHallView()->GetTableList()); }
    // Puts the player in a room of the room server after the room login's answer.
    void enterRoom(bool memberRoom, uint8_t autoSeat) {
        // The server record and the auto-seat value must be in place before ConnectToServer. The
        // function returns once the room server has received 3/10; the 3/100 answer is left to the
        // test, which can still change the global state before sending it.
        loginToHall();
        CGlobalData* global = CGlobalData::GetInstance();
        ServerRecord room;
        room.id = memberRoom ? kMemberRoomId : kRoomId;
        room.type = memberRoom ? 6 : 1;
        room.addr = "127.0.0.1";
        room.port = RoomServer().port();
        global->SetServer(room);
        global->SetAutoSeat(autoSeat);
        layer->ConnectToServer(0, 0);
        ASSERT_TRUE(roomGot(3, 10));
    }
};

} // namespace

// With mode 0 the store grows by the message's tables, while the hall is handed just those tables.
// After the second message the store holds three tables and the hall shows one.
TEST_F(HallTablesTest, ListModeZeroAppendsToTheStoreAndGivesTheHallTheList) {
    loginToHall();
    deliver(3, 151, List(0, {{1, 0, 2, "one"}, {2, 1, 0, "two"}}));
    EXPECT_EQ(store(), "1:0:2:one 2:1:0:two ");
    EXPECT_EQ(shown(), "1:0:2:one 2:1:0:two ");
    deliver(3, 151, List(0, {{3, 0, 1, "three"}}));
    EXPECT_EQ(store(), "1:0:2:one 2:1:0:two 3:0:1:three ");
    EXPECT_EQ(shown(), "3:0:1:three ");  // the hall gets the list of this message
    const TableRecord& first = CGlobalData::GetInstance()->GetTables()[0];
    // AppendTable made these from id 1: 1000 + 1 and 100 * 1.
    EXPECT_EQ(first.ownerId, 1001);
    EXPECT_EQ(first.baseScore, 100);
    EXPECT_EQ(first.minCarry, 2000);
    // 1002 is the owner of table 2, so the look-up has to go past the first table.
    EXPECT_EQ(CGlobalData::GetInstance()->IsTableOwner(1002), 1);
}

// With mode 1 table 2 is overwritten where it stands, keeping its second place, and the unknown
// table 5 goes to the end. Here the hall gets the whole store, not just the message's two tables.
TEST_F(HallTablesTest, OtherModesReplaceATableWithTheSameIdOrAppend) {
    loginToHall();
    deliver(3, 151, List(0, {{1, 0, 2, "one"}, {2, 0, 0, "two"}}));
    deliver(3, 151, List(1, {{2, 4, 3, "two again"}, {5, 0, 1, "five"}}));
    EXPECT_EQ(store(), "1:0:2:one 2:4:3:two again 5:0:1:five ");
    EXPECT_EQ(shown(), "1:0:2:one 2:4:3:two again 5:0:1:five ");
}

TEST_F(HallTablesTest, OneTableStateAndRemovalFollowTheMessages) {
    loginToHall();
    deliver(3, 151, List(0, {{1, 0, 2, "one"}, {2, 0, 0, "two"}}));
    // A known id has its whole record replaced, name included; the unknown id 9 in the next
    // message is appended.
    deliver(3, 152, One({1, 8, 1, "renamed"}));
    deliver(3, 152, One({9, 0, 0, ""}));
    EXPECT_EQ(store(), "1:8:1:renamed 2:0:0:two 9:0:0: ");
    EXPECT_EQ(shown(), store());
    // Table 1 is the one table whose flags are not 0 at this point; they are 8.
    EXPECT_EQ(CGlobalData::GetInstance()->IsTableFlagSet(1), 1);

    // The values are id, flags and players. Table 2 goes from 2:0:0 to 2:5:3 and keeps its name,
    // which this message does not carry.
    deliver(3, 153, U16s({2, 5, 3}));
    deliver(3, 153, U16s({77, 5, 3}));  // a table nobody has: nothing
    EXPECT_EQ(store(), "1:8:1:renamed 2:5:3:two 9:0:0: ");
    EXPECT_EQ(shown(), store());

    // Removal carries the id alone; the unknown 77 that follows leaves both lists as they are.
    deliver(3, 141, U16s({1}));
    deliver(3, 141, U16s({77}));
    EXPECT_EQ(store(), "2:5:3:two 9:0:0: ");
    EXPECT_EQ(shown(), store());
}

TEST_F(HallTablesTest, ShortOrLongBodiesChangeNeitherList) {
    loginToHall();
    deliver(3, 151, List(0, {{1, 0, 2, "one"}}));
    const std::string before = store();
    struct Case {
        uint16_t sub;
        Bytes body;
    };
    // The count goes out low byte first, so this turns 1 into 2 while just one record follows.
    Bytes countedTwo = List(0, {{4, 0, 0, "four"}});
    countedTwo[0] = 2;
    // The fixed fields of a record take 2+2+4+4+4+2 = 18 bytes, so 17 bytes end before the name.
    // 3/153 takes exactly six bytes and is tried with four and eight; 3/141 takes exactly two and
    // is tried with one and four.
    const Case cases[] = {
        {151, Cut(List(0, {{4, 0, 0, "four"}}))},
        {151, countedTwo},
        {151, {1, 0}},
        {152, Cut(One({1, 0, 0, "x"}))},
        {152, Bytes(17, 1)},
        {153, U16s({1, 1})},
        {153, U16s({1, 1, 1, 1})},
        {141, {1}},
        {141, U16s({1, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sub) + " of " + std::to_string(c.body.size()));
        deliver(3, c.sub, c.body);
        // deliver has waited for the 3/120 behind the body, so an unchanged list means the message
        // was dropped, not that it is still on its way.
        EXPECT_EQ(store(), before);
        EXPECT_EQ(shown(), before);
    }
}

TEST_F(HallTablesTest, RefusedCreationTakesTheOverlaysAwayAndShowsItsBox) {
    loginToHall();
    struct Case {
        int32_t code;
        const char* text;
    };
    // Codes are matched whole, not bit by bit: 3 gets the general text rather than that of 1 or 2.
    const Case cases[] = {
        {1, "抱歉，只有会员才能创建桌子"},      {2, "抱歉，创建桌子失败,请稍后尝试"},
        {4, "亲，您的金币太少啦，不能创建房间哦"}, {8, "抱歉，创建桌子房间桌子已满"},
        {16, "抱歉，房间已经存在,请选择别的房间"}, {32, "抱歉，发生了点意外，请再试试"},
        {4096, "抱歉，发生了点意外，请联系客服试试哦"}, {3, "哎呦,出错了,请联系客服哦"},
    };
    cocos2d::CCNode* hallScene = CGlobalData::GetInstance()->GetHallLayer();
    ASSERT_NE(hallScene, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The box of the previous case has to go first, or the wait below would end on it and its
        // text would be read.
        for (CMessageBox* box : EngineHarness::findAllByType<CMessageBox>(layer)) box->removeFromParentAndCleanup(true);
        hallScene->addChild(CCLoadingShadowLayer::create(), 0, CCLoginLayer::kBusyTag);
        CGlobalData::GetInstance()->SetState(CGlobalData::kStateHall);
        HallServer().Send(3, 140, I32(c.code));
        ASSERT_TRUE(frames([&] { return EngineHarness::findByType<CMessageBox>(layer) != nullptr; }));
        EXPECT_EQ(hallScene->getChildByTag(CCLoginLayer::kBusyTag), nullptr);
        auto* body = dynamic_cast<cocos2d::CCLabelTTF*>(EngineHarness::findByType<CMessageBox>(layer)->GetBody());
        EXPECT_STREQ(body->getString(), c.text);
    }
    // Too short: no box, and the hall scene's overlay stays.
    for (CMessageBox* box : EngineHarness::findAllByType<CMessageBox>(layer)) box->removeFromParentAndCleanup(true);
    hallScene->addChild(CCLoadingShadowLayer::create(), 0, CCLoginLayer::kBusyTag);
    // Three bytes are one short of the 32-bit code.
    deliver(3, 140, {1, 2, 3});
    EXPECT_EQ(EngineHarness::findByType<CMessageBox>(layer), nullptr);
    EXPECT_NE(hallScene->getChildByTag(CCLoginLayer::kBusyTag), nullptr);
}

TEST_F(HallTablesTest, RoomLoginWithoutAutoSeatShowsTheTableListAndAsksNoSeat) {
    enterRoom(true, 0);
    RoomServer().Send(3, 100, profilebody::RoomProfile(profilebody::Content()));
    ASSERT_TRUE(frames([&] { return state() == CGlobalData::kStateRoom; }));
    EXPECT_TRUE(layer->GetHallView()->IsTableListShown());
    EXPECT_EQ(busy(), nullptr);
    EXPECT_EQ(running()->getTag(), CCLoginLayer::kSceneTag);
    // The room's list arrives next and fills both lists.
    RoomServer().Send(3, 151, List(0, {{3, 0, 1, "mine"}}));
    // No 3/120 is sent here, so the wait is on the store itself.
    ASSERT_TRUE(frames([&] { return store() == "3:0:1:mine "; }));
    EXPECT_EQ(shown(), store());
    // 3/15 is the request the auto-seat test waits for; without auto-seat the room server must not
    // receive it.
    for (const auto& m : Of(RoomServer(), roomConnection())) EXPECT_FALSE(m.packet.subCmd == 15);
}

TEST_F(HallTablesTest, RoomLoginWithAutoSeatWaitsUnderTheTipAndAsksToBeSeated) {
    enterRoom(false, 1);
    RoomServer().Send(3, 100, profilebody::RoomProfile(profilebody::Content()));
    ASSERT_TRUE(roomGot(3, 15));
    EXPECT_NE(dynamic_cast<CTipLayer*>(busy()), nullptr);
    EXPECT_FALSE(layer->GetHallView()->IsTableListShown());
    EXPECT_EQ(running()->getTag(), CCLoginLayer::kSceneTag);
}

TEST_F(HallTablesTest, RoomLoginWithTheResumeMarkGoesToTheTableWithoutAutoSeat) {
    enterRoom(true, 0);
    // Set after 3/10 has gone out and before the answer arrives: the mark is acted on, and reset
    // to 0, when 3/100 is handled.
    CGlobalData::GetInstance()->SetResumeMark(CGlobalData::kResumeAfterLoss);
    RoomServer().Send(3, 100, profilebody::RoomProfile(profilebody::Content()));
    ASSERT_TRUE(frames([&] { return running()->getTag() == kTableSceneTag; }));
    EXPECT_EQ(CGlobalData::GetInstance()->GetResumeMark(), 0);
    // The table scene is up although no seat was given, so the state is that of the room and not
    // the seated one.
    EXPECT_EQ(state(), CGlobalData::kStateRoom);
}

TEST_F(HallTablesTest, SeatedReplacesTheSceneAndAShortSeatChangesNothing) {
    enterRoom(true, 0);
    RoomServer().Send(3, 100, profilebody::RoomProfile(profilebody::Content()));
    ASSERT_TRUE(frames([&] { return state() == CGlobalData::kStateRoom; }));
    CGlobalData::GetInstance()->GetHallLayer()->addChild(CCLoadingShadowLayer::create(), 0, CCLoginLayer::kBusyTag);
    // The first body has three bytes, one short of table and seat as two 16-bit values; the second
    // gives table 7, seat 1.
    RoomServer().SendMerged({{3, 110, {7, 0, 1}}, {3, 110, U16s({7, 1})}});
    ASSERT_TRUE(frames([&] { return running()->getTag() == kTableSceneTag; }));
    EXPECT_EQ(state(), CGlobalData::kStateSeated);
    EXPECT_EQ(CGlobalData::GetInstance()->GetUser()->GetTableId(), 7);
    EXPECT_EQ(CGlobalData::GetInstance()->GetUser()->GetSeat(), 1);
}

TEST_F(HallTablesTest, RefusedSeatInAMemberRoomKeepsTheTableListElsewhereLogsInAgain) {
    for (bool memberRoom : {true, false}) {
        SCOPED_TRACE(memberRoom);
        // Each round logs in anew on the same servers, so the bases move past the connections made
        // by the round before.
        hallBase = HallServer().Connections();
        roomBase = RoomServer().Connections();
        enterRoom(memberRoom, 0);
        RoomServer().Send(3, 100, profilebody::RoomProfile(profilebody::Content()));
        ASSERT_TRUE(frames([&] { return state() == CGlobalData::kStateRoom; }));
        RoomServer().Send(3, 151, List(0, {{3, 0, 1, "mine"}}));
        ASSERT_TRUE(frames([&] { return !CGlobalData::GetInstance()->GetTables().empty(); }));
        // A short refusal first: nothing happens.
        RoomServer().SendMerged({{3, 111, {0, 1}}, {3, 111, I32(256)}});
        if (memberRoom) {
            ASSERT_TRUE(frames([&] { return EngineHarness::findByType<CTopTip>(layer) != nullptr; }));
            // One tip for two messages: the short refusal showed none.
            EXPECT_EQ(EngineHarness::findAllByType<CTopTip>(layer).size(), 1u);
            EXPECT_STREQ(EngineHarness::findByType<CTopTip>(layer)->GetLabel()->getString(), "亲，您的金币不够哦");
            EXPECT_EQ(state(), CGlobalData::kStateRoom);
            EXPECT_EQ(store(), "3:0:1:mine ");
        } else {
            // Outside a member room the refusal leads back to a hall login, so the wait is on the
            // hall server instead of on a tip.
            ASSERT_TRUE(hallGot(1, 10, 2));
            EXPECT_TRUE(CGlobalData::GetInstance()->GetTables().empty());  // the new login clears them
        }
    }
}
