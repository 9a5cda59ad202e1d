/*
 * Works on tallies instead of card lists: AnalyseCards counts the cards of each rank code,
 * ClassifyCards reads a combination from that tally, and CanBeat compares two combinations. For a
 * hint, FindBiggerCombo searches the hand's tally and PickComboCards turns the result back into
 * card bytes. The functions share no state, and failure travels as type 0 or a count of 0.
 */
#include "table/cards/CardRules.h"

#include <algorithm>

namespace {

CardCombo NoCombo(uint8_t chair) {
    CardCombo combo;
    combo.chair = chair;
    return combo;
}

CardCombo MakeCombo(uint8_t chair, int32_t type, int lowest, int highest) {
    CardCombo combo;
    combo.chair = chair;
    combo.type = type;
    combo.lowest = static_cast<uint8_t>(lowest);
    combo.highest = static_cast<uint8_t>(highest);
    return combo;
}

bool IsRankCode(int code) { return code >= kLowestRank && code <= kHighestRank; }

// Reads the high byte of the type code: 0x0201, a run of pairs, gives 2 here, and its low byte 1
// marks the run.
int CardsPerRank(int32_t type) { return ComboTypeCode(type) >> 8; }
bool IsRunType(int32_t type) { return (ComboTypeCode(type) & 0xFF) == 1; }

// A combination the searches and picks can work from: a real type over real ranks (groups use
// only their lowest code). Records from elsewhere (a reset hint, a garbled play) must not steer
// reads outside the rank table.
bool IsUsableCombo(const CardCombo& combo) {
    // Also keeps out types whose code is 0. They would ask for 0 cards per rank, which every rank
    // satisfies.
    if (combo.type < kComboSingle || combo.type > kComboFourRun || !IsRankCode(combo.lowest)) {
        return false;
    }
    return !IsRunType(combo.type) || (IsRankCode(combo.highest) && combo.lowest <= combo.highest);
}

// Same search outside bomb rooms; `last` is usable.
CardCombo FindSameType(const CardCombo& last, const CardAnalysis& hand) {
    const int perRank = CardsPerRank(last.type);
    const int handHighest = std::min<int>(hand.highest, kHighestRank);

    if (!IsRunType(last.type)) {
        const int start = std::max<int>(last.lowest + 1, hand.lowest);
        for (int code = start; code <= handHighest; ++code) {
            // More cards than needed are fine, so a larger group may be split: against a pair of
            // code 5, three cards of code 7 yield a pair of 7.
            if (hand.perRank[code] >= perRank) {
                return MakeCombo(hand.chair, last.type, code, code);
            }
        }
        return NoCombo(hand.chair);
    }

    // This search builds no run above the king, so one that already reaches it has no higher run
    // to find.
    if (last.highest >= kKingRank) {
        return NoCombo(hand.chair);
    }
    const int length = last.highest - last.lowest;
    int bottom = last.lowest + 1;
    // Slides a window of the same length upwards. For a last run of 2..4 the first window is 3..5;
    // each pass returns or raises bottom, so the loop ends at the king or at the hand's highest
    // rank.
    for (;;) {
        const int top = bottom + length;
        if (top > kKingRank || top > handHighest) {
            return NoCombo(hand.chair);
        }
        if (bottom < hand.lowest) {
            ++bottom;
            continue;
        }
        // 0 can mean "no gap" because bottom is at least 2 here.
        int short_code = 0;
        for (int code = bottom; code <= top; ++code) {
            if (hand.perRank[code] < perRank) {
                short_code = code;
                break;
            }
        }
        if (short_code == 0) {
            return MakeCombo(hand.chair, last.type, bottom, top);
        }
        // Every window that contains the short rank fails, so the search jumps past it: if 3..5
        // fails at 4, the next window is 5..7.
        bottom = short_code + 1;
    }
}

}  // namespace

CardAnalysis AnalyseCards(uint8_t chair, const uint8_t* cards, uint8_t count) {
    CardAnalysis analysis;
    analysis.chair = chair;
    analysis.count = count;
    if (count == 0 || cards == nullptr) {
        analysis.count = 0;
        return analysis;
    }
    // Starts above the rank codes 1..13, so that the first card sets it.
    analysis.lowest = 16;
    analysis.highest = 0;
    for (int i = 0; i < count; ++i) {
        const uint8_t card = cards[i];
        // One byte that is no card voids the whole list. Counts already taken for other ranks stay
        // in the table, but the zero count stops ClassifyCards and the zero range keeps the
        // searches from reading them.
        if (IsNoCard(card)) {
            analysis.count = 0;
            analysis.lowest = 0;
            analysis.highest = 0;
            analysis.perRank[0] = 0;
            return analysis;
        }
        const uint8_t code = CardRank(card);
        ++analysis.perRank[code];
        if (code < analysis.lowest) analysis.lowest = code;
        if (code > analysis.highest) analysis.highest = code;
    }
    return analysis;
}

CardCombo ClassifyCards(const CardAnalysis& analysis) {
    const uint8_t chair = analysis.chair;
    // A face-down card is never part of a play; without this a back alone would be a single
    // and two backs beside a 4 and a 5 a run.
    if (analysis.count == 0 || analysis.perRank[0] != 0 || !IsRankCode(analysis.lowest) ||
        !IsRankCode(analysis.highest) || analysis.lowest > analysis.highest) {
        return NoCombo(chair);
    }
    const int lowest = analysis.lowest;
    const int highest = analysis.highest;
    // The lowest rank sets how many cards every other rank must have.
    const int n = analysis.perRank[lowest];

    if (lowest == highest) {
        if (n >= 1 && n <= 4) {
            // Relies on the four group types having consecutive values, as the run types must
            // below: three cards of one rank give kComboSingle + 2.
            return MakeCombo(chair, kComboSingle + n - 1, lowest, lowest);
        }
        return NoCombo(chair);
    }
    if (highest - lowest + 1 <= 2) {
        return NoCombo(chair);  // two neighbouring ranks are never a play
    }
    for (int code = lowest + 1; code <= highest; ++code) {
        // A missing rank has count 0 and n is at least 1, so gaps fail here as well. Codes 2, 2,
        // 3, 3, 4, 4 pass with n = 2 and become kComboRun + 1.
        if (analysis.perRank[code] != n) {
            return NoCombo(chair);
        }
    }
    if (n >= 1 && n <= 4) {
        return MakeCombo(chair, kComboRun + n - 1, lowest, highest);
    }
    return NoCombo(chair);
}

CardCombo ClassifyCards(uint8_t chair, const uint8_t* cards, uint8_t count) {
    return ClassifyCards(AnalyseCards(chair, cards, count));
}

CardCombo ClassifyCards(uint8_t chair, const std::vector<uint8_t>& cards) {
    return ClassifyCards(AnalyseCards(chair, cards.data(), static_cast<uint8_t>(cards.size())));
}

int CanBeat(const CardCombo& last, const CardCombo& play, int bombRoom) {
    if (play.type < kComboSingle || play.type > kComboFourRun) {
        return 0;
    }
    // In a bomb room a four beats every other type, whatever its rank. Four against four falls
    // through to the comparison of ranks below.
    if (bombRoom == 1 && last.type != play.type) {
        return play.type == kComboFour ? 1 : 0;
    }
    if (last.type == play.type) {
        // Against a run of 2..4, 3..5 wins, but 3..6 does not because it is longer. Groups built
        // here have equal ends, so their lengths match.
        const bool sameLength = play.highest - play.lowest == last.highest - last.lowest;
        return sameLength && play.lowest > last.lowest ? 1 : 0;
    }
    return 0;
}

CardCombo FindBiggerCombo(const CardCombo& last, const CardAnalysis& hand, int bombRoom) {
    if (!IsUsableCombo(last)) {
        return NoCombo(hand.chair);  // nothing to beat: also no bomb
    }
    const CardCombo same = FindSameType(last, hand);
    // A bomb is the last resort, tried only when the same type gives nothing. If the last play was
    // a four, the first search has already looked for every higher one.
    if (same.type != kComboNone || bombRoom != 1 || last.type == kComboFour) {
        return same;
    }
    const int from = std::max<int>(hand.lowest, kLowestRank);
    const int to = std::min<int>(hand.highest, kHighestRank);
    for (int code = from; code <= to; ++code) {
        if (hand.perRank[code] == 4) {
            return MakeCombo(hand.chair, kComboFour, code, code);
        }
    }
    return NoCombo(hand.chair);
}

// Scans the hand anew for each rank, so the output runs by ascending rank code, with hand order
// only inside one rank: codes 4, 2, 3 for the run 2..4 come out as 2, 3, 4. When it returns 0,
// some bytes of the output may already be written, so callers must go by the count.
size_t PickComboCards(const uint8_t* hand, size_t handCount, const CardCombo& combo, uint8_t* out, size_t outSize) {
    if (hand == nullptr || out == nullptr || !IsUsableCombo(combo)) {
        return 0;
    }
    const size_t perRank = static_cast<size_t>(CardsPerRank(combo.type));
    const int highest = IsRunType(combo.type) ? combo.highest : combo.lowest;
    size_t written = 0;
    for (int code = combo.lowest; code <= highest; ++code) {
        size_t taken = 0;
        for (size_t i = 0; i < handCount && taken < perRank; ++i) {
            const uint8_t card = hand[i];
            if (IsNoCard(card) || CardRank(card) != code) {
                continue;
            }
            if (written == outSize) {
                return 0;
            }
            out[written++] = card;
            ++taken;
        }
        if (taken < perRank) {
            return 0;
        }
    }
    return written;
}

uint16_t ComboTypeCode(int32_t type) {
    switch (type) {
        case kComboSingle:
            return 0x0100;
        case kComboPair:
            return 0x0200;
        case kComboThree:
            return 0x0300;
        case kComboFour:
            return 0x0400;
        case kComboRun:
            return 0x0101;
        case kComboPairRun:
            return 0x0201;
        case kComboThreeRun:
            return 0x0301;
        case kComboFourRun:
            return 0x0401;
        default:
            return 0;
    }
}

int IsSpecialCombo(const CardCombo& combo) {
    switch (combo.type) {
        case kComboFour:
        case kComboPairRun:
        case kComboThreeRun:
        case kComboFourRun:
            return 1;
        case kComboPair:
            // Rank codes 12 and 13 are the 2 and the 3, the two highest ranks.
            return combo.lowest == 12 || combo.lowest == 13 ? 1 : 0;
        default:
            return 0;
    }
}
