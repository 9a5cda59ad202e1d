/*
 * Maps rank codes 1..13, which run from the 4 up to the 3, to printed faces and image names.
 * GetCardFrameName sorts out non-cards and backs before it asks for a face number.
 */
#include "table/cards/CardFace.h"

#include <cstdio>

#include "table/cards/CardTypes.h"

int GetCardFaceNumber(int rank) {
    if (rank < kLowestRank || rank > kHighestRank) {
        return 0;
    }
    // Code 1 gives 4 and code 10 gives 13. Code 11 wraps to 0 + 1 = 1, the ace, and code 13 gives
    // 2 + 1 = 3.
    return (rank + 3) % 14 + (rank + 3) / 14;
}

const char* GetRankFaceText(int rank) {
    static char text[4];
    if (rank < kLowestRank || rank > kHighestRank) {
        text[0] = '\0';
        return text;
    }
    // Code 11 gives 13 % 13 + 1 = 1, the ace; code 7 gives 10, the longest text.
    const int face = (rank + 2) % 13 + 1;
    switch (face) {
        case 1:
            std::snprintf(text, sizeof text, "A");
            break;
        case 11:
            std::snprintf(text, sizeof text, "J");
            break;
        case 12:
            std::snprintf(text, sizeof text, "Q");
            break;
        case 13:
            std::snprintf(text, sizeof text, "K");
            break;
        default:
            std::snprintf(text, sizeof text, "%d", face);
            break;
    }
    return text;
}

std::string GetCardFrameName(uint8_t card) {
    if (IsNoCard(card)) {
        return std::string();
    }
    // Every byte of rank code 0 is a back; formatting one as a face would show a 3.
    if (CardRank(card) == 0) {
        return "PokerCard_0.png";
    }
    char name[32];
    // Suit 2 with rank code 1 gives "PokerCard_204.png".
    std::snprintf(name, sizeof name, "%s%d%02d.png", "PokerCard_", CardSuit(card), GetCardFaceNumber(CardRank(card)));
    return name;
}
