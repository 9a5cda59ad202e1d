#pragma once
#include <cstdint>
#include <string>

// Face number of a rank code as the card images number it: 4..13 for the 4 to the king, 1 for
// the ace, 2 and 3 for the 2 and the 3. 0 for a code outside 1..13.
int GetCardFaceNumber(int rank);

// Short face text of a rank code ("4".."10", "J", "Q", "K", "A", "2", "3"); empty for a code
// outside 1..13. The text lives in one shared buffer that the next call overwrites.
const char* GetRankFaceText(int rank);

// Sprite-frame name (sheet "poker.plist") that shows a card byte: "PokerCard_0.png" for a
// face-down card, "PokerCard_<suit><face, two digits>.png" otherwise, and an empty name (no
// such frame) for a byte that is no card.
std::string GetCardFrameName(uint8_t card);
