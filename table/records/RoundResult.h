#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "table/records/SeatInfo.h"

// One finished game, for the end-of-game panel. Rows are local seats 0 (me), 1 and 2; the row of
// an empty seat keeps an empty name and zero values.
struct RoundResult {
    int32_t baseScore = 0;
    int32_t multiple = 0;
    int32_t myGoldBefore = 0;
    std::string names[3];        // GBK, as the seats hold them
    uint16_t headIds[3] = {};
    uint8_t lordFlags[3] = {};
    uint8_t blackDig = 0;        // 1 when somebody claimed the black dig
    uint8_t vipLevels[3] = {};
    uint8_t winFlags[3] = {};    // 1 when the row's gold change is above 0
    int32_t goldChanges[3] = {};
    std::vector<uint8_t> cardLists[3];
};

// What the result needs of one local seat; `info` null for an empty seat.
struct RoundSeat {
    const SeatInfo* info = nullptr;
    uint8_t lord = 0;
    const std::vector<uint8_t>* shownCards = nullptr;  // the cards the seat showed last
};

// The round-end body (100/17) is exactly this long.
constexpr size_t kRoundEndBodySize = 22;
// Black-dig chair of a table where nobody claimed it.
constexpr uint16_t kNoBlackDigChair = 0xFFFF;

// Builds the result from the round-end body and the three local seats. False, leaving `out`
// alone, for a body of another length. A row's gold change is read at 10 + 4 × its chair; a
// chair whose field lies outside the body gives 0.
bool BuildRoundResult(const uint8_t* body, size_t length, const RoundSeat seats[3],
                      uint16_t blackDigChair, RoundResult* out);
