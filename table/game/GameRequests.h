#pragma once
#include <cstdint>
#include <vector>

// The four bodies the table sends in main 100 (ids in TableMessages.h).
namespace gamerequest {

// 100/50, the black-dig claim: u16 1.
std::vector<uint8_t> BlackDig();
// 100/51: one byte, the bid 0..3.
std::vector<uint8_t> Bid(uint8_t bid);
// 100/52: byte n, then the n cards in hand order; no cards is a pass (one byte 0). Empty when
// the cards don't fit the one-byte count.
std::vector<uint8_t> Play(const std::vector<uint8_t>& cards);
std::vector<uint8_t> Pass();
// 100/53, the end of auto-play: one byte 0.
std::vector<uint8_t> EndAutoPlay();

} // namespace gamerequest
