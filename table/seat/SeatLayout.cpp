/*
 * Works out the seat positions from the window size and both screen scales and hands the same
 * table to each caller. The first call to Get must come after the scales are set, since later
 * changes are not picked up.
 */
#include "table/seat/SeatLayout.h"

#include "core/util/LayoutScale.h"

using namespace cocos2d;

namespace {
SeatLayout Compute() {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float s = LayoutScale::Height();
    const float sx = LayoutScale::Width();
    SeatLayout l;
    l.head[0] = ccp(79 * sx, 290 * s);
    l.head[1] = ccp(943.5f * sx, 525 * s);
    l.head[2] = ccp(79 * sx, 525 * s);
    l.logo[0] = ccp(win.width / 2, 250 * s);
    l.logo[1] = ccp(799 * sx, 535 * s);
    l.logo[2] = ccp(225 * sx, 535 * s);
    l.bid[0] = ccp(530 * sx, 350 * s);
    l.bid[1] = l.logo[1];
    l.bid[2] = l.logo[2];
    l.cardBack[0] = ccp(0, 0);
    l.cardBack[1] = ccp(859.5f * sx, 590 * s);
    l.cardBack[2] = ccp(164.5f * sx, 590 * s);
    l.playedY[0] = 348 * s;
    l.playedY[1] = 490 * s;
    l.playedY[2] = 490 * s;
    l.playedShift[0] = 0;
    // The sideways shift takes the height scale, not the width scale.
    l.playedShift[1] = -200 * s;
    l.playedShift[2] = 200 * s;
    return l;
}
}  // namespace

const SeatLayout& SeatLayout::Get() {
    static const SeatLayout layout = Compute();
    return layout;
}
