#pragma once
#include <cstdint>

namespace localserver {

// A player's card-guessing round as the server keeps it: what the next pledge may stake (the gold
// won by the last game, then each guess's amount) and the stars won so far. Zero stake: no guess
// may be pledged (no won game since, or the last guess was lost).
struct GuessState {
    int32_t stake = 0;
    int32_t stars = 0;  // wins of this round, capped at the client's 14
};

} // namespace localserver
