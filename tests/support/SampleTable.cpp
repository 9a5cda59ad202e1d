/*
 * Brings a game layer to a fixed table state by handing it message bodies built here, with no
 * network involved. The order matters: seats first, then the setup, the deal, the bids, the lord
 * and the plays, with engine time in between for the layer to act on them. EndTheGame continues
 * from that state.
 */
#include "tests/support/SampleTable.h"

#include "table/game/CZorVanGame.h"
#include "table/records/SeatInfo.h"
#include "tests/support/EngineHarness.h"

namespace testsupport {
namespace {

void Msg(CZorVanGame* game, uint16_t sub, const std::vector<uint8_t>& body) {
    game->OnGameMsg(100, sub, body.data(), static_cast<uint16_t>(body.size()));
}

SeatInfo Seat(uint16_t chair, uint32_t userId, const char* name) {
    SeatInfo info;
    info.Chair = chair;
    info.UserId = userId;
    info.Nickname = name;
    info.HeadId = static_cast<uint16_t>(chair + 1);
    info.Gold = 12000 + 1000 * chair;
    return info;
}

std::vector<uint8_t> Play(uint8_t newTrick, uint8_t mustLead, uint8_t chair, uint8_t next, const std::vector<uint8_t>& cards) {
    std::vector<uint8_t> b = {newTrick, mustLead, chair, 0, 0, 0, 2, 0, next, static_cast<uint8_t>(cards.size())};
    for (uint8_t card : cards) b.push_back(card);
    // An empty play still carries one card byte, so the body has at least 11 bytes.
    if (cards.empty()) b.push_back(0);
    return b;
}

} // namespace

bool PlayToMidGame(CZorVanGame* game, EngineHarness& engine) {
    if (game->SeatPlayer(Seat(1, 101, "Lumi"), 0) != 1 || game->SeatPlayer(Seat(2, 102, "Bot A"), 1) != 1 ||
        game->SeatPlayer(Seat(0, 100, "Bot B"), 2) != 1) {
        return false;
    }
    Msg(game, 7, {0x22, 0});  // bombs and doubling
    Msg(game, 8, {0, 0});     // the deal
    // Thirty steps of 1/32 s give the deal a little under one second.
    for (int i = 0; i < 30; ++i) engine.step(1.0f / 32);
    // My sixteen cards, chair 1 bids first.
    std::vector<uint8_t> start = {10, 0, 0, 0, 1};
    // The high half of the byte runs from 1 to 13 and the low half goes up after each run: i = 0
    // gives 0x11, 12 gives 0xD1, 13 gives 0x12 and 15 gives 0x32.
    for (uint8_t i = 0; i < 16; ++i) start.push_back(static_cast<uint8_t>(((i % 13) + 1) << 4 | (i / 13 + 1)));
    Msg(game, 10, start);
    Msg(game, 11, {1, 3, 255, 3, 0, 0, 0, 0});
    // I am the lord, with the four bottom cards.
    Msg(game, 13, {1, 0, 1, 2, 9, 9, 0, 5, 2, 0, 4, 0, 0x11, 0x12, 0x21, 0x22});
    // The turn goes from chair 1 to 2 to 0 and back to 1, so it is my turn again at the end.
    Msg(game, 14, Play(1, 0, 1, 2, {0x11}));
    Msg(game, 14, Play(0, 0, 2, 0, {0x31}));
    Msg(game, 14, Play(0, 0, 0, 1, {0x51}));
    engine.advance(1.0f);
    return true;
}

void EndTheGame(CZorVanGame* game, EngineHarness& engine) {
    Msg(game, 17, {10, 0, 0, 0, 1, 1, 0, 0, 2, 0, 0x9C, 0xFF, 0xFF, 0xFF, 200, 0, 0, 0, 0x9C, 0xFF, 0xFF, 0xFF});
    engine.advance(1.5f);
}

} // namespace testsupport
