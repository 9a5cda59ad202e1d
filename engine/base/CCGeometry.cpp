/*
 * Defines the shared zero constants and the point functions that need a square root.
 */
#include "engine/base/CCGeometry.h"

#include <cmath>

NS_CC_BEGIN

const CCPoint CCPointZero(0, 0);
const CCSize CCSizeZero(0, 0);
const CCRect CCRectZero(0, 0, 0, 0);

// Checks each axis separately with bounds included, so the tolerance is a square, not a circle.
bool CCPoint::fuzzyEquals(const CCPoint& o, float variance) const {
    return x - variance <= o.x && o.x <= x + variance && y - variance <= o.y && o.y <= y + variance;
}

float CCPoint::getLength() const { return std::sqrt(x * x + y * y); }

float ccpLength(const CCPoint& a) { return a.getLength(); }
float ccpDistance(const CCPoint& a, const CCPoint& b) { return (a - b).getLength(); }

NS_CC_END
