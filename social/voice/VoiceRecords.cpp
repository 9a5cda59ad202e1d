/*
 * Converts the voice message records to and from packet bytes and cuts a voice file into pieces
 * for sending. Fields are written and read strictly in order, so a Read and a Write of the same
 * record must change together.
 */
#include "social/voice/VoiceRecords.h"

#include "core/PacketReader.h"

bool VoicePieceUp::Write(PacketBuffer& out) const {
    // Appending stops at the first failure. The fixed fields take 4 + 4 + 4 * 2 = 16 bytes, which
    // is kHeadBytes.
    return out.AppendU32(fileSn) && out.AppendU32(total) && out.AppendU16(lengthMs) && out.AppendU16(pieceCount) &&
           out.AppendU16(pieceIndex) && out.AppendU16(pieceLength) && out.Append(bytes, pieceLength);
}

std::vector<VoicePieceUp> SplitVoiceFile(uint32_t fileSn, uint16_t lengthMs, const uint8_t* file, size_t size) {
    std::vector<VoicePieceUp> pieces;
    // Rounds up: 2500 bytes give three pieces of 1024, 1024 and 452, while 2048 give exactly two.
    // An empty file gives none.
    const size_t count = (size + voicemsg::kPieceBytes - 1) / voicemsg::kPieceBytes;
    // The largest file allowed is 65535 * 1024 = 67107840 bytes, so the 32-bit total below can't
    // overflow either.
    if (!file || count > 0xFFFF) return pieces;
    for (size_t i = 0; i < count; ++i) {
        VoicePieceUp piece;
        piece.fileSn = fileSn;
        piece.total = static_cast<uint32_t>(size);
        piece.lengthMs = lengthMs;
        piece.pieceCount = static_cast<uint16_t>(count);
        piece.pieceIndex = static_cast<uint16_t>(i);
        const size_t at = i * voicemsg::kPieceBytes;
        piece.pieceLength = static_cast<uint16_t>(i + 1 < count ? voicemsg::kPieceBytes : size - at);
        piece.bytes = file + at;
        pieces.push_back(piece);
    }
    return pieces;
}

bool VoicePieceDown::Read(const void* body, size_t length) {
    PacketReader in(body, length);
    in.ReadU32(userId);
    in.ReadU32(fileSn);
    in.ReadU32(total);
    in.ReadU16(pieceCount);
    in.ReadU16(pieceIndex);
    in.ReadU16(pieceLength);
    // Taken before Skip moves past the piece. It points into the caller's body, which must stay
    // alive while the record is used.
    bytes = in.Cursor();
    // The piece must fit in the body; trailing bytes after it are allowed.
    if (!in.Skip(pieceLength)) return false;
    // An empty piece has no bytes to point at, and VoiceDownload::Offer accepts null when the
    // length is 0.
    if (pieceLength == 0) bytes = nullptr;
    return in.Ok();
}

bool VoicePieceDown::Write(PacketBuffer& out) const {
    return out.AppendU32(userId) && out.AppendU32(fileSn) && out.AppendU32(total) && out.AppendU16(pieceCount) &&
           out.AppendU16(pieceIndex) && out.AppendU16(pieceLength) && out.Append(bytes, pieceLength);
}

// Single reads aren't checked; Ok at the end answers for both, so the fields count only when this
// returns true.
bool VoiceRequest::Read(const void* body, size_t length) {
    PacketReader in(body, length);
    in.ReadU32(userId);
    in.ReadU32(fileSn);
    return in.Ok();
}

bool VoiceRequest::Write(PacketBuffer& out) const { return out.AppendU32(userId) && out.AppendU32(fileSn); }

bool VoiceNotice::Read(const void* body, size_t length) {
    PacketReader in(body, length);
    in.ReadU32(userId);
    in.ReadU32(fileSn);
    in.ReadU16(lengthMs);
    return in.Ok();
}

// lengthMs has 16 bits on the wire, so a notice can state at most 65535 ms.
bool VoiceNotice::Write(PacketBuffer& out) const {
    return out.AppendU32(userId) && out.AppendU32(fileSn) && out.AppendU16(lengthMs);
}
