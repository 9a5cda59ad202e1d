/*
 * Builds the small bodies of the player's moves by filling a PacketBuffer and copying its bytes
 * into a vector that outlives it.
 */
#include "table/game/GameRequests.h"

#include "core/PacketBuffer.h"

namespace gamerequest {
namespace {
std::vector<uint8_t> Bytes(const PacketBuffer& buffer) {
    return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}
}  // namespace

std::vector<uint8_t> BlackDig() {
    PacketBuffer buffer(2);
    buffer.AppendU16(1);
    return Bytes(buffer);
}

std::vector<uint8_t> Bid(uint8_t bid) {
    PacketBuffer buffer(1);
    buffer.AppendU8(bid);
    return Bytes(buffer);
}

std::vector<uint8_t> Play(const std::vector<uint8_t>& cards) {
    // The count is one byte, so 256 cards would wrap to 0, the count of a pass. The empty vector
    // marks the refusal, as a real pass still holds one byte.
    if (cards.size() > 255) return {};
    PacketBuffer buffer(1 + cards.size());
    buffer.AppendU8(static_cast<uint8_t>(cards.size()));
    if (!cards.empty()) buffer.Append(cards.data(), cards.size());
    return Bytes(buffer);
}

std::vector<uint8_t> Pass() { return Play({}); }

std::vector<uint8_t> EndAutoPlay() {
    PacketBuffer buffer(1);
    buffer.AppendU8(0);
    return Bytes(buffer);
}

} // namespace gamerequest
