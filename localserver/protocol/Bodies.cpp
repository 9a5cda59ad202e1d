/*
 * Converts between message bodies and the server's values, keeping no state between calls. The
 * Read functions check length, fixed markers and text endings, and on a bad body return false with
 * the reason in `why`, ready for the error log. The builders append their fields in wire order to
 * a PacketBuffer, with zeros where the server has no value to give, and copy the result out
 * through Take. LoggableLength sits between the two: it knows the same layouts and tells how much
 * of a received body may be logged.
 */
#include "localserver/protocol/Bodies.h"

#include <cstring>

#include "core/PacketBuffer.h"
#include "core/PacketReader.h"
#include "localserver/protocol/Messages.h"

namespace localserver::body {
namespace {

// Copies the bytes out, so the result outlives the builder's local buffer.
Bytes Take(const PacketBuffer& buffer) { return Bytes(buffer.GetData(), buffer.GetData() + buffer.GetSize()); }

void Zeros(PacketBuffer& b, size_t count) {
    for (size_t i = 0; i < count; ++i) b.AppendU8(0);
}

// Returns false so that a reader can set its reason and leave in one statement.
bool Fail(std::string& why, const char* text) {
    why = text;
    return false;
}

bool Exactly(const Bytes& body, size_t length, std::string& why) {
    if (body.size() == length) return true;
    why = "body of " + std::to_string(body.size()) + " bytes, expected " + std::to_string(length);
    return false;
}

// The head shared by both profiles, offsets 0 to 55.
void ProfileHead(PacketBuffer& b, const PlayerProfile& p) {
    // The fields before the stats take 24 bytes and the eight stats 32, which gives the 56 bytes
    // that the nickname offsets in ProfileA and ProfileB build on.
    b.AppendI32(p.userId);
    b.AppendU16(p.headId);
    b.AppendU8(0);           // InfoA
    b.AppendU8(p.vipLevel);
    b.AppendI32(0);          // InfoB
    b.AppendI32(0);          // InfoC
    b.AppendI32(p.level);
    b.AppendI32(0);          // InfoD
    for (int32_t s : p.stats) b.AppendI32(s);
}

// Appends the balances alone; the overload that returns Bytes adds the item list after them. Both
// profiles use this one too, so a change here moves the fields that follow in three messages.
void Wealth(PacketBuffer& b, const PlayerProfile& p) {
    b.AppendI32(p.ingots);
    b.AppendI32(p.jcoins);
    b.AppendI32(p.gold);
    b.AppendI32(0);  // wealth value 4
    b.AppendI32(0);  // wealth value 5
    Zeros(b, 4);
    b.AppendString("");  // wealth text
}

// The items (an empty list is followed by the place of one element, which the client skips), then
// offered missions, quads and missions, all empty.
void EmptyLists(PacketBuffer& b, const PlayerProfile& p) {
    b.AppendI32(static_cast<int32_t>(p.items.size()));
    for (const auto& item : p.items) {
        b.AppendI32(item.first);
        b.AppendI32(item.second);
    }
    // With no items the count and this gap take 12 bytes, the same as the count and one real item,
    // so the lists below start where the client looks for them.
    if (p.items.empty()) Zeros(b, 8);
    // Three lists follow, each a zero u16 count and the place of one element: 2 bytes for an
    // offered mission, 8 for a quad, 20 for a mission. The sizes match the records MissionList
    // writes.
    b.AppendU16(0);
    Zeros(b, 2);
    b.AppendU16(0);
    Zeros(b, 8);
    b.AppendU16(0);
    Zeros(b, 20);
}

} // namespace

// The fields are read straight into `out`, so after a false return it may be partly filled and is
// not to be used.
bool ReadAccountQuery(const Bytes& body, AccountQuery& out, std::string& why) {
    PacketReader r(body.data(), body.size());
    uint8_t marker = 0;
    std::string separator;
    r.ReadU16(out.channel);
    r.ReadU16(out.loginWord);
    r.ReadU8(marker);
    r.ReadString(out.account);
    r.ReadString(separator);
    r.ReadString(out.password);
    // The single reads are not checked; this one test after the last of them relies on Ok()
    // staying false once a read has failed. The marker and separator mean something only after it.
    if (!r.Ok()) return Fail(why, "account query cut short");
    if (!r.AtEnd()) return Fail(why, "account query longer than its fields");
    if (marker != 0xFF) return Fail(why, "account query without its 0xFF marker");
    if (!separator.empty()) return Fail(why, "account query separator is not an empty text");
    return true;
}

// Four numbers fill the first 16 bytes and the password follows, which is where LoggableLength
// cuts a login. As with the account query, `out` may be partly filled on failure.
bool ReadGameLogin(const Bytes& body, GameLogin& out, std::string& why) {
    PacketReader r(body.data(), body.size());
    r.ReadU16(out.channel);
    r.ReadU16(out.loginWord);
    r.ReadI32(out.gameId);
    r.ReadI32(out.version);
    r.ReadI32(out.userId);
    r.ReadString(out.password);
    if (!r.Ok()) return Fail(why, "login cut short");
    if (!r.AtEnd()) return Fail(why, "login longer than its fields");
    return true;
}

bool ReadEnterTableRequest(const Bytes& body, EnterTableRequest& out, std::string& why) {
    PacketReader r(body.data(), body.size());
    uint16_t one = 0;
    uint16_t length = 0;
    r.ReadU16(one);
    r.ReadU16(out.table);
    r.ReadU16(out.chair);
    r.ReadU16(length);
    if (!r.Ok()) return Fail(why, "table request cut short");
    if (one != 1) return Fail(why, "table request does not start with 1");
    // Eight bytes of head, the password and its NUL: a password of 4 bytes needs a body of 13, and
    // an empty one a body of 9.
    if (body.size() != 8u + length + 1u) return Fail(why, "table request length disagrees with its password length");
    r.ReadString(out.password);
    // The total length can be right while a NUL sits inside the password. With a length of 4 and a
    // NUL as the third byte, ReadString stops after 2, and the size no longer agrees.
    if (!r.Ok() || !r.AtEnd() || out.password.size() != length) return Fail(why, "table request password is not NUL-terminated at its length");
    return true;
}

bool ReadCreateTableRequest(const Bytes& body, CreateTableRequest& out, std::string& why) {
    PacketReader r(body.data(), body.size());
    int32_t zero = 0;
    r.ReadI32(out.baseScore);
    r.ReadI32(out.minCarry);
    r.ReadI32(zero);
    // The name starts at offset 12, after three 4-byte numbers; LoggableLength counts on that
    // offset to stop before the password.
    r.ReadString(out.name);
    r.ReadString(out.password);
    if (!r.Ok()) return Fail(why, "table creation cut short");
    if (!r.AtEnd()) return Fail(why, "table creation longer than its fields");
    if (zero != 0) return Fail(why, "table creation's third word is not 0");
    return true;
}

// Only the length is checked; the eight bytes themselves are not looked at.
bool ReadHeartbeat(const Bytes& body, std::string& why) { return Exactly(body, 8, why); }

bool ReadBlackDig(const Bytes& body, std::string& why) {
    if (!Exactly(body, 2, why)) return false;
    // The claim is a two-byte 1, low byte first.
    if (body[0] != 1 || body[1] != 0) return Fail(why, "black dig claim is not 1");
    return true;
}

bool ReadBid(const Bytes& body, uint8_t& bid, std::string& why) {
    if (!Exactly(body, 1, why)) return false;
    // Stored before the range check, so a refused bid still reaches the caller's variable; use it
    // only when the result is true.
    bid = body[0];
    if (bid > 3) return Fail(why, "bid above 3");
    return true;
}

// The count byte must equal the number of bytes behind it: a play of three cards is a body of four
// bytes. A lone 0 is accepted and gives an empty list. The card values are not checked here, so
// whether the player holds them is for the caller to find out.
bool ReadPlay(const Bytes& body, std::vector<uint8_t>& cards, std::string& why) {
    PacketReader r(body.data(), body.size());
    uint8_t n = 0;
    if (!r.ReadU8(n)) return Fail(why, "empty play");
    // Compared before `cards` is touched, so a wrong count leaves the caller's list as it was.
    if (r.Remaining() != n) {
        why = "play names " + std::to_string(n) + " cards and carries " + std::to_string(r.Remaining());
        return false;
    }
    cards.assign(n, 0);
    if (n > 0) r.ReadBytes(cards.data(), n);
    return r.Ok();
}

bool ReadEndAutoPlay(const Bytes& body, std::string& why) {
    if (!Exactly(body, 1, why)) return false;
    if (body[0] != 0) return Fail(why, "end of auto-play is not 0");
    return true;
}

bool ReadEmpty(const Bytes& body, std::string& why) { return Exactly(body, 0, why); }

// Three 4-byte numbers and a text, so the shortest body is 13 bytes: 12 and the NUL of an empty
// text. The values are gathered in a local and `out` is written only when everything has passed.
bool ReadUseItem(const Bytes& body, UseItem& out, std::string& why) {
    if (body.size() < 13) {
        why = "item use of " + std::to_string(body.size()) + " bytes";
        return false;
    }
    // The text is taken below by scanning for a NUL; a NUL in the last byte keeps that scan inside
    // the body.
    if (body.back() != 0) return Fail(why, "item use text without its NUL");
    PacketReader r(body.data(), body.size());
    UseItem u;
    r.ReadI32(u.itemId);
    r.ReadI32(u.count);
    r.ReadI32(u.target);
    u.text.assign(reinterpret_cast<const char*>(body.data() + 12));
    // Catches a NUL before the last byte. In a 16-byte body with a NUL at offset 13 the text is 1
    // byte long, and 12 + 1 + 1 is 14, not 16.
    if (12 + u.text.size() + 1 != body.size()) return Fail(why, "item use with bytes after its text");
    out = u;
    return true;
}

// A fixed layout of 56 bytes: 8 for the item and its two values, then two text fields of 24 bytes
// at offsets 8 and 32. `out` changes only on success.
bool ReadExchange(const Bytes& body, Exchange& out, std::string& why) {
    if (!Exactly(body, 56, why)) return false;
    PacketReader r(body.data(), body.size());
    Exchange e;
    r.ReadI32(e.itemId);
    r.ReadU16(e.param1);
    r.ReadU16(e.param2);
    const char* phone = reinterpret_cast<const char*>(body.data() + 8);
    const char* identity = reinterpret_cast<const char*>(body.data() + 32);
    // Each field must hold its own NUL, or the string assignments below would run on past the
    // field. That leaves at most 23 bytes of text; what follows the NUL within a field is ignored.
    if (!std::memchr(phone, 0, 24) || !std::memchr(identity, 0, 24)) return Fail(why, "exchange text without its NUL");
    e.phone = phone;
    e.identity = identity;
    out = e;
    return true;
}

bool ReadAcceptMissions(const Bytes& body, std::vector<uint16_t>& ids, std::string& why) {
    PacketReader r(body.data(), body.size());
    uint16_t n = 0;
    if (!r.ReadU16(n)) return Fail(why, "mission request cut short");
    if (n == 0) return Fail(why, "mission request without a mission");
    // Three missions need 2 + 2 * 3 = 8 bytes. Checking the size first means the loop below cannot
    // run out of body.
    if (body.size() != 2 + 2 * static_cast<size_t>(n)) {
        why = "mission request of " + std::to_string(body.size()) + " bytes for " + std::to_string(n) + " missions";
        return false;
    }
    // Filled apart from `ids`, so a zero id halfway through leaves the caller's list untouched. An
    // id named twice is passed on twice.
    std::vector<uint16_t> out(n);
    for (uint16_t& id : out) {
        r.ReadU16(id);
        if (id == 0) return Fail(why, "mission request for mission 0");
    }
    ids = out;
    return true;
}

// How many leading bytes of a received body may be logged. It works on raw bytes and does not need
// the body to be well formed, as a refused message is logged too; the result is never more than
// the body's size. Its offsets repeat the layouts of the readers above, so the two must change
// together.
size_t LoggableLength(uint16_t mainCmd, uint16_t subCmd, const Bytes& body) {
    if (msg::Is(msg::kHallLogin, mainCmd, subCmd) || msg::Is(msg::kRoomLogin, mainCmd, subCmd)) {
        return body.size() < 16 ? body.size() : 16;
    }
    if (msg::Is(msg::kAccountQuery, mainCmd, subCmd)) {
        // Up to the NUL of the empty separator after the account; the password follows it.
        size_t i = 5;
        while (i < body.size() && body[i] != 0) ++i;
        // For the account "bob" the scan stops at its NUL at offset 8; the separator's NUL is at
        // 9, so 10 bytes are logged and the password at offset 10 is left out.
        return i + 2 < body.size() ? i + 2 : body.size();
    }
    // The exchange's phone and identity numbers are personal data: only the item and its values.
    if (msg::Is(msg::kExchange, mainCmd, subCmd)) return body.size() < 8 ? body.size() : 8;
    // The table passwords: after the 8-byte head of 3/11, after the name of 3/14.
    if (msg::Is(msg::kEnterTable, mainCmd, subCmd)) return body.size() < 8 ? body.size() : 8;
    if (msg::Is(msg::kCreateTable, mainCmd, subCmd)) {
        size_t i = 12;
        while (i < body.size() && body[i] != 0) ++i;
        // The name's NUL is included and the password after it is not: a name of 3 bytes ends at
        // offset 15, so 16 bytes are logged.
        return i + 1 < body.size() ? i + 1 : body.size();
    }
    // Other messages are logged whole, so a new message that carries a password needs its own case
    // above.
    return body.size();
}

Bytes Code(int32_t code) {
    PacketBuffer b(4);
    b.AppendI32(code);
    return Take(b);
}

Bytes UserId(int32_t userId) { return Code(userId); }

// Sixteen bytes of head, then two lists, each a 4-byte count and 16 bytes per reward.
Bytes RechargeArrived(int32_t goodsId, int32_t amount, const std::vector<ChargeRewardBody>& rewards,
                      const std::vector<ChargeRewardBody>& firstCharge) {
    PacketBuffer b;
    b.AppendI32(0);
    b.AppendI32(goodsId);
    b.AppendI32(amount);
    b.AppendI32(0);
    auto appendList = [&b](const std::vector<ChargeRewardBody>& list) {
        b.AppendI32(static_cast<int32_t>(list.size()));
        for (const ChargeRewardBody& r : list) {
            b.AppendI32(r.kind);
            b.AppendI32(r.amount);
            b.AppendI32(r.itemId);
            b.AppendI32(0);
        }
    };
    appendList(rewards);
    // The gap keeps the second list in place: its count is at offset 36 both with no reward and
    // with one. The second list is the last thing in the body and gets no gap.
    if (rewards.empty()) {
        for (int i = 0; i < 4; ++i) b.AppendI32(0);  // the reader steps over one reward's place anyway
    }
    appendList(firstCharge);
    return Take(b);
}

Bytes TopTip(const std::string& text) {
    PacketBuffer b(text.size() + 1);
    b.AppendString(text.c_str());
    return Take(b);
}

Bytes Speaker(const std::string& nickname, const std::string& text, int32_t colour) {
    // The 22 covers four fixed fields of 8, 4, 4 and 4 bytes and the NULs of the two texts.
    PacketBuffer b(22 + nickname.size() + text.size());
    Zeros(b, 8);
    b.AppendString(nickname.c_str());
    Zeros(b, 4);
    b.AppendString(text.c_str());
    Zeros(b, 4);
    b.AppendI32(colour);
    return Take(b);
}

Bytes Redirect(uint32_t addressNetworkOrder, uint16_t port, uint16_t serverId) {
    PacketBuffer b(8);
    // The address travels as its four bytes in network order.
    b.Append(&addressNetworkOrder, 4);
    b.AppendU16(port);
    b.AppendU16(serverId);
    return Take(b);
}

// Differs from ProfileB in the two sign-in days after the head, the second text and the pairs. The
// nickname therefore starts at offset 64 here and at 60 there.
Bytes ProfileA(const PlayerProfile& p, uint16_t lastSignedDay, uint16_t signInDay) {
    PacketBuffer b(256);
    ProfileHead(b, p);
    b.AppendU16(lastSignedDay);  // InfoE
    b.AppendU16(signInDay);      // InfoF
    Zeros(b, 4);
    b.AppendString(p.nickname.c_str());
    Zeros(b, 4);
    b.AppendString("");  // second text
    Wealth(b, p);
    EmptyLists(b, p);
    b.AppendI32(0);  // pairs
    Zeros(b, 4);
    b.AppendI32(0);  // ValueG
    b.AppendI32(0);  // ValueH
    return Take(b);
}

Bytes ProfileB(const PlayerProfile& p) {
    PacketBuffer b(256);
    ProfileHead(b, p);
    Zeros(b, 4);
    b.AppendString(p.nickname.c_str());
    Wealth(b, p);
    EmptyLists(b, p);
    b.AppendI32(0);  // ValueG
    b.AppendI32(0);  // ValueH
    return Take(b);
}

Bytes ItemUsed(int32_t userId, int32_t target, int32_t itemId, int32_t count) {
    PacketBuffer b(16);
    b.AppendI32(userId);
    b.AppendI32(target);
    b.AppendI32(itemId);
    b.AppendI32(count);
    return Take(b);
}

Bytes ExchangeResult(int32_t itemId, uint16_t param1, int32_t result) {
    PacketBuffer b(12);
    b.AppendI32(itemId);
    b.AppendU16(param1);
    b.AppendU16(0);
    b.AppendI32(result);
    return Take(b);
}

// The full balance message: the shared balances, then the items as pairs of 4-byte numbers. Unlike
// in the profiles, an empty item list is just its zero count.
Bytes Wealth(const PlayerProfile& p) {
    PacketBuffer b(32 + 8 * p.items.size());
    Wealth(b, p);
    b.AppendI32(static_cast<int32_t>(p.items.size()));
    for (const auto& item : p.items) {
        b.AppendI32(item.first);
        b.AppendI32(item.second);
    }
    return Take(b);
}

Bytes Seated(uint16_t table, uint16_t chair) {
    PacketBuffer b(4);
    b.AppendU16(table);
    b.AppendU16(chair);
    return Take(b);
}

Bytes SeatInfo(uint16_t table, uint16_t chair, bool ready, const PlayerProfile& p) {
    PacketBuffer b(96);
    b.AppendU16(table);
    b.AppendU16(chair);
    b.AppendU32(static_cast<uint32_t>(p.userId));
    b.AppendU16(p.headId);
    // A ready player is sent as 3, any other as 0.
    b.AppendU8(ready ? 3 : 0);
    Zeros(b, 3);
    b.AppendU8(0);  // extra
    b.AppendU8(p.vipLevel);
    b.AppendI32(0);  // InfoC
    b.AppendI32(p.level);
    b.AppendI32(0);  // InfoD
    b.AppendI32(p.gold);
    for (int32_t s : p.stats) b.AppendI32(s);
    Zeros(b, 4);
    // The text comes last, so the fields before it keep fixed offsets; the nickname starts at 68.
    b.AppendString(p.nickname.c_str());
    return Take(b);
}

Bytes TableUser(uint16_t table, uint16_t chair, uint32_t userId) {
    PacketBuffer b(8);
    b.AppendU16(table);
    b.AppendU16(chair);
    b.AppendU32(userId);
    return Take(b);
}

// A lone two-byte number; Deal and BlackDigDone send the same shape through it.
Bytes RoomFlags(uint16_t flags) {
    PacketBuffer b(2);
    b.AppendU16(flags);
    return Take(b);
}

Bytes Deal() { return RoomFlags(0); }

Bytes BlackDigDone(uint16_t chair) { return RoomFlags(chair); }

Bytes Start(uint32_t baseScore, uint8_t firstBidder, const std::vector<uint8_t>& cards) {
    PacketBuffer b(21);
    b.AppendU32(baseScore);
    b.AppendU8(firstBidder);
    // Sixteen places are always written: a shorter hand is filled up with zeros and cards past the
    // sixteenth are dropped, so the body stays at 4 + 1 + 16 = 21 bytes.
    for (size_t i = 0; i < 16; ++i) b.AppendU8(i < cards.size() ? cards[i] : 0);
    return Take(b);
}

Bytes BidDone(uint8_t chair, uint8_t bid, uint8_t next, uint8_t highest) {
    PacketBuffer b(8);
    b.AppendU8(chair);
    b.AppendU8(bid);
    b.AppendU8(next);
    b.AppendU8(highest);
    Zeros(b, 4);
    return Take(b);
}

Bytes LordDecidedBody(const LordDecided& d) {
    PacketBuffer b(16);
    b.AppendU8(d.lord);
    b.AppendU8(0);
    b.AppendU8(d.leader);
    b.AppendU8(d.bottomKind);
    b.AppendU8(d.baseMultiple);
    // This two-byte field starts at the odd offset 5: the fields are packed without padding, so
    // they are appended one by one and not copied as a struct.
    b.AppendU16(d.multiple);
    b.AppendU8(d.taskType);
    b.AppendU16(d.taskMultiple);
    b.AppendU16(d.taskValue);
    b.Append(d.bottom.data(), 4);
    return Take(b);
}

Bytes PlayDoneBody(const PlayDone& d) {
    PacketBuffer b(32);
    b.AppendU8(d.newTrick);
    b.AppendU8(d.nextMustLead);
    b.AppendU8(d.chair);
    Zeros(b, 3);
    b.AppendU16(d.multiple);
    b.AppendU8(d.next);
    // The head is 10 bytes and the cards follow. A pass has count 0 but still carries one filler
    // byte, 11 in all.
    b.AppendU8(static_cast<uint8_t>(d.cards.size()));
    if (d.cards.empty()) {
        b.AppendU8(0);  // the client takes no play shorter than 11 bytes, a pass included
    } else {
        b.Append(d.cards.data(), d.cards.size());
    }
    return Take(b);
}

Bytes ShowHands(const std::array<std::vector<uint8_t>, 3>& hands) {
    PacketBuffer b(64);
    // The three counts come first and the cards after them in the same order, so hands of 5, 0 and
    // 2 cards make 3 + 7 = 10 bytes.
    for (const auto& h : hands) b.AppendU8(static_cast<uint8_t>(h.size()));
    for (const auto& h : hands) {
        if (!h.empty()) b.Append(h.data(), h.size());
    }
    return Take(b);
}

Bytes Result(uint32_t baseScore, bool lordWon, uint8_t lord, uint16_t multiple,
             const std::array<int32_t, 3>& changes) {
    PacketBuffer b(22);
    b.AppendU32(baseScore);
    b.AppendU8(lordWon ? 1 : 0);
    b.AppendU8(lord);
    b.AppendU16(0);
    b.AppendU16(multiple);
    for (int32_t c : changes) b.AppendI32(c);
    return Take(b);
}

// A fixed body of 76 bytes. Both card lists have a count and 20 places, so the task fields at the
// end stay at offset 71 however many cards there are.
Bytes SnapshotBody(const Snapshot& s) {
    PacketBuffer b(76);
    b.AppendU32(s.baseScore);
    Zeros(b, 4);
    b.AppendU8(s.phase);
    b.AppendU8(s.highestOrMultiple);
    Zeros(b, 2);
    b.AppendU8(s.lord);
    b.Append(s.bids.data(), 3);
    b.AppendU8(s.lastChair);
    b.AppendU8(s.turn);
    b.AppendU8(s.mustLead);
    b.Append(s.autoPlay.data(), 3);
    b.Append(s.bottom.data(), 4);
    b.Append(s.counts.data(), 3);
    // The count is capped at the 20 places that follow, so it never names a card that was not
    // written. A hand of 17 gives 17, its cards and three zeros.
    b.AppendU8(static_cast<uint8_t>(s.myCards.size() > 20 ? 20 : s.myCards.size()));
    for (size_t i = 0; i < 20; ++i) b.AppendU8(i < s.myCards.size() ? s.myCards[i] : 0);
    b.AppendU8(static_cast<uint8_t>(s.lastCards.size() > 20 ? 20 : s.lastCards.size()));
    for (size_t i = 0; i < 20; ++i) b.AppendU8(i < s.lastCards.size() ? s.lastCards[i] : 0);
    b.AppendU8(s.taskType);
    b.AppendU16(s.taskMultiple);
    b.AppendU16(s.taskValue);
    return Take(b);
}

Bytes AutoPlay(uint8_t chair, uint8_t flag) {
    PacketBuffer b(2);
    b.AppendU8(chair);
    b.AppendU8(flag);
    return Take(b);
}

namespace {
// One table record, shared by the list and the single-table message so that both keep the same
// layout. Its 18 fixed bytes are followed by the name, so records differ in length and can only be
// read in order.
void AppendMemberTable(PacketBuffer& b, const MemberTable& t) {
    b.AppendU16(t.id);
    b.AppendU16(t.flags);
    b.AppendI32(t.owner);
    b.AppendI32(t.baseScore);
    b.AppendI32(t.minCarry);
    b.AppendU16(t.players);
    b.AppendString(t.name.c_str());
}
} // namespace

Bytes MemberTableList(uint16_t mode, const std::vector<MemberTable>& tables) {
    PacketBuffer b;
    // The count is two bytes wide, so the list must stay within 65535 tables to be counted right.
    b.AppendU16(static_cast<uint16_t>(tables.size()));
    b.AppendU16(mode);
    for (const MemberTable& t : tables) AppendMemberTable(b, t);
    return Take(b);
}

Bytes MemberTableBody(const MemberTable& table) {
    PacketBuffer b;
    AppendMemberTable(b, table);
    return Take(b);
}

Bytes MemberTableState(uint16_t table, uint16_t flags, uint16_t players) {
    PacketBuffer b(6);
    b.AppendU16(table);
    b.AppendU16(flags);
    b.AppendU16(players);
    return Take(b);
}

Bytes TableId(uint16_t table) {
    PacketBuffer b(2);
    b.AppendU16(table);
    return Take(b);
}

Bytes FreeGoldResult(uint16_t result, uint16_t claimsToday, uint16_t claimsPerDay, uint16_t gold, int32_t minutes) {
    PacketBuffer b(12);
    b.AppendU16(result);
    b.AppendU16(claimsToday);
    b.AppendU16(claimsPerDay);
    b.AppendU16(gold);
    b.AppendI32(minutes);
    return Take(b);
}

// Three lists in the order EmptyLists uses: offered ids, quads (none here) and missions of 20
// bytes each. Two offered ids and one mission make 2 + 4 + 2 + 8 + 2 + 20 = 38 bytes.
Bytes MissionList(const std::vector<uint16_t>& offered, const std::vector<Mission>& missions) {
    PacketBuffer b(16 + 2 * offered.size() + 20 * missions.size());
    b.AppendU16(static_cast<uint16_t>(offered.size()));
    for (uint16_t id : offered) b.AppendU16(id);
    // An empty list still takes the place of one id, which keeps the quads' count at offset 4.
    if (offered.empty()) Zeros(b, 2);
    b.AppendU16(0);
    Zeros(b, 8);
    b.AppendU16(static_cast<uint16_t>(missions.size()));
    for (const Mission& m : missions) {
        b.AppendU16(m.id);
        b.AppendU16(0);
        b.AppendI32(0);
        b.AppendU16(m.status);
        b.AppendU16(0);  // no progress items: the place of one follows
        Zeros(b, 8);
    }
    return Take(b);
}

} // namespace localserver::body

namespace localserver::body {

// The numbers of a seated player without table, chair or nickname, always 60 bytes. The order is
// not that of SeatInfo: here the VIP level follows InfoC, with three zero bytes to fill its word.
Bytes SeatNumbers(const PlayerProfile& p) {
    PacketBuffer b(60);
    b.AppendU32(static_cast<uint32_t>(p.userId));
    b.AppendI32(0);  // InfoC
    b.AppendU8(p.vipLevel);
    Zeros(b, 3);
    b.AppendI32(p.level);
    b.AppendI32(0);  // InfoD
    b.AppendI32(p.gold);
    Zeros(b, 4);
    for (int32_t s : p.stats) b.AppendI32(s);
    return Take(b);
}

Bytes GoldBalance(int32_t gold) {
    PacketBuffer b(4);
    b.AppendI32(gold);
    return Take(b);
}

} // namespace localserver::body
