/*
 * Builds card bytes and combos for tests, with the rank in the high four bits and the suit in the
 * low four.
 */
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "table/cards/CardTypes.h"

namespace cardtest {

// Rank codes by name.
enum Rank : uint8_t { R4 = 1, R5, R6, R7, R8, R9, R10, RJ, RQ, RK, RA, R2, R3 };

// R10 (7) with suit 2 gives 0x72.
inline uint8_t Card(int rank, int suit) { return static_cast<uint8_t>(rank << 4 | suit); }

// Cards of the given ranks; repeated ranks get successive suits.
inline std::vector<uint8_t> Cards(std::initializer_list<int> ranks) {
    std::vector<uint8_t> cards;
    // Indexed by rank, so ranks must stay within 0 to 15. {R4, R4, R5} gives 0x10, 0x11, 0x20.
    int suits[16] = {};
    for (int rank : ranks) {
        cards.push_back(Card(rank, suits[rank]++));
    }
    return cards;
}

inline CardCombo Combo(int type, int lowest, int highest = -1, uint8_t chair = 0) {
    CardCombo combo;
    combo.chair = chair;
    combo.type = type;
    combo.lowest = static_cast<uint8_t>(lowest);
    // A negative highest means a combo of one rank.
    combo.highest = static_cast<uint8_t>(highest < 0 ? lowest : highest);
    return combo;
}

}  // namespace cardtest
