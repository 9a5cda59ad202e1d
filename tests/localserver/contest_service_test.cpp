// The hall's voice contest: the state after a login when one is set, the seeded lists, votes that
// spend a gift or are refused, a recording submitted in pieces and served back, and the rules a
// client breaks logged as errors.
#include <gtest/gtest.h>

#include "core/PacketBuffer.h"
#include "core/PacketReader.h"
#include "localserver/GameServer.h"
#include "localserver/testclient/ScriptedPlayer.h"
#include "tests/support/LocalServerFixture.h"
#include "tests/support/WaitUntil.h"

using namespace localserver;

namespace {

// Builds a body of 32-bit values only, used both for requests and for the replies expected in
// return.
Bytes Words(std::initializer_list<int32_t> values) {
    PacketBuffer b;
    for (int32_t v : values) b.AppendI32(v);
    return Bytes(b.GetData(), b.GetData() + b.GetSize());
}

// Sixteen bytes of header, then length bytes of fill. The count, index and length are taken as
// given and not derived from total, so a test can make them contradict each other. A different
// fill per piece lets the data be recognised when it is served back.
Bytes Piece(uint32_t fileSn, uint32_t total, uint16_t count, uint16_t index, uint16_t length, uint8_t fill) {
    PacketBuffer b;
    b.AppendU32(fileSn), b.AppendU32(total), b.AppendU16(2000), b.AppendU16(count), b.AppendU16(index),
        b.AppendU16(length);
    for (uint16_t i = 0; i < length; ++i) b.AppendU8(fill);
    return Bytes(b.GetData(), b.GetData() + b.GetSize());
}

class ContestServiceTest : public testsupport::LocalServerTest {
protected:
    void Start(int state) {
        // A negative state, as in Start(-1), leaves the contest unset, and then no 81/100 follows
        // the login.
        StartServer([&](ServerOptions& o) { o.contest.state = state; });
    }
};

TEST_F(ContestServiceTest, TheStateFollowsTheLoginAndTheListsAreServed) {
    Start(3);
    ScriptedPlayer p("cora", "c");
    ASSERT_TRUE(p.LoginHall(server->Hall().port));
    ScriptedPlayer::Message state;
    ASSERT_TRUE(p.WaitFor(81, 100, &state));
    EXPECT_EQ(Words({3, 1}), state.body);
    ASSERT_TRUE(p.Send(81, 3));
    ScriptedPlayer::Message lists;
    ASSERT_TRUE(p.WaitFor(81, 120, &lists));
    PacketReader in(lists.body.data(), lists.body.size());
    int32_t version = 0, all = 0, today = 0;
    ASSERT_TRUE(in.ReadI32(version) && in.ReadI32(all) && in.ReadI32(today));
    EXPECT_EQ(1, version);
    EXPECT_EQ(3, all);
    EXPECT_EQ(2, today);
    // Both lists use the same record and stand back to back, so one loop reads 3 + 2 = 5 entries.
    // AtEnd afterwards shows that the two counts cover the whole body.
    for (int i = 0; i < all + today; ++i) {
        int32_t id, votes, file;
        std::string name;
        ASSERT_TRUE(in.ReadI32(id) && in.ReadI32(votes) && in.ReadI32(file) && in.ReadString(name)) << i;
    }
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(0, LogErrorCount());
}

TEST_F(ContestServiceTest, NoStateIsSentUnlessOneIsSet) {
    Start(-1);
    ScriptedPlayer p("dina", "d");
    ASSERT_TRUE(p.LoginHall(server->Hall().port));
    ASSERT_TRUE(p.WaitFor(0, 110));
    ASSERT_TRUE(p.Send(81, 4, Words({2, 9001, 9003})));
    ScriptedPlayer::Message counts;
    ASSERT_TRUE(p.WaitFor(81, 130, &counts));
    // The reply repeats the count and then pairs each id asked for with its votes: 9001 has 120
    // and 9003 has 85.
    EXPECT_EQ(Words({2, 9001, 120, 9003, 85}), counts.body);
    // Looked at only after a request has been answered, which gives a state message sent at login
    // time to arrive first.
    EXPECT_TRUE(p.Received(81, 100).empty());
}

TEST_F(ContestServiceTest, AVoteSpendsTheGiftOrIsRefused) {
    Start(3);
    ScriptedPlayer p("emil", "e");
    ASSERT_TRUE(p.LoginHall(server->Hall().port));
    ASSERT_TRUE(p.Send(81, 5, Words({9002, 0})));  // a new player holds no flower (item 1)
    ScriptedPlayer::Message refused;
    ASSERT_TRUE(p.WaitFor(81, 141, &refused));
    EXPECT_EQ(Words({1}), refused.body);
    // Nobody has entrant id 12345. This is refused with code 2, where the missing flower gave 1.
    ASSERT_TRUE(p.Send(81, 5, Words({12345, 0})));
    // The first 141 is already recorded, so the test waits for a total of two instead of for any
    // 141.
    ASSERT_TRUE(testsupport::WaitUntil([&] { p.Drain(); return p.Received(81, 141).size() == 2; }));
    EXPECT_EQ(Words({2}), p.Received(81, 141)[1].body);
    // Refusals are ordinary replies and are not logged as errors; only the malformed requests
    // below are.
    EXPECT_EQ(0, LogErrorCount());
    ASSERT_TRUE(p.Send(81, 5, Words({9002, 7})));  // no such kind
    // The body announces three ids and carries one.
    ASSERT_TRUE(p.Send(81, 4, Words({3, 1})));     // a count its body doesn't hold
    ASSERT_TRUE(testsupport::WaitUntil([&] { return LogErrorCount() == 2; }));
}

TEST_F(ContestServiceTest, ARecordingInPiecesSignsUpAndIsServedBack) {
    Start(2);
    ScriptedPlayer p("fay", "f");
    ASSERT_TRUE(p.LoginHall(server->Hall().port));
    // The 3000 bytes are cut into pieces of 1024, with the last one holding what is left: 3000 - 2
    // * 1024 = 952.
    ASSERT_TRUE(p.Send(81, 2, Piece(77, 3000, 3, 0, 1024, 1)));
    ASSERT_TRUE(p.Send(81, 2, Piece(77, 3000, 3, 1, 1024, 2)));
    ASSERT_TRUE(p.Send(81, 2, Piece(77, 3000, 3, 2, 952, 3)));
    // Waiting for this reply before asking for the lists makes sure that the entry is already in
    // them.
    ASSERT_TRUE(p.WaitFor(81, 110));
    ASSERT_TRUE(p.Send(81, 3));
    ScriptedPlayer::Message lists;
    ASSERT_TRUE(p.WaitFor(81, 120, &lists));
    EXPECT_EQ(2, lists.body[0]);  // the version moved on
    EXPECT_EQ(Words({2, 1}), p.Received(81, 100).at(0).body);
    // The newest entrant is the last of the all-time list; ask for its recording.
    PacketReader in(lists.body.data(), lists.body.size());
    int32_t version, all, today, id = 0, votes, file = 0;
    std::string name;
    in.ReadI32(version), in.ReadI32(all), in.ReadI32(today);
    // Each turn overwrites the same variables, so after the loop id and file belong to the last
    // entrant of the all-time list.
    for (int i = 0; i < all; ++i) in.ReadI32(id), in.ReadI32(votes), in.ReadI32(file), in.ReadString(name);
    ASSERT_EQ(77, file);
    EXPECT_EQ(p.UserId(), id);
    ASSERT_TRUE(p.Send(81, 6, Words({id, 77})));
    ASSERT_TRUE(testsupport::WaitUntil([&] { p.Drain(); return p.Received(81, 150).size() == 3; }));
    const auto pieces = p.Received(81, 150);
    // Served pieces have 18 bytes before the data, two more than the submitted ones, so the first
    // data byte is at index 18. The value 3 there is the fill of the third piece, which shows that
    // the order was kept.
    EXPECT_EQ(18u + 1024, pieces[0].body.size());
    EXPECT_EQ(18u + 952, pieces[2].body.size());
    EXPECT_EQ(3, pieces[2].body[18]);
    // With the count still at zero here, the three errors awaited at the end must come from the
    // three bad pieces below.
    EXPECT_EQ(0, LogErrorCount());

    ASSERT_TRUE(p.Send(81, 2, Piece(78, 3000, 3, 1, 1024, 1)));  // out of order
    // Two pieces of at most 1024 bytes can't hold 3000.
    ASSERT_TRUE(p.Send(81, 2, Piece(78, 3000, 2, 0, 1024, 1)));  // a count that doesn't fit
    Bytes cut = Piece(78, 100, 1, 0, 100, 1);
    // The header still promises 100 bytes, but only 99 follow.
    cut.pop_back();
    ASSERT_TRUE(p.Send(81, 2, cut));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return LogErrorCount() == 3; }));
}

} // namespace
