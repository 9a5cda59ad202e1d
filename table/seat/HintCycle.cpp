/*
 * Picks the next hint by searching above the last play, then above the previous hint, falling back
 * to the first result.
 */
#include "table/seat/HintCycle.h"

#include "table/cards/CardRules.h"

CardCombo NextHint(const CardCombo& previous, const CardCombo& last, const CardAnalysis& hand, int bombRoom) {
    const CardCombo first = FindBiggerCombo(last, hand, bombRoom);
    if (first.type == kComboNone) return first;
    if (previous.type == kComboNone) return first;
    const CardCombo next = FindBiggerCombo(previous, hand, bombRoom);
    return next.type != kComboNone ? next : first;
}
