#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "table/cards/CardTypes.h"

// The client-side card rules: they only drive the player's own controls (play button, swipe,
// hint, type image and voice); the server decides every game. No allocation.
//
// The bomb-room flag must be exactly 0 or 1: the rules compare it with 1, so callers pass
// (room flags & 2) ? 1 : 0, never the masked bit itself.

CardAnalysis AnalyseCards(uint8_t chair, const uint8_t* cards, uint8_t count);

CardCombo ClassifyCards(const CardAnalysis& analysis);
CardCombo ClassifyCards(uint8_t chair, const uint8_t* cards, uint8_t count);
// The vector's length is taken modulo 256, like every card count on the wire.
CardCombo ClassifyCards(uint8_t chair, const std::vector<uint8_t>& cards);

// 1 when `play` may follow `last`, else 0. Not meant for a lead (then any type but 0 plays).
int CanBeat(const CardCombo& last, const CardCombo& play, int bombRoom);

// The smallest combination in `hand` that beats `last`; type 0 when there is none. The result's
// chair is the hand's chair.
CardCombo FindBiggerCombo(const CardCombo& last, const CardAnalysis& hand, int bombRoom);

// Copies the cards of `combo` out of the hand, in hand order, into `out` (room for `outSize`
// bytes). Returns the number written, or 0 when the hand cannot supply the combination or it
// does not fit. A pick never holds more cards than the hand, so `outSize` = hand count suffices.
size_t PickComboCards(const uint8_t* hand, size_t handCount, const CardCombo& combo, uint8_t* out,
                      size_t outSize);

// High byte: cards per rank; low byte: 1 for a run. 0 for type 0 and unknown types.
uint16_t ComboTypeCode(int32_t type);

// 1 for the plays that double in doubling rooms: a four, runs of pairs, threes or fours, and a
// pair of 2s or 3s.
int IsSpecialCombo(const CardCombo& combo);
