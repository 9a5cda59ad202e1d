/*
 * Gathers the pieces of one voice file in order. The caller sets total and pieceCount, passes each
 * piece to Offer and calls Join once IsWhole agrees.
 */
#include "social/voice/VoiceDownload.h"

bool VoiceDownload::Offer(uint16_t index, uint16_t length, const uint8_t* bytes) {
    if (index == 0 && !pieces.empty()) pieces.clear();  // the sender starts the file again
    // The number of pieces held is also the next index wanted, so repeats and gaps are both
    // dropped.
    if (index != pieces.size() || index >= pieceCount) return false;
    if (length > 0 && !bytes) return false;
    Piece piece;
    piece.index = index;
    piece.bytes.assign(bytes, bytes + length);
    piece.bytes.push_back(0);
    pieces.push_back(std::move(piece));
    return true;
}

bool VoiceDownload::IsWhole() const {
    if (pieces.size() != pieceCount) return false;
    uint64_t sum = 0;
    for (const Piece& p : pieces) sum += p.Length();
    return sum == total;
}

VoiceBytes VoiceDownload::Join() const {
    VoiceBytes file;
    file.reserve(total);
    // Leaves out the zero that Offer put after each piece.
    for (const Piece& p : pieces) file.insert(file.end(), p.bytes.begin(), p.bytes.end() - 1);
    return file;
}
