/*
 * Checks the local server's message bodies byte by byte, in both directions. Request readers get
 * hand-written bytes and must take exact bodies and refuse short, overlong or inconsistent ones
 * with a reason. Bodies the server builds are measured, or read back with the client's own
 * readers, so a layout change on one side shows up here. Numbers wider than a byte are
 * little-endian throughout.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/PacketReader.h"
#include "core/records/Broadcasts.h"
#include "localserver/protocol/Bodies.h"
#include "localserver/protocol/Messages.h"

using namespace localserver;

namespace {

// Lets a list mix numbers and characters without casts; each value is cut to its low eight bits,
// so entries should stay within 0 to 255.
Bytes Of(std::initializer_list<int> bytes) {
    Bytes out;
    for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
    return out;
}

} // namespace

TEST(ServerBodies, AccountQueryOfATwoCharacterAccountIsElevenBytes) {
    // Two bytes of channel, two of login word, the 0xFF marker, "ab" with its NUL, an empty
    // separator string and "p" with its NUL: 2 + 2 + 1 + 3 + 1 + 2 = 11.
    const Bytes body = Of({7, 0, 1, 0, 0xFF, 'a', 'b', 0, 0, 'p', 0});
    body::AccountQuery q;
    std::string why;
    ASSERT_TRUE(body::ReadAccountQuery(body, q, why)) << why;
    EXPECT_EQ(7, q.channel);
    EXPECT_EQ(1, q.loginWord);
    EXPECT_EQ("ab", q.account);
    EXPECT_EQ("p", q.password);
    // The log shows the account but never the password.
    EXPECT_EQ(9u, body::LoggableLength(1, 10, body));
}

TEST(ServerBodies, BrokenAccountQueriesAreRefused) {
    // Each case spoils a good body in one place, so a refusal points at one rule. The last one
    // ends in the middle of the login word.
    const Bytes cases[] = {
        Of({7, 0, 1, 0, 0xFF, 'a', 0, 0, 'p'}),        // password without its NUL
        Of({7, 0, 1, 0, 0xFF, 'a', 0, 0, 'p', 0, 9}),  // a byte after the last field
        Of({7, 0, 1, 0, 0xFE, 'a', 0, 0, 'p', 0}),     // no 0xFF marker
        Of({7, 0, 1, 0, 0xFF, 'a', 0, 'x', 0, 'p', 0}),  // separator is not empty
        Of({7, 0, 1}),
    };
    for (const Bytes& b : cases) {
        body::AccountQuery q;
        std::string why;
        EXPECT_FALSE(body::ReadAccountQuery(b, q, why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(ServerBodies, GameLoginReadsItsFieldsAndNothingMore) {
    // After the two leading words come three 32-bit fields: EB 03 00 00 is 1003, 08 00 06 01 is
    // 0x01060008 and 11 27 00 00 is 10001. The password therefore starts at offset 4 + 12 = 16,
    // which is also the loggable length.
    Bytes body = Of({7, 0, 1, 0, 0xEB, 0x03, 0, 0, 0x08, 0, 0x06, 0x01, 0x11, 0x27, 0, 0, 's', 'e', 0});
    body::GameLogin login;
    std::string why;
    ASSERT_TRUE(body::ReadGameLogin(body, login, why)) << why;
    EXPECT_EQ(1003, login.gameId);
    EXPECT_EQ(0x01060008, login.version);
    EXPECT_EQ(10001, login.userId);
    EXPECT_EQ("se", login.password);
    EXPECT_EQ(16u, body::LoggableLength(3, 10, body));
    // One byte after the password's NUL is enough for a refusal, even though that byte is zero.
    body.push_back(0);
    EXPECT_FALSE(body::ReadGameLogin(body, login, why));
    body.resize(17);  // the password loses its NUL
    EXPECT_FALSE(body::ReadGameLogin(body, login, why));
}

TEST(ServerBodies, TableRequestMustAgreeWithItsPasswordLength) {
    body::EnterTableRequest r;
    std::string why;
    // The fields are four 16-bit words, the last being the password length, then the password and
    // its NUL. FF FF in the second word reads as kAnyTable, and a length of 0 still needs the NUL.
    EXPECT_TRUE(body::ReadEnterTableRequest(Of({1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0}), r, why)) << why;
    EXPECT_EQ(body::kAnyTable, r.table);
    EXPECT_TRUE(body::ReadEnterTableRequest(Of({1, 0, 5, 0, 0xFF, 0xFF, 2, 0, 'x', 'y', 0}), r, why));
    EXPECT_EQ("xy", r.password);
    // The length must match from both sides: 3 claims more than "xy" holds, and in the next body a
    // NUL falls inside the two counted characters.
    EXPECT_FALSE(body::ReadEnterTableRequest(Of({1, 0, 5, 0, 0xFF, 0xFF, 3, 0, 'x', 'y', 0}), r, why));
    EXPECT_FALSE(body::ReadEnterTableRequest(Of({1, 0, 5, 0, 0xFF, 0xFF, 2, 0, 'x', 0, 0}), r, why));
    // Equal to the first accepted body except for its leading word, 2 instead of 1.
    EXPECT_FALSE(body::ReadEnterTableRequest(Of({2, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0}), r, why));
}

TEST(ServerBodies, PlayMustCarryTheCardsItCounts) {
    std::vector<uint8_t> cards;
    std::string why;
    EXPECT_TRUE(body::ReadPlay(Of({2, 0x11, 0x12}), cards, why));
    EXPECT_EQ(2u, cards.size());
    // A count of zero is a valid play. The vector still holds the two cards read before, so the
    // reader has to empty it.
    EXPECT_TRUE(body::ReadPlay(Of({0}), cards, why));
    EXPECT_TRUE(cards.empty());
    // The count must equal the bytes that follow: 5 promises too many, 1 leaves a card over, and
    // an empty body lacks even the count.
    EXPECT_FALSE(body::ReadPlay(Of({5, 0x11, 0x12}), cards, why));
    EXPECT_FALSE(body::ReadPlay(Of({1, 0x11, 0x12}), cards, why));
    EXPECT_FALSE(body::ReadPlay(Bytes(), cards, why));
    uint8_t bid = 0;
    EXPECT_FALSE(body::ReadBid(Of({4}), bid, why));
    EXPECT_FALSE(body::ReadBid(Of({1, 0}), bid, why));
    EXPECT_FALSE(body::ReadBlackDig(Of({2, 0}), why));
    EXPECT_FALSE(body::ReadEndAutoPlay(Of({1}), why));
    EXPECT_FALSE(body::ReadEmpty(Of({0}), why));
}

// The profiles read back with the client's layout: fixed head, nickname at 64 (A) or 60 (B), the
// wealth values after it, every empty list followed by the place of one element.
TEST(ServerBodies, ProfilesFollowTheClientsLayout) {
    PlayerProfile p;
    p.userId = 10001;
    p.headId = 3;
    p.level = 2;
    p.gold = 4321;
    p.ingots = 12;
    p.stats[1] = 5;
    p.nickname = "Nick";

    const Bytes a = body::ProfileA(p);
    PacketReader ra(a.data(), a.size());
    int32_t id = 0, stat1 = 0, ingots = 0, jcoins = 0, gold = 0;
    ra.ReadI32(id);
    ra.Skip(24);
    ra.ReadI32(stat1);
    // The id, the skipped 24 bytes and this value make 32, so the rest of the skip lands on the
    // nickname at 64. It also places stats[1] at offset 28.
    ra.Skip(64 - 32);
    std::string nick, second, wealth;
    ra.ReadString(nick);
    ra.Skip(4);
    ra.ReadString(second);
    ra.ReadI32(ingots);
    ra.ReadI32(jcoins);
    ra.ReadI32(gold);
    ra.Skip(8 + 4);
    ra.ReadString(wealth);
    // The remaining 64 bytes are written out field by field; AtEnd then holds only if the body has
    // neither more nor less.
    ra.Skip(4 + 8 + 2 + 2 + 2 + 8 + 2 + 20 + 4 + 4 + 8);
    ASSERT_TRUE(ra.AtEnd());
    EXPECT_EQ(10001, id);
    EXPECT_EQ(5, stat1);
    EXPECT_EQ("Nick", nick);
    EXPECT_EQ(12, ingots);
    EXPECT_EQ(4321, gold);

    const Bytes b = body::ProfileB(p);
    PacketReader rb(b.data(), b.size());
    // Here the wealth values follow the nickname directly, without the four bytes and second
    // string of ProfileA, and the tail is 56 bytes instead of 64.
    rb.Skip(60);
    rb.ReadString(nick);
    rb.ReadI32(ingots);
    rb.ReadI32(jcoins);
    rb.ReadI32(gold);
    rb.Skip(8 + 4);
    rb.ReadString(wealth);
    rb.Skip(4 + 8 + 2 + 2 + 2 + 8 + 2 + 20 + 8);
    ASSERT_TRUE(rb.AtEnd());
    EXPECT_EQ("Nick", nick);
    EXPECT_EQ(4321, gold);
}

TEST(ServerBodies, TableBodiesHaveTheLengthsTheClientAccepts) {
    PlayerProfile p;
    p.nickname = "abc";
    // The fixed part is 68 bytes, and "abc" with its NUL adds 4.
    EXPECT_EQ(68u + 4u, body::SeatInfo(1, 2, true, p).size());
    EXPECT_EQ(3, body::SeatInfo(1, 2, true, p)[10]);
    // Sixteen cards after 5 leading bytes.
    EXPECT_EQ(21u, body::Start(10, 1, std::vector<uint8_t>(16, 0x11)).size());
    EXPECT_EQ(8u, body::BidDone(0, 1, 1, 1).size());
    EXPECT_EQ(16u, body::LordDecidedBody(body::LordDecided{}).size());
    body::PlayDone pass;
    EXPECT_EQ(11u, body::PlayDoneBody(pass).size());  // a pass too is at least 11 bytes
    pass.cards = {0x11, 0x12, 0x13};
    // Ten bytes plus one per card gives 13 for three cards; by that sum a pass would be 10, which
    // is why its minimum of 11 is checked separately.
    EXPECT_EQ(13u, body::PlayDoneBody(pass).size());
    EXPECT_EQ(22u, body::Result(10, true, 0, 2, {20, -10, -10}).size());
    EXPECT_EQ(76u, body::SnapshotBody(body::Snapshot{}).size());
    EXPECT_EQ(8u, body::Redirect(0x0100007F, 1234, 10037).size());
    // Three bytes precede the cards, so hands of 0, 5 and 3 cards take 3 + 0 + 5 + 3 = 11. The
    // empty hand shows that a chair without cards doesn't shift the others.
    const Bytes hands = body::ShowHands({std::vector<uint8_t>{}, {1, 2, 3, 4, 5}, {6, 7, 8}});
    ASSERT_EQ(11u, hands.size());
    EXPECT_EQ(6, hands[8]);  // chair 2's cards start at offset 3 + 0 + 5
}

// The hall's broadcasts as the client's own readers take them.
TEST(ServerBodies, TopTipAndSpeakerAreReadByTheClient) {
    // Bytes above 0x7F must come back unchanged, so the text may not be converted on the way.
    const Bytes tip = body::TopTip("\xBB\xB6\xD3\xAD");
    std::string text;
    ASSERT_EQ(1, ReadTopTip(tip.data(), tip.size(), text));
    EXPECT_EQ("\xBB\xB6\xD3\xAD", text);

    const Bytes line = body::Speaker("sys", "good luck", -1);
    SpeakerMessage m;
    ASSERT_EQ(1, SpeakerMessage::Read(line.data(), line.size(), m));
    EXPECT_EQ("sys", m.nickname);
    EXPECT_EQ("good luck", m.text);
    EXPECT_EQ(-1, m.colour);
    EXPECT_EQ("[sys] good luck", BuildSpeakerLine(m));
}

TEST(ServerBodies, AcceptMissionsReadsItsIdsAndRefusesBrokenRequests) {
    std::vector<uint16_t> ids;
    std::string why;
    // A 16-bit count comes first, then that many 16-bit ids.
    ASSERT_TRUE(body::ReadAcceptMissions(Of({2, 0, 10, 0, 15, 0}), ids, why)) << why;
    EXPECT_EQ((std::vector<uint16_t>{10, 15}), ids);
    const Bytes cases[] = {
        Of({}),                   // no count
        Of({1}),                  // count cut short
        Of({0, 0}),               // no mission
        Of({2, 0, 10, 0}),        // one id short
        Of({1, 0, 10, 0, 0}),     // a byte after the last id
        Of({2, 0, 10, 0, 0, 0}),  // mission 0
    };
    for (const Bytes& b : cases) {
        // The marker value shows that a refused request leaves the output alone. The last case
        // matters most: its id 10 is good and only the following 0 is refused, yet ids must still
        // be {7}. Clearing why makes each case supply its own reason.
        ids = {7};
        why.clear();
        // No two cases have the same length, so the printed size identifies the one that failed.
        EXPECT_FALSE(body::ReadAcceptMissions(b, ids, why)) << b.size();
        EXPECT_FALSE(why.empty());
        EXPECT_EQ((std::vector<uint16_t>{7}), ids);
    }
}
