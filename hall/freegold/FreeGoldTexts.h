#pragma once
#include <string>

#include "core/records/FreeGoldResult.h"

// What the free-gold result dialog says for one answer: two lines (UTF-8), whether the minutes to
// the next claim follow the second line, and whether a recharge button is offered.
struct FreeGoldTexts {
    std::string first;
    std::string second;
    bool showMinutes = false;
    bool offerRecharge = false;

    static FreeGoldTexts For(const FreeGoldResult& result);
};
