#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/PacketBuffer.h"

// The wire records of voice messages. A voice file travels in pieces of at most 1024 bytes.
namespace voicemsg {

// Main/sub commands that carry these records.
constexpr uint16_t kTableMain = 4;
constexpr uint16_t kTablePieceUp = 13;     // VoicePieceUp, table
constexpr uint16_t kTableRequest = 14;     // VoiceRequest, table
constexpr uint16_t kTableNotice = 180;     // VoiceNotice
constexpr uint16_t kContestMain = 81;
constexpr uint16_t kContestPieceUp = 2;    // VoicePieceUp, contest
constexpr uint16_t kContestRequest = 6;    // VoiceRequest, contest
constexpr uint16_t kContestPieceDown = 150;  // VoicePieceDown, contest

constexpr size_t kPieceBytes = 1024;

} // namespace voicemsg

// One piece of the player's own voice file going out (4/13, 81/2). The sender's id is not in it.
struct VoicePieceUp {
    static constexpr size_t kHeadBytes = 16;
    uint32_t fileSn = 0;
    uint32_t total = 0;      // the AMR file's byte count
    uint16_t lengthMs = 0;
    uint16_t pieceCount = 0;
    uint16_t pieceIndex = 0;
    uint16_t pieceLength = 0;
    const uint8_t* bytes = nullptr;  // pieceLength bytes, not owned

    bool Write(PacketBuffer& out) const;
};

// The pieces of a whole voice file, in order: (total + 1023) / 1024 of them, each 1024 bytes but the
// last. They point into `file`, which must outlive them. A file too large for a 16-bit piece count
// gives none.
std::vector<VoicePieceUp> SplitVoiceFile(uint32_t fileSn, uint16_t lengthMs, const uint8_t* file, size_t size);

// One received piece (81/150 in the contest).
struct VoicePieceDown {
    static constexpr size_t kHeadBytes = 18;
    uint32_t userId = 0;
    uint32_t fileSn = 0;
    uint32_t total = 0;
    uint16_t pieceCount = 0;
    uint16_t pieceIndex = 0;
    uint16_t pieceLength = 0;
    const uint8_t* bytes = nullptr;  // into the body read

    // False, and nothing to use, when the head or the piece does not fit in the body.
    bool Read(const void* body, size_t length);
    bool Write(PacketBuffer& out) const;
};

// Asks for a voice file (4/14, 81/6).
struct VoiceRequest {
    static constexpr size_t kBytes = 8;
    uint32_t userId = 0;
    uint32_t fileSn = 0;

    bool Read(const void* body, size_t length);
    bool Write(PacketBuffer& out) const;
};

// A player at the table has sent a voice message (4/180).
struct VoiceNotice {
    static constexpr size_t kBytes = 10;
    uint32_t userId = 0;
    uint32_t fileSn = 0;
    uint16_t lengthMs = 0;

    bool Read(const void* body, size_t length);
    bool Write(PacketBuffer& out) const;
};
