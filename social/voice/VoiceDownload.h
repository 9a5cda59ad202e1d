#pragma once
#include <cstdint>
#include <vector>

#include "social/voice/VoiceCodec.h"

// One voice file being received piece by piece. Pieces are taken only in order; index 0 arriving
// again starts the file afresh from it, so a sender's repeat after a lost piece can complete it.
struct VoiceDownload {
    struct Piece {
        uint16_t index = 0;
        std::vector<uint8_t> bytes;  // the piece's bytes and a zero after them
        uint16_t Length() const { return static_cast<uint16_t>(bytes.size() - 1); }
    };

    bool done = false;
    int32_t userId = 0;
    int32_t fileSn = 0;
    uint32_t total = 0;
    uint16_t pieceCount = 0;
    std::vector<Piece> pieces;
    double lastProgressMs = 0;  // engine clock of the request or the last piece taken

    // Takes the piece when it is the next one expected (or a new index 0); false when dropped.
    bool Offer(uint16_t index, uint16_t length, const uint8_t* bytes);
    // All pieces held and their lengths add up to the total.
    bool IsWhole() const;
    VoiceBytes Join() const;
};
