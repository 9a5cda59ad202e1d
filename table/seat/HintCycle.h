#pragma once
#include "table/cards/CardTypes.h"

// The order in which the hint button walks the answers to the table's last play: the first press
// proposes the smallest answer, each further press the next larger one, and after the largest it
// starts again from the smallest. A new play on the table resets the memory (`previous` of type 0).
//
// Returns the combination to propose, which the caller keeps as the next `previous`; type 0 when
// the hand holds no answer at all (the hint then passes, and `previous` stays as it was).
CardCombo NextHint(const CardCombo& previous, const CardCombo& last, const CardAnalysis& hand, int bombRoom);
