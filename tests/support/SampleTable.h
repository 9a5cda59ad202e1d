#pragma once
// A card table in the middle of a game, for pictures and benchmarks: three players seated (I at
// chair 1), the deal made, the lord chosen, a few tricks played, my turn. Fed straight to the game
// layer's protocol handler, as the room server's messages would be.
#include <cstdint>
#include <vector>

class CZorVanGame;

namespace testsupport {

class EngineHarness;

// False when a seat can't be taken. Steps the engine through the deal.
bool PlayToMidGame(CZorVanGame* game, EngineHarness& engine);

// The game's end after PlayToMidGame: the result panel opens (the lord, me, wins).
void EndTheGame(CZorVanGame* game, EngineHarness& engine);

} // namespace testsupport
