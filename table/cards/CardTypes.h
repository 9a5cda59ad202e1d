#pragma once
#include <cstdint>

// A card byte: high nibble the rank code (1 = the 4 ... 10 = the king, 11 = ace, 12 = the 2,
// 13 = the 3, in rising strength), low nibble the suit code. Rank code 0 is a face-down card;
// a byte of 0xE0 or more is no card.
constexpr uint8_t kCardBack = 0x00;
constexpr uint8_t kNoCardFirst = 0xE0;
// One-byte wire fields use 255 for an absent chair or card.
constexpr uint8_t kCardNone = 0xFF;

constexpr uint8_t kLowestRank = 1;
constexpr uint8_t kHighestRank = 13;
// Hint runs stop at the king: they never hold an ace, a 2 or a 3.
constexpr uint8_t kKingRank = 10;

inline uint8_t CardRank(uint8_t card) { return static_cast<uint8_t>(card >> 4); }
inline uint8_t CardSuit(uint8_t card) { return static_cast<uint8_t>(card & 0x0F); }
inline bool IsNoCard(uint8_t card) { return card >= kNoCardFirst; }

// Per-rank count of a set of cards (AnalyseCards). An invalid set has count 0 and
// lowest = highest = 0 and behaves as an empty one.
struct CardAnalysis {
    uint8_t chair = 0;
    uint8_t count = 0;
    uint8_t lowest = 0;
    uint8_t highest = 0;
    uint8_t perRank[16] = {};  // indexed by rank code; index 0 counts face-down cards
};

enum ComboType : int32_t {
    kComboNone = 0,      // not a play; also "nothing found"
    kComboSingle = 1,
    kComboPair = 2,
    kComboThree = 3,
    kComboFour = 4,      // the bomb of bomb rooms
    kComboRun = 5,       // three or more consecutive ranks, one card each
    kComboPairRun = 6,
    kComboThreeRun = 7,
    kComboFourRun = 8,
};

// A classified play. Type 0 always has lowest = highest = 0; types 1 to 4 have lowest = highest.
struct CardCombo {
    uint8_t chair = 0;
    int32_t type = kComboNone;
    uint8_t lowest = 0;
    uint8_t highest = 0;
};
