#pragma once
#include <cstddef>
#include <cstdint>

// The mini games' wire records (main 80). A request is 12 bytes; a guess result 16, a roulette
// result 20; every field little-endian and unaligned.
namespace minigame {

constexpr uint16_t kMain = 80;
constexpr uint16_t kSubGuess = 2;       // 80/2: a guess (MiniGameRequest)
constexpr uint16_t kSubSpin = 3;        // 80/3: a roulette spin (MiniGameRequest)
constexpr uint16_t kSubResult = 110;    // 80/110: a result (guess form at the table, roulette form in the hall)
constexpr uint16_t kSubResultAll = 120; // 80/120: a result with its game code first (hall)

constexpr int32_t kGuessCodeBase = 100;  // + the star level
constexpr int32_t kRouletteCode = 1000;
constexpr int32_t kSpinPrice = 10000;    // gold; also the stake sent when a ticket pays

constexpr size_t kRequestLength = 12;
constexpr size_t kGuessResultLength = 16;
constexpr size_t kRouletteResultLength = 20;

} // namespace minigame

// The body of 80/2 and 80/3.
struct MiniGameRequest {
    int32_t gameCode = 0;
    int32_t kind = 0;
    int32_t stake = 0;

    // Sends it with CGlobalData::SendMsg(80, sub, body, 12); the send's result.
    int32_t Send(uint16_t subCmd) const;
    // The 12 bytes; false when out is null.
    bool Write(uint8_t out[minigame::kRequestLength]) const;
};

// The server's answer, in the form of the game that reads it.
struct MiniGameResult {
    // Guess form.
    uint32_t status = 0;
    uint32_t amount = 0;
    // Roulette form.
    uint32_t gameCode = 0;
    uint32_t prizeType = 0;
    uint32_t count = 0;
    uint32_t itemId = 0;

    // False (nothing read) for a body of another length than 16.
    bool ReadGuess(const uint8_t* body, size_t length);
    // False (nothing read) for a body of another length than 20.
    bool ReadRoulette(const uint8_t* body, size_t length);
};
