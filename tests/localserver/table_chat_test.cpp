// Players seated together and the table's chat: faces, phrases and voice notes among the seats.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "core/PacketBuffer.h"
#include "core/PacketReader.h"
#include "localserver/GameServer.h"
#include "localserver/testclient/ScriptedPlayer.h"
#include "social/voice/VoiceRecords.h"
#include "tests/support/LocalServerFixture.h"

using namespace localserver;

namespace {

constexpr uint16_t kClassic = 10037;

class TableChatTest : public testsupport::LocalServerTest {
protected:
    // The tweak runs after the defaults, so a test can replace any of them: the bot test sets
    // seatTogether back to 1 and botFaceMs to 20.
    void Start(const std::function<void(ServerOptions&)>& tweak = nullptr) {
        StartServer([&](ServerOptions& o) {
            o.botDelayMs = 2;
            o.dealMs = 2;
            o.seatTogether = 2;
            o.botFaceMs = 0;
            if (tweak) tweak(o);
        });
    }
    // Two players at one table: `a` first, then `b`.
    void SeatTwo() {
        ASSERT_TRUE(a.LoginHall(server->Hall().port));
        ASSERT_TRUE(a.EnterRoom(server->RoomPort(kClassic)));
        ASSERT_TRUE(b.LoginHall(server->Hall().port));
        ASSERT_TRUE(b.EnterRoom(server->RoomPort(kClassic)));
        // The relay checks below mean something only when both sit at one table, so this is
        // settled before any test goes on.
        ASSERT_EQ(a.TableId(), b.TableId());
    }

    ScriptedPlayer a{"amy", "a"};
    ScriptedPlayer b{"bob", "b"};
};

// Copies the packet's bytes, so the result outlives the buffer it was built in.
Bytes Body(const PacketBuffer& b) { return Bytes(b.GetData(), b.GetData() + b.GetSize()); }

Bytes Phrase(int32_t id) {
    PacketBuffer b;
    b.AppendI32(id);
    return Body(b);
}

// The pieces of a voice file as the client sends them (4/13).
std::vector<Bytes> PiecesUp(uint32_t fileSn, uint16_t lengthMs, const std::vector<uint8_t>& file) {
    std::vector<Bytes> out;
    // Each piece gets a buffer of its own, so one element of the result is the body of one 4/13
    // message, in sending order.
    for (const VoicePieceUp& piece : SplitVoiceFile(fileSn, lengthMs, file.data(), file.size())) {
        PacketBuffer b;
        piece.Write(b);
        out.push_back(Body(b));
    }
    return out;
}

std::vector<uint8_t> FileOf(size_t size) {
    std::vector<uint8_t> file(size);
    // The bytes run 3, 10, 17 and so on, and repeat after 256. Full voice pieces of 1024 bytes
    // therefore look alike, and their order is proved by the piece index, not by the content.
    for (size_t i = 0; i < size; ++i) file[i] = static_cast<uint8_t>(i * 7 + 3);
    return file;
}

TEST_F(TableChatTest, TwoPlayersShareATableAndSeeEachOtherSit) {
    Start();
    SeatTwo();
    EXPECT_NE(a.Chair(), b.Chair());
    // The first player sees the second one sit down; the second sees both others at once.
    ScriptedPlayer::Message sit;
    bool sawB = false;
    // Other players' sit messages can come first, so the loop reads on until one names b's chair.
    // The body starts with two 16-bit numbers, table then chair. When nothing arrives for two
    // seconds the wait fails, and sawB stays false.
    while (!sawB && a.WaitFor(4, 120, &sit, 2000)) {
        PacketReader r(sit.body.data(), sit.body.size());
        uint16_t table = 0, chair = 0;
        r.ReadU16(table);
        r.ReadU16(chair);
        sawB = chair == b.Chair();
    }
    EXPECT_TRUE(sawB);
    EXPECT_EQ(3u, b.Received(4, 120).size());

    // Both play a whole game with the one bot.
    bool ok[2] = {false, false};
    // A game needs moves from both clients and PlayGames returns only at its end, so b plays on a
    // second thread. Each thread writes its own element of ok, and the join comes before either is
    // read.
    std::thread other([&] { ok[1] = b.PlayGames(1); });
    ok[0] = a.PlayGames(1);
    other.join();
    EXPECT_TRUE(ok[0] && ok[1]);

    // One gets up between games: the other sees the chair empty.
    ASSERT_TRUE(b.Send(3, 12));
    EXPECT_TRUE(b.WaitClosed());
    ScriptedPlayer::Message leave;
    ASSERT_TRUE(a.WaitFor(4, 121, &leave));
    // The chair is the third byte, behind a 16-bit table number as in 4/120.
    EXPECT_EQ(b.Chair(), leave.body[2]);
    EXPECT_EQ(0, server->Errors());
}

TEST_F(TableChatTest, AFaceGoesToEverySeatWithItsSendersChair) {
    Start();
    SeatTwo();
    ASSERT_TRUE(a.Send(4, 21, Phrase(103)));
    // The sender is in the loop too: a face comes back to the one who sent it, with the same body
    // as for the others.
    for (ScriptedPlayer* p : {&a, &b}) {
        ScriptedPlayer::Message face;
        ASSERT_TRUE(p->WaitFor(4, 210, &face));
        // Eight bytes are expected: the sender's chair, a 16-bit zero and the 32-bit phrase id.
        PacketBuffer want;
        want.AppendU16(static_cast<uint16_t>(a.Chair()));
        want.AppendU16(0);
        want.AppendI32(103);
        EXPECT_EQ(Body(want), face.body);
    }
    EXPECT_EQ(0, server->Errors());
    ASSERT_TRUE(a.Send(4, 21, Bytes{1, 0}));  // short
    // This body has the full four bytes, so it is refused for its value and not for its length.
    ASSERT_TRUE(a.Send(4, 21, Phrase(-5)));
    ASSERT_TRUE(a.Send(4, 21, Phrase(102)));  // its relay shows the two before it were read
    ASSERT_TRUE(a.WaitFor(4, 210));
    // The short body and -5 make two errors; phrase 102 adds none. A refused message does not end
    // the connection, or the last face could not have come back.
    EXPECT_EQ(2, server->Errors());
}

TEST_F(TableChatTest, AVoiceNoteIsAnnouncedToEverySeatAndSentBackToWhoeverAsks) {
    Start();
    SeatTwo();
    const std::vector<uint8_t> file = FileOf(2049);  // three pieces, the last of one byte
    for (const Bytes& piece : PiecesUp(4242, 2500, file)) ASSERT_TRUE(a.Send(4, 13, piece));

    VoiceNotice notice;
    for (ScriptedPlayer* p : {&a, &b}) {
        ScriptedPlayer::Message m;
        ASSERT_TRUE(p->WaitFor(4, 180, &m));
        // The notice carries only the sender, the file number and the length. The sound itself
        // travels when somebody asks for it.
        ASSERT_TRUE(notice.Read(m.body.data(), m.body.size()));
        EXPECT_EQ(static_cast<uint32_t>(a.UserId()), notice.userId);
        EXPECT_EQ(4242u, notice.fileSn);
        EXPECT_EQ(2500, notice.lengthMs);
    }

    VoiceRequest ask;
    // A note is named by its sender together with the file number, both taken from the notice just
    // read.
    ask.userId = notice.userId;
    ask.fileSn = notice.fileSn;
    PacketBuffer askBody;
    ask.Write(askBody);
    ASSERT_TRUE(b.Send(4, 14, Body(askBody)));
    std::vector<uint8_t> joined;
    for (int i = 0; i < 3; ++i) {
        ScriptedPlayer::Message m;
        ASSERT_TRUE(b.WaitFor(4, 150, &m));
        VoicePieceDown piece;
        ASSERT_TRUE(piece.Read(m.body.data(), m.body.size()));
        EXPECT_EQ(notice.userId, piece.userId);
        EXPECT_EQ(2049u, piece.total);
        EXPECT_EQ(3, piece.pieceCount);
        // The pieces must arrive in order, since they are joined as they come: 1024, 1024 and 1
        // byte make 2049.
        EXPECT_EQ(i, piece.pieceIndex);
        joined.insert(joined.end(), piece.bytes, piece.bytes + piece.pieceLength);
    }
    EXPECT_EQ(file, joined);
    EXPECT_TRUE(a.Received(4, 150).empty()) << "only the asker gets the pieces";
    EXPECT_EQ(0, server->Errors());
}

TEST_F(TableChatTest, BrokenVoicePiecesAreRefusedAndAnnounceNothing) {
    Start();
    SeatTwo();
    const std::vector<Bytes> pieces = PiecesUp(7, 1500, FileOf(3000));
    Bytes cut = pieces[0];
    cut.pop_back();
    Bytes badCount = pieces[0];
    // 3000 bytes take three pieces (1024, 1024 and 952), so a count of 9 contradicts the size in
    // the same header.
    badCount[10] = 9;  // the count must fit the size
    Bytes tooBig = pieces[0];
    // The size is stored low byte first from byte 4 on: 00 00 10 00 reads as 0x100000, which is
    // 1048576.
    tooBig[4] = 0;
    tooBig[5] = 0;
    tooBig[6] = 0x10;  // 1 MiB
    // The second piece is whole in itself, but every first piece sent before it was refused, so
    // there is no file for it to continue.
    const Bytes cases[] = {cut, badCount, tooBig, pieces[1] /* out of order */, Bytes{1, 2, 3}};
    for (const Bytes& body : cases) ASSERT_TRUE(a.Send(4, 13, body));
    // An ask for a note never announced is refused too.
    ASSERT_TRUE(b.Send(4, 14, Bytes{1, 0, 0, 0, 7, 0, 0, 0}));
    // Each player sends a face as a marker. The two connections are read independently, so a's
    // relay shows that the broken pieces were handled, and b's own relay shows the same for the
    // ask. Only then can the missing notice and the error count be trusted.
    ASSERT_TRUE(a.Send(4, 21, Phrase(101)));
    ASSERT_TRUE(b.WaitFor(4, 210));
    ASSERT_TRUE(b.Send(4, 21, Phrase(101)));
    ASSERT_TRUE(b.WaitFor(4, 210));
    EXPECT_TRUE(b.Received(4, 180).empty());
    // Five bodies from a and one ask from b.
    EXPECT_EQ(6, server->Errors());

    // A whole file after the broken ones still goes through.
    for (const Bytes& piece : pieces) ASSERT_TRUE(a.Send(4, 13, piece));
    EXPECT_TRUE(b.WaitFor(4, 180));
    EXPECT_EQ(6, server->Errors());
}

TEST_F(TableChatTest, BotsShowAFaceNowAndThen) {
    Start([](ServerOptions& o) {
        o.seatTogether = 1;
        o.botFaceMs = 20;
    });
    ASSERT_TRUE(a.LoginHall(server->Hall().port));
    ASSERT_TRUE(a.EnterRoom(server->RoomPort(kClassic)));
    ScriptedPlayer::Message face;
    ASSERT_TRUE(a.WaitFor(4, 210, &face));
    ASSERT_EQ(8u, face.body.size());
    EXPECT_NE(a.Chair(), face.body[0]);
    // The id is stored low byte first from byte 4 on. Its two low bytes are enough for the range
    // checked here.
    const int32_t id = face.body[4] | face.body[5] << 8;
    EXPECT_GE(id, 101);
    EXPECT_LE(id, 108);
    EXPECT_EQ(0, server->Errors());
}

} // namespace
