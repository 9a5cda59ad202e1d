/*
 * Answers the contest's messages from state held in memory: m_entrants with their votes, m_voices
 * with finished recordings, and m_uploads with the one under way on each connection. OnMessage
 * picks the handler by subcommand, and a malformed body is reported through Error. A recording
 * passes from Piece through m_uploads into m_voices, where ServeVoice finds it, and its sender
 * joins m_entrants, which the lists, counts and votes use. A vote also spends an item of the
 * voter's profile in m_players.
 */
#include "localserver/contest/ContestService.h"
#include <algorithm>

#include "core/PacketBuffer.h"
#include "core/PacketReader.h"

namespace localserver {
namespace {

constexpr uint16_t kMain = 81;
constexpr msg::Id kState{81, 100};
constexpr msg::Id kSignedUp{81, 110};
constexpr msg::Id kLists{81, 120};
constexpr msg::Id kCounts{81, 130};
constexpr msg::Id kVoteOk{81, 140};
constexpr msg::Id kVoteRefused{81, 141};
constexpr msg::Id kPieceDown{81, 150};
constexpr msg::Id kWealthId{53, 100};
constexpr size_t kPieceBytes = 1024;
constexpr size_t kPieceHead = 16;
constexpr size_t kMaxVoice = 64 * 1024;
constexpr int32_t kRefusedNoGift = 1;
constexpr int32_t kRefusedNoEntrant = 2;

Bytes Take(const PacketBuffer& b) { return Bytes(b.GetData(), b.GetData() + b.GetSize()); }

// The gift a vote kind spends and the votes it adds; false for another kind.
bool Gift(int32_t kind, int32_t& item, int32_t& votes) {
    switch (kind) {
    case 0: item = 1, votes = 1; return true;
    case 3: item = 29, votes = 5; return true;
    case 4: item = 3, votes = 10; return true;
    default: return false;
    }
}

// Takes one of the item. An entry with none left is skipped, so a later entry for the same item
// can still pay. The function returns right after the erase, which makes the iterator unusable.
bool TakeItem(Player& player, int32_t itemId) {
    auto& items = player.profile.items;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->first != itemId || it->second <= 0) continue;
        if (--it->second == 0) items.erase(it);
        return true;
    }
    return false;
}

} // namespace

ContestService::ContestService(ServerLoop& loop, Players& players, ContestSettings settings)
    : m_loop(loop), m_players(players), m_settings(settings) {
    // GBK: "小美", "阿杰", "晴天".
    m_entrants = {{9001, 120, 1700000001, "\xD0\xA1\xC3\xC0", true},
                  {9002, 85, 1700000002, "\xB0\xA2\xBD\xDC", false},
                  {9003, 85, 1700000003, "\xC7\xE7\xCC\xEC", true}};
}

void ContestService::Error(int connection, uint16_t subCmd, const Bytes& body, const std::string& why) {
    m_loop.ClientError(connection, kMain, subCmd, body, why);
}

// The pointer leads into m_entrants and is good until that vector grows, which Piece can cause, so
// it must not be kept between messages.
ContestService::Entrant* ContestService::Find(int32_t userId) {
    for (Entrant& e : m_entrants)
        if (e.userId == userId) return &e;
    return nullptr;
}

void ContestService::OnLogin(int connection) {
    if (m_settings.state < 0) return;
    PacketBuffer b;
    b.AppendI32(m_settings.state);
    b.AppendI32(m_settings.listVersion);
    m_loop.Send(connection, kState, Take(b));
}

void ContestService::OnMessage(int connection, int32_t userId, uint16_t subCmd, const Bytes& body) {
    if (!userId) return Error(connection, subCmd, body, "contest message before the login");
    switch (subCmd) {
    case 2: return Piece(connection, userId, body);
    case 3:
        if (!body.empty()) return Error(connection, subCmd, body, "list request with a body");
        return SendLists(connection);
    case 4: return VoteCounts(connection, body);
    case 5: return Vote(connection, userId, body);
    case 6: return ServeVoice(connection, body);
    default: return Error(connection, subCmd, body, "no such contest message");
    }
}

// Both lists share one body: pass 0 writes every entrant, pass 1 just those marked `today`. The
// counts go ahead of the records, so they must match what the passes write: the seeded entries
// give 3 and 2, then five records.
void ContestService::SendLists(int connection) {
    PacketBuffer b;
    int32_t today = 0;
    for (const Entrant& e : m_entrants) today += e.today ? 1 : 0;
    b.AppendI32(m_settings.listVersion);
    b.AppendI32(static_cast<int32_t>(m_entrants.size()));
    b.AppendI32(today);
    for (int pass = 0; pass < 2; ++pass) {
        for (const Entrant& e : m_entrants) {
            if (pass == 1 && !e.today) continue;
            b.AppendI32(e.userId);
            b.AppendI32(e.votes);
            b.AppendI32(e.fileSn);
            b.AppendString(e.gbkName.c_str());
        }
    }
    m_loop.Send(connection, kLists, Take(b));
    m_loop.Log().Event("hall", "contest lists of version " + std::to_string(m_settings.listVersion) + " sent", connection);
}

void ContestService::VoteCounts(int connection, const Bytes& body) {
    PacketReader in(body.data(), body.size());
    int32_t n = 0;
    // A negative n is caught before the cast to size_t, which would make it huge. Three ids take 4
    // + 12 = 16 bytes.
    if (!in.ReadI32(n) || n < 0 || body.size() != 4 + 4 * static_cast<size_t>(n)) {
        return Error(connection, 4, body, "vote-count request whose count does not match its length");
    }
    PacketBuffer b;
    b.AppendI32(n);
    int32_t last = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t id = 0;
        in.ReadI32(id);
        // The first id has nothing to compare with; after it, 5, 9 passes and 5, 5 is refused. The
        // reply goes out after the loop, so a refusal sends no partial counts.
        if (i > 0 && id <= last) return Error(connection, 4, body, "vote-count ids not ascending and distinct");
        last = id;
        const Entrant* e = Find(id);
        b.AppendI32(id);
        // An id that isn't an entrant still gets its row, with 0 votes, so the answer keeps the n
        // rows it declared.
        b.AppendI32(e ? e->votes : 0);
    }
    m_loop.Send(connection, kCounts, Take(b));
}

// A malformed vote is a client error; a well-formed one that can't be granted gets a refusal code.
// The entrant is looked up before the gift is taken, so a vote for an unknown one costs nothing.
void ContestService::Vote(int connection, int32_t userId, const Bytes& body) {
    PacketReader in(body.data(), body.size());
    int32_t target = 0, kind = 0, item = 0, votes = 0;
    if (body.size() != 8 || !in.ReadI32(target) || !in.ReadI32(kind)) return Error(connection, 5, body, "vote not 8 bytes");
    if (!Gift(kind, item, votes)) return Error(connection, 5, body, "vote of an unknown kind");
    Player* player = m_players.Find(userId);
    Entrant* entrant = Find(target);
    PacketBuffer code;
    if (!entrant) {
        code.AppendI32(kRefusedNoEntrant);
        m_loop.Send(connection, kVoteRefused, Take(code));
        return;
    }
    if (!player || !TakeItem(*player, item)) {
        code.AppendI32(kRefusedNoGift);
        m_loop.Send(connection, kVoteRefused, Take(code));
        return;
    }
    entrant->votes += votes;
    m_loop.Log().Event("hall", "player " + std::to_string(userId) + " votes for " + std::to_string(target), connection);
    // The success reply repeats the request's 8 bytes. The count and wealth bodies are built after
    // the changes: kind 3 on 85 votes takes one item 29 and sends 90.
    m_loop.Send(connection, kVoteOk, body);
    PacketBuffer counts;
    counts.AppendI32(1);
    counts.AppendI32(target);
    counts.AppendI32(entrant->votes);
    m_loop.Send(connection, kCounts, Take(counts));
    m_loop.Send(connection, kWealthId, body::Wealth(player->profile));
}

void ContestService::Piece(int connection, int32_t userId, const Bytes& body) {
    PacketReader in(body.data(), body.size());
    uint32_t fileSn = 0, total = 0;
    uint16_t lengthMs = 0, count = 0, index = 0, length = 0;
    in.ReadU32(fileSn), in.ReadU32(total), in.ReadU16(lengthMs), in.ReadU16(count), in.ReadU16(index), in.ReadU16(length);
    if (!in.Ok() || body.size() != kPieceHead + length) return Error(connection, 2, body, "voice piece length differs from its body");
    if (total == 0 || total > kMaxVoice || count != (total + kPieceBytes - 1) / kPieceBytes) {
        return Error(connection, 2, body, "voice piece count does not fit the total");
    }
    // For 2500 bytes, index 2 gives 2500 - 2 × 1024 = 452. An index past the end also takes the
    // second branch and is refused on the next line.
    const size_t expected = index + 1 < count ? kPieceBytes : total - kPieceBytes * (count - 1);
    if (index >= count || length != expected) return Error(connection, 2, body, "voice piece of a wrong length");
    // A connection without an upload gets an empty one here, with `next` 0, so a file that begins
    // at a later piece fails the order test below.
    Upload& up = m_uploads[connection];
    if (index == 0) up = Upload{fileSn, total, count, 0, Bytes()};
    // The refusal leaves the upload as it was, so the expected piece can still follow.
    if (up.fileSn != fileSn || up.next != index) return Error(connection, 2, body, "voice piece out of order");
    up.bytes.insert(up.bytes.end(), body.begin() + kPieceHead, body.end());
    ++up.next;
    if (up.next < up.count) return;
    // `up` refers into m_uploads, so its bytes are copied out before the erase and it can't be
    // used afterwards. The same user and file number replace an older recording.
    m_voices[{userId, fileSn}] = up.bytes;
    m_uploads.erase(connection);
    Player* player = m_players.Find(userId);
    if (Entrant* e = Find(userId)) {
        // An entrant who submits again keeps the votes; just the file number changes.
        e->fileSn = static_cast<int32_t>(fileSn);
    } else {
        m_entrants.push_back({userId, 0, static_cast<int32_t>(fileSn), player ? player->profile.nickname : "", true});
    }
    ++m_settings.listVersion;
    m_loop.Log().Event("hall", "player " + std::to_string(userId) + " submits a recording of " +
                                   std::to_string(total) + " bytes", connection);
    m_loop.Send(connection, kSignedUp, Bytes());
}

void ContestService::ServeVoice(int connection, const Bytes& body) {
    PacketReader in(body.data(), body.size());
    uint32_t userId = 0, fileSn = 0;
    if (body.size() != 8 || !in.ReadU32(userId) || !in.ReadU32(fileSn)) return Error(connection, 6, body, "voice request not 8 bytes");
    auto it = m_voices.find({static_cast<int32_t>(userId), fileSn});
    // An unknown recording is logged and gets no reply. The seeded entrants start without bytes in
    // m_voices, so asking for theirs ends here too.
    if (it == m_voices.end()) {
        m_loop.Log().Event("hall", "no recording " + std::to_string(userId) + "_" + std::to_string(fileSn), connection);
        return;
    }
    const Bytes& file = it->second;
    const uint16_t count = static_cast<uint16_t>((file.size() + kPieceBytes - 1) / kPieceBytes);
    for (uint16_t i = 0; i < count; ++i) {
        const size_t offset = i * kPieceBytes;
        // The last piece is what remains: 2500 bytes go out as 1024, 1024 and 452.
        const uint16_t length = static_cast<uint16_t>(std::min(kPieceBytes, file.size() - offset));
        PacketBuffer b;
        b.AppendU32(userId), b.AppendU32(fileSn), b.AppendU32(static_cast<uint32_t>(file.size()));
        b.AppendU16(count), b.AppendU16(i), b.AppendU16(length);
        b.Append(file.data() + offset, length);
        m_loop.Send(connection, kPieceDown, Take(b));
    }
}

} // namespace localserver
