// The local server's free gold and member tables, read back with the client's own readers.
#include <gtest/gtest.h>

#include "core/PacketBuffer.h"
#include "core/records/FreeGoldResult.h"
#include "core/records/TableRecord.h"
#include "localserver/GameServer.h"
#include "localserver/testclient/ScriptedPlayer.h"
#include "tests/support/LocalServerFixture.h"

using namespace localserver;

namespace {

// The room that sends a table list (3/151) after the login and whose tables can be created, joined
// and removed.
constexpr uint16_t kMembers = 10036;
// A room without such a list, used for the opposite case.
constexpr uint16_t kClassic = 10037;

class MemberTablesTest : public testsupport::LocalServerTest {
protected:
    // Short bot and deal delays, in milliseconds, keep the tests quick. The default of 5000 gold
    // is above the free-gold limit, so a login adds nothing to it; the tests that are refused for
    // too little gold count on that balance.
    void Start(int32_t newPlayerGold = 5000) {
        StartServer([&](ServerOptions& o) {
            o.botDelayMs = 2;
            o.dealMs = 2;
            o.autoplay = true;
            o.newPlayer.gold = newPlayerGold;
        });
    }
};

// A list that does not read is reported but does not stop the test, so callers assert the size
// before they index. The mode comes back through the reference.
std::vector<TableRecord> ListOf(const ScriptedPlayer::Message& m, uint16_t& mode) {
    std::vector<TableRecord> tables;
    EXPECT_EQ(1, ReadTableList(m.body.data(), m.body.size(), mode, tables));
    return tables;
}

// The password's length goes ahead of its text. The text is passed as a C string, so a password
// with a zero byte inside would be cut there while the length still counted all of it.
Bytes EnterTable(uint16_t table, const std::string& password) {
    PacketBuffer b;
    b.AppendU16(1);
    b.AppendU16(table);
    b.AppendU16(0xFFFF);
    b.AppendU16(static_cast<uint16_t>(password.size()));
    b.AppendString(password.c_str());
    return Bytes(b.GetData(), b.GetData() + b.GetSize());
}

// Unlike the request to enter a table, this one states no password length of its own: the name and
// the password simply follow the three numbers.
Bytes CreateTable(int32_t base, int32_t carry, const std::string& name, const std::string& password) {
    PacketBuffer b;
    b.AppendI32(base);
    b.AppendI32(carry);
    b.AppendI32(0);
    b.AppendString(name.c_str());
    b.AppendString(password.c_str());
    return Bytes(b.GetData(), b.GetData() + b.GetSize());
}

// A second account query and its answer: the hall answers in order, so what it sent before has
// arrived.
bool RoundTrip(ScriptedPlayer& p, const std::string& account, const std::string& password) {
    // The account and password have to be those of the login. Once 1/100 is back, a test can look
    // for a message that must not have come without waiting for a timeout; false means the query
    // was not sent or not answered.
    PacketBuffer b;
    b.AppendU16(7);
    b.AppendU16(1);
    b.AppendU8(0xFF);
    b.AppendString(account.c_str());
    b.AppendString("");
    b.AppendString(password.c_str());
    return p.Send(1, 10, Bytes(b.GetData(), b.GetData() + b.GetSize())) && p.WaitFor(1, 100);
}

// Puts the code together low byte first: the bytes 0, 2, 0, 0 give 512. A body of another size
// gives -1, which matches none of the codes expected here.
int32_t CodeOf(const ScriptedPlayer::Message& m) {
    return m.body.size() == 4 ? m.body[0] | m.body[1] << 8 | m.body[2] << 16 | m.body[3] << 24 : -1;
}

} // namespace

// The balance runs 500, 1500, 2500: two logins are each granted 1000, and the third finds the
// player too rich, which ends the loop.
TEST_F(MemberTablesTest, APoorPlayerGetsFreeGoldThreeTimesARun) {
    Start(500);
    ScriptedPlayer p("poor", "p");
    for (uint16_t claim = 1; claim <= 4; ++claim) {
        SCOPED_TRACE(claim);
        // The same object logs in each time, so the answers of the earlier logins must go;
        // otherwise the third round, which expects no 2/170, would find an old one.
        p.ForgetHistory();
        ASSERT_TRUE(p.LoginHall(server->Hall().port));
        if (claim == 3) {
            // Above the limit now (2500 gold): none this time.
            ASSERT_TRUE(RoundTrip(p, "poor", "p"));
            EXPECT_TRUE(p.Received(2, 170).empty());
            break;
        }
        ScriptedPlayer::Message result;
        ASSERT_TRUE(p.WaitFor(2, 170, &result));
        ASSERT_TRUE(p.WaitFor(2, 100));
        FreeGoldResult r;
        ASSERT_EQ(1, FreeGoldResult::Read(result.body.data(), result.body.size(), r));
        EXPECT_EQ(0, r.code);
        // The count of the day goes on across logins, in step with the loop: 1, then 2.
        EXPECT_EQ(claim, r.claimsToday);
        EXPECT_EQ(3, r.claimsPerDay);
        EXPECT_EQ(1000, r.goldGranted);
        p.Close();
    }
    EXPECT_EQ(0, server->Errors());
}

TEST_F(MemberTablesTest, ARichPlayerGetsNoFreeGold) {
    Start(5000);
    ScriptedPlayer p("rich", "r");
    ASSERT_TRUE(p.LoginHall(server->Hall().port));
    // Makes the two checks below mean something: anything the login had caused would have arrived
    // before this query's answer.
    ASSERT_TRUE(RoundTrip(p, "rich", "r"));
    EXPECT_TRUE(p.Received(2, 170).empty());
    EXPECT_TRUE(p.Received(2, 100).empty());
}

TEST_F(MemberTablesTest, TheMemberRoomSendsItsListAfterTheLoginAndOtherRoomsDoNot) {
    Start();
    ScriptedPlayer p("ann", "a");
    ASSERT_TRUE(p.LoginHall(server->Hall().port));
    ASSERT_TRUE(p.EnterRoom(Room(kMembers), false));
    ScriptedPlayer::Message list;
    ASSERT_TRUE(p.WaitFor(3, 151, &list));
    // Starts at a value the list does not use, so the 0 checked below must have been written by
    // the reader.
    uint16_t mode = 9;
    const std::vector<TableRecord> tables = ListOf(list, mode);
    EXPECT_EQ(0, mode);
    ASSERT_EQ(3u, tables.size());
    EXPECT_EQ(101, tables[0].tableId);
    EXPECT_EQ(1, tables[1].stateFlags & 1);  // the second asks for a password
    EXPECT_FALSE(tables[2].name.empty());

    ScriptedPlayer q("ben", "b");
    ASSERT_TRUE(q.LoginHall(server->Hall().port));
    ASSERT_TRUE(q.EnterRoom(Room(kClassic), false));
    // Leaving the room makes the server close the connection. When that close is seen, all it sent
    // has been received, so a missing 3/151 was really not sent.
    ASSERT_TRUE(q.Send(3, 12));
    EXPECT_TRUE(q.WaitClosed());
    EXPECT_TRUE(q.Received(3, 151).empty());
    EXPECT_EQ(0, server->Errors());
}

// One player tries the room's ready-made tables while a second, who entered before, watches what
// the room is told. Each refusal has its own code: 512 for a wrong password, 256 for too little
// gold, 2 for a table that does not exist and 4 for one that is taken.
TEST_F(MemberTablesTest, SeatingAtAMemberTableChecksItAndTellsTheRoom) {
    Start();
    ScriptedPlayer watcher("wes", "w");
    ASSERT_TRUE(watcher.LoginHall(server->Hall().port));
    ASSERT_TRUE(watcher.EnterRoom(Room(kMembers), false));
    ScriptedPlayer p("cat", "c");
    ASSERT_TRUE(p.LoginHall(server->Hall().port));
    ASSERT_TRUE(p.EnterRoom(Room(kMembers), false));

    ScriptedPlayer::Message refused;
    ASSERT_TRUE(p.Send(3, 11, EnterTable(102, "bad")));
    ASSERT_TRUE(p.WaitFor(3, 111, &refused));
    EXPECT_EQ(512, CodeOf(refused));
    ASSERT_TRUE(p.Send(3, 11, EnterTable(103, "")));  // asks for 20000 gold
    ASSERT_TRUE(p.WaitFor(3, 111, &refused));
    EXPECT_EQ(256, CodeOf(refused));
    ASSERT_TRUE(p.Send(3, 11, EnterTable(999, "")));
    ASSERT_TRUE(p.WaitFor(3, 111, &refused));
    EXPECT_EQ(2, CodeOf(refused));

    // The same table as in the first try, now with its right password. It also shows that three
    // refusals left the player in the room and free to sit down.
    ASSERT_TRUE(p.Send(3, 11, EnterTable(102, "888")));
    ASSERT_TRUE(p.WaitFor(3, 110));
    EXPECT_EQ(102, p.TableId());
    ScriptedPlayer::Message state;
    ASSERT_TRUE(watcher.WaitFor(3, 153, &state));
    // Three 16-bit words, low byte first: the table's id, its flags and how many sit there. Bit 1
    // says that a password is needed and bit 4 that no place is left. One player sat down, yet 3
    // are seated: the table is filled up at once.
    EXPECT_EQ((Bytes{102, 0, 1 | 4, 0, 3, 0}), state.body);

    // Taken: the watcher is refused; when the player leaves, the table is free again.
    ASSERT_TRUE(watcher.Send(3, 11, EnterTable(102, "888")));
    // The password is right this time, so the refusal can come only from the table being full.
    ASSERT_TRUE(watcher.WaitFor(3, 111, &refused));
    EXPECT_EQ(4, CodeOf(refused));
    ASSERT_TRUE(p.Send(3, 12));
    EXPECT_TRUE(p.WaitClosed());
    ASSERT_TRUE(watcher.WaitFor(3, 153, &state));
    // The password bit stays, the full bit goes, and the count falls from 3 to 0, as nobody stays
    // behind at a table without players.
    EXPECT_EQ((Bytes{102, 0, 1, 0, 0, 0}), state.body);
    EXPECT_EQ(0, server->Errors());
    // In hex each "8" is 38, so this is how the password would look in a dump of the message.
    EXPECT_EQ(std::string::npos, LogText().find("383838"));  // the table's password stays out of the log
}

// The watcher is in the room before the table is made, so it must hear of the making (3/152) and
// of the removal (3/141). Between them the owner's further requests are refused by 3/140 with a
// code for each reason.
TEST_F(MemberTablesTest, CreatedTablesGoToTheWholeRoomAndLeaveWithTheirOwner) {
    Start();
    ScriptedPlayer watcher("vic", "v");
    ASSERT_TRUE(watcher.LoginHall(server->Hall().port));
    ASSERT_TRUE(watcher.EnterRoom(Room(kMembers), false));
    ScriptedPlayer owner("olga", "o");
    ASSERT_TRUE(owner.LoginHall(server->Hall().port));
    ASSERT_TRUE(owner.EnterRoom(Room(kMembers), false));

    ASSERT_TRUE(owner.Send(3, 14, CreateTable(100, 2000, "abc", "pw")));
    ScriptedPlayer::Message changed;
    ASSERT_TRUE(watcher.WaitFor(3, 152, &changed));
    TableRecord made;
    ASSERT_EQ(1, ReadOneTable(changed.body.data(), changed.body.size(), made));
    EXPECT_EQ("abc", made.name);
    EXPECT_EQ(owner.UserId(), made.ownerId);
    EXPECT_EQ(100, made.baseScore);
    EXPECT_EQ(2000, made.minCarry);
    // The flag for a password alone: the table asks for one and still has room.
    EXPECT_EQ(1, made.stateFlags);
    ASSERT_TRUE(owner.WaitFor(3, 152));

    ScriptedPlayer::Message refused;
    ASSERT_TRUE(owner.Send(3, 14, CreateTable(100, 2000, "abc", "")));
    ASSERT_TRUE(owner.WaitFor(3, 140, &refused));
    EXPECT_EQ(16, CodeOf(refused));
    // A carry of 900000 is far above the 5000 gold the owner came with. Like the refusal before
    // it, this is an answer a correct client can meet, so it does not count as an error.
    ASSERT_TRUE(owner.Send(3, 14, CreateTable(100, 900000, "rich", "")));
    ASSERT_TRUE(owner.WaitFor(3, 140, &refused));
    EXPECT_EQ(4, CodeOf(refused));
    // Checked before the next request is sent, so that the one error counted afterwards can be put
    // down to it.
    EXPECT_EQ(0, server->Errors());
    ASSERT_TRUE(owner.Send(3, 14, CreateTable(100, 2000, "", "")));  // a rule broken: logged
    ASSERT_TRUE(owner.WaitFor(3, 140, &refused));
    EXPECT_EQ(2, CodeOf(refused));
    EXPECT_EQ(1, server->Errors());

    // The password stays out of the log; the owner's leaving takes the table away.
    EXPECT_EQ(std::string::npos, LogText().find("7077"));
    ASSERT_TRUE(owner.Send(3, 12));
    EXPECT_TRUE(owner.WaitClosed());
    ScriptedPlayer::Message removed;
    ASSERT_TRUE(watcher.WaitFor(3, 141, &removed));
    // The body is the bare table id, low byte first. The server chose the id, so it is taken from
    // the record the room was sent.
    EXPECT_EQ((Bytes{static_cast<uint8_t>(made.tableId & 0xFF), static_cast<uint8_t>(made.tableId >> 8)}), removed.body);
}

// Follows one created table through its life with three players: the creator, a guest who joins,
// and a watcher who sees each change as the room is told of it. The table lives as long as a
// player sits at it, whoever made it.
TEST_F(MemberTablesTest, ACreatedTableSeatsItsCreatorAndOnePlayerWithItsPassword) {
    Start();
    ScriptedPlayer watcher("wil", "w");
    ASSERT_TRUE(watcher.LoginHall(server->Hall().port));
    ASSERT_TRUE(watcher.EnterRoom(Room(kMembers), false));
    ScriptedPlayer owner("oda", "o");
    ASSERT_TRUE(owner.LoginHall(server->Hall().port));
    ASSERT_TRUE(owner.EnterRoom(Room(kMembers), false));
    ScriptedPlayer guest("gus", "g");
    ASSERT_TRUE(guest.LoginHall(server->Hall().port));
    ASSERT_TRUE(guest.EnterRoom(Room(kMembers), false));

    ASSERT_TRUE(owner.Send(3, 14, CreateTable(100, 2000, "ours", "pw12")));
    // The same message that answers a request to enter a table: creating one also seats its
    // creator, with no second request.
    ASSERT_TRUE(owner.WaitFor(3, 110));
    // The count of 4/120 below is taken from what has already arrived, so it needs the seating to
    // be complete.
    ASSERT_TRUE(owner.WaitFor(50, 202));  // the seating's last message
    const uint16_t table = owner.TableId();
    const uint8_t lo = static_cast<uint8_t>(table & 0xFF), hi = static_cast<uint8_t>(table >> 8);
    EXPECT_EQ(2u, owner.Received(4, 120).size()) << "the creator and one bot";
    ScriptedPlayer::Message state;
    ASSERT_TRUE(watcher.WaitFor(3, 153, &state));
    // Two are seated, the creator and a bot, and the full bit is not set: the third place is kept
    // for a player.
    EXPECT_EQ((Bytes{lo, hi, 1, 0, 2, 0}), state.body);

    ScriptedPlayer::Message refused;
    // The beginning of the right password, to show that the whole text is compared.
    ASSERT_TRUE(guest.Send(3, 11, EnterTable(table, "pw")));
    ASSERT_TRUE(guest.WaitFor(3, 111, &refused));
    EXPECT_EQ(512, CodeOf(refused));
    ASSERT_TRUE(guest.Send(3, 11, EnterTable(table, "pw12")));
    ASSERT_TRUE(guest.WaitFor(3, 110));
    EXPECT_EQ(table, guest.TableId());
    ASSERT_TRUE(owner.WaitFor(4, 120)) << "the creator sees the guest sit down";
    ASSERT_TRUE(watcher.WaitFor(3, 153, &state));
    // The guest takes the last place, so the count rises to 3 and the full bit is set. From here
    // even the right password gets code 4.
    EXPECT_EQ((Bytes{lo, hi, 1 | 4, 0, 3, 0}), state.body);
    ASSERT_TRUE(watcher.Send(3, 11, EnterTable(table, "pw12")));
    ASSERT_TRUE(watcher.WaitFor(3, 111, &refused));
    EXPECT_EQ(4, CodeOf(refused));

    // The creator leaves the room: the guest stays and the table with it; when the guest goes
    // too, the table goes.
    ASSERT_TRUE(owner.Send(3, 12));
    EXPECT_TRUE(owner.WaitClosed());
    ASSERT_TRUE(guest.WaitFor(4, 121));
    ASSERT_TRUE(watcher.WaitFor(3, 153, &state));
    // The guest and the bot remain. The full bit is gone again, so the creator's place is open to
    // another player.
    EXPECT_EQ((Bytes{lo, hi, 1, 0, 2, 0}), state.body);
    EXPECT_TRUE(watcher.Received(3, 141).empty());
    ASSERT_TRUE(guest.Send(3, 12));
    EXPECT_TRUE(guest.WaitClosed());
    ScriptedPlayer::Message removed;
    ASSERT_TRUE(watcher.WaitFor(3, 141, &removed));
    // A bot does not keep a table: with the last player gone it is removed, although a bot still
    // sat there.
    EXPECT_EQ((Bytes{lo, hi}), removed.body);
    EXPECT_EQ(0, server->Errors());
}
