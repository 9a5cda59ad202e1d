/*
 * Relays a table's chat. A phrase is passed on at once, while a voice file is gathered piece by
 * piece in the sender's slot of m_incoming, moved to m_notes when its last piece arrives, and only
 * then announced. Requests are answered from m_notes, so a half-sent file can't be fetched. Apart
 * from messages, a timer that sets itself again lets a bot send a face along the same path as a
 * player's phrase.
 */
#include "localserver/chat/TableChat.h"

#include <algorithm>

#include "core/PacketBuffer.h"
#include "core/PacketReader.h"

namespace localserver {
namespace {

// u32 file number, u32 total size, then u16 length in ms, piece count, index and piece length: 4 +
// 4 + 4 × 2 = 16.
constexpr size_t kPieceUpHead = 16;
constexpr size_t kVoiceRequestBytes = 8;
constexpr size_t kPhraseBytes = 4;

Bytes Take(const PacketBuffer& b) { return Bytes(b.GetData(), b.GetData() + b.GetSize()); }

Bytes PhraseBody(uint16_t chair, int32_t phrase) {
    PacketBuffer b(8);
    b.AppendU16(chair);
    b.AppendU16(0);
    b.AppendI32(phrase);
    return Take(b);
}

Bytes NoticeBody(uint32_t userId, uint32_t fileSn, uint16_t lengthMs) {
    PacketBuffer b(10);
    b.AppendU32(userId);
    b.AppendU32(fileSn);
    b.AppendU16(lengthMs);
    return Take(b);
}

} // namespace

TableChat::TableChat(const Table& table, TableHost& host, uint32_t seed, int botFaceMs)
    : m_table(table), m_host(host), m_rng(seed), m_botFaceMs(botFaceMs) {
    ScheduleBotFace();
}

// The timer's callback holds `this`, so it must not fire once the object is gone.
TableChat::~TableChat() { m_host.CancelTimer(m_botTimer); }

bool TableChat::Handles(uint16_t mainCmd, uint16_t subCmd) {
    return msg::Is(msg::kVoicePieceUp, mainCmd, subCmd) || msg::Is(msg::kVoiceRequest, mainCmd, subCmd) ||
           msg::Is(msg::kChatPhraseUp, mainCmd, subCmd);
}

// Whatever is not a voice message is read as a phrase, so Handles has to be true for the ids
// passed in.
void TableChat::OnMessage(int chair, uint16_t mainCmd, uint16_t subCmd, const Bytes& body) {
    if (msg::Is(msg::kVoicePieceUp, mainCmd, subCmd)) return VoicePiece(chair, body);
    if (msg::Is(msg::kVoiceRequest, mainCmd, subCmd)) return VoiceRequest(chair, body);
    const msg::Id id{mainCmd, subCmd};
    int32_t phrase = 0;
    PacketReader reader(body.data(), body.size());
    reader.ReadI32(phrase);
    if (body.size() != kPhraseBytes || !reader.Ok()) return m_host.Refuse(chair, id, body, "phrase body of the wrong length");
    if (phrase <= 0) return m_host.Refuse(chair, id, body, "phrase id out of range");
    Phrase(chair, phrase);
}

// With `received` back at 0, a later piece of the dropped file is refused until a piece 0 starts
// anew; finished notes stay available.
void TableChat::ChairLeft(int chair) { m_incoming[chair] = Note{}; }

void TableChat::ToTable(const msg::Id& id, const Bytes& body) {
    for (int c = 0; c < 3; ++c) m_host.ToChair(c, id, body);  // the host skips bots and empty chairs
}

void TableChat::Phrase(int chair, int32_t phrase) { ToTable(msg::kChatPhrase, PhraseBody(static_cast<uint16_t>(chair), phrase)); }

void TableChat::VoicePiece(int chair, const Bytes& body) {
    const msg::Id id = msg::kVoicePieceUp;
    uint32_t fileSn = 0, total = 0;
    uint16_t lengthMs = 0, count = 0, index = 0, length = 0;
    PacketReader reader(body.data(), body.size());
    reader.ReadU32(fileSn);
    reader.ReadU32(total);
    reader.ReadU16(lengthMs);
    reader.ReadU16(count);
    reader.ReadU16(index);
    reader.ReadU16(length);
    if (!reader.Ok() || body.size() != kPieceUpHead + length) return m_host.Refuse(chair, id, body, "voice piece of the wrong length");
    if (total == 0 || total > kMaxFileBytes) return m_host.Refuse(chair, id, body, "voice file size out of range");
    // The count is the size rounded up to whole pieces: 2500 bytes give (2500 + 1023) / 1024 = 3,
    // with indexes 0 to 2.
    if (count != (total + kPieceBytes - 1) / kPieceBytes || index >= count)
        return m_host.Refuse(chair, id, body, "voice piece count or index that does not fit the size");
    // Pieces are full except the last: of 2500 bytes, piece 2 holds 2500 - 2048 = 452.
    const size_t expected = index + 1u == count ? total - kPieceBytes * index : kPieceBytes;
    if (length != expected) return m_host.Refuse(chair, id, body, "voice piece of the wrong size for its index");

    Note& note = m_incoming[chair];
    // Piece 0 starts over whatever was under way. The user id comes from the table, not from the
    // message, so a client can't name another sender.
    if (index == 0) {
        note = Note{};
        note.userId = m_table.UserAt(chair);
        note.fileSn = fileSn;
        note.total = total;
        note.lengthMs = lengthMs;
        note.pieceCount = count;
    } else if (note.received != index || note.fileSn != fileSn || note.total != total || note.pieceCount != count) {
        // One wrong piece discards the whole file, and the sender has to begin again at piece 0.
        note = Note{};
        return m_host.Refuse(chair, id, body, "voice piece out of order");
    }
    note.bytes.insert(note.bytes.end(), body.begin() + kPieceUpHead, body.end());
    ++note.received;
    if (note.received < note.pieceCount) return;

    // A new take of the same file number replaces the old one.
    m_notes.erase(std::remove_if(m_notes.begin(), m_notes.end(),
                                 [&](const Note& n) { return n.userId == note.userId && n.fileSn == note.fileSn; }),
                  m_notes.end());
    m_notes.push_back(std::move(note));
    // The move leaves the note's numbers as they were, so the slot is reset to count as free.
    note = Note{};
    // The new note is at the back, so the one dropped is never the one announced below.
    if (m_notes.size() > kNotesKept) m_notes.pop_front();
    const Note& whole = m_notes.back();
    m_announced.insert({whole.userId, whole.fileSn});
    ToTable(msg::kVoiceNotice, NoticeBody(whole.userId, whole.fileSn, whole.lengthMs));
}

void TableChat::VoiceRequest(int chair, const Bytes& body) {
    const msg::Id id = msg::kVoiceRequest;
    uint32_t userId = 0, fileSn = 0;
    PacketReader reader(body.data(), body.size());
    reader.ReadU32(userId);
    reader.ReadU32(fileSn);
    if (!reader.Ok() || body.size() != kVoiceRequestBytes) return m_host.Refuse(chair, id, body, "voice request of the wrong length");
    auto it = std::find_if(m_notes.begin(), m_notes.end(),
                           [&](const Note& n) { return n.userId == userId && n.fileSn == fileSn; });
    if (it == m_notes.end()) {
        // Only announced notes can be asked for; the oldest are let go, so a late ask is no fault.
        if (!m_announced.count({userId, fileSn})) return m_host.Refuse(chair, id, body, "voice request for a note never announced here");
        return;
    }
    for (uint16_t i = 0; i < it->pieceCount; ++i) {
        const size_t offset = kPieceBytes * i;
        const uint16_t length = static_cast<uint16_t>(std::min(kPieceBytes, it->bytes.size() - offset));
        // 18 bytes of head: three u32 and three u16. The length in ms is left out; it went with
        // the notice.
        PacketBuffer b(18 + length);
        b.AppendU32(it->userId);
        b.AppendU32(it->fileSn);
        b.AppendU32(it->total);
        b.AppendU16(it->pieceCount);
        b.AppendU16(i);
        b.AppendU16(length);
        b.Append(it->bytes.data() + offset, length);
        m_host.ToChair(chair, msg::kVoicePieceDown, Take(b));
    }
}

void TableChat::ScheduleBotFace() {
    if (m_botFaceMs <= 0) return;
    // Between half and one and a half times the period, so the bots don't speak in step.
    const int wait = m_botFaceMs / 2 + static_cast<int>(m_rng() % static_cast<uint32_t>(m_botFaceMs + 1));
    m_botTimer = m_host.After(wait, [this] {
        m_botTimer = 0;
        int bots[3];
        int n = 0;
        for (int c = 0; c < 3; ++c) {
            if (m_table.IsUsed(c) && m_table.IsBot(c)) bots[n++] = c;
        }
        // Without a bot nothing is sent, but the timer is still set again, so a bot seated later
        // gets its turn.
        if (n > 0) {
            // 101 plus a remainder of 0 to 7, so 108 is included.
            const int32_t face = kFirstFace + static_cast<int32_t>(m_rng() % (kLastFace - kFirstFace + 1));
            Phrase(bots[m_rng() % static_cast<uint32_t>(n)], face);
        }
        ScheduleBotFace();
    });
}

} // namespace localserver
