#pragma once
#include "engine/cocos2d.h"

// Where a seat's parts stand, by local seat 0 (me), 1 (right), 2 (left). Computed once, on first
// use, from the screen scales of that moment, and kept for the run.
struct SeatLayout {
    cocos2d::CCPoint head[3];
    cocos2d::CCPoint logo[3];      // ready logo and pass logo
    cocos2d::CCPoint bid[3];
    cocos2d::CCPoint cardBack[3];  // other seats: card back and count
    float playedY[3];
    float playedShift[3];          // seat 1 moves its right-aligned row left, seat 2 its left-aligned row right

    static const SeatLayout& Get();
};
