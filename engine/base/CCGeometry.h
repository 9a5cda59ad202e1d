/*
 * Provides the point, size and rectangle value types that the transform and parsing code work
 * with, plus short free functions over them. The types own nothing, can be copied freely and start
 * at zero. A rectangle is an origin and a size, and its edges are computed from these on each
 * call, so changing a field never leaves a stale edge.
 */
#pragma once
#include "engine/base/ccMacros.h"

NS_CC_BEGIN

class CCPoint {
public:
    float x;
    float y;

    CCPoint() : x(0), y(0) {}
    CCPoint(float px, float py) : x(px), y(py) {}

    void setPoint(float px, float py) { x = px; y = py; }
    // Exact comparison; fuzzyEquals is the one to use for computed coordinates.
    bool equals(const CCPoint& other) const { return x == other.x && y == other.y; }
    bool fuzzyEquals(const CCPoint& other, float variance) const;
    float getLength() const;
    float getDistance(const CCPoint& other) const { return (*this - other).getLength(); }

    CCPoint operator+(const CCPoint& o) const { return CCPoint(x + o.x, y + o.y); }
    CCPoint operator-(const CCPoint& o) const { return CCPoint(x - o.x, y - o.y); }
    CCPoint operator-() const { return CCPoint(-x, -y); }
    CCPoint operator*(float a) const { return CCPoint(x * a, y * a); }
    // Divides without a check, so a zero divisor gives infinities or NaN under the usual
    // floating-point rules.
    CCPoint operator/(float a) const { return CCPoint(x / a, y / a); }
    bool operator==(const CCPoint& o) const { return equals(o); }
    bool operator!=(const CCPoint& o) const { return !equals(o); }
};

// Kept separate from a point so that the two can't be mixed up. Negative values are accepted as
// they are.
class CCSize {
public:
    float width;
    float height;

    CCSize() : width(0), height(0) {}
    CCSize(float w, float h) : width(w), height(h) {}

    void setSize(float w, float h) { width = w; height = h; }
    bool equals(const CCSize& other) const { return width == other.width && height == other.height; }

    CCSize operator+(const CCSize& o) const { return CCSize(width + o.width, height + o.height); }
    CCSize operator-(const CCSize& o) const { return CCSize(width - o.width, height - o.height); }
    CCSize operator*(float a) const { return CCSize(width * a, height * a); }
    CCSize operator/(float a) const { return CCSize(width / a, height / a); }
    bool operator==(const CCSize& o) const { return equals(o); }
    bool operator!=(const CCSize& o) const { return !equals(o); }
};

// The edge methods expect a width and height of zero or more. Nothing normalizes a negative size:
// with x = 10 and width -4, getMaxX() is 6, less than getMinX(), and containsPoint() is false for
// every point.
class CCRect {
public:
    CCPoint origin;
    CCSize size;

    CCRect() {}
    CCRect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    void setRect(float x, float y, float w, float h) { origin.setPoint(x, y); size.setSize(w, h); }
    float getMinX() const { return origin.x; }
    // The centre is the origin plus half the size: x = 10 and width 5 give 12.5.
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }
    bool equals(const CCRect& other) const { return origin.equals(other.origin) && size.equals(other.size); }
    // Edges belong to the rectangle.
    bool containsPoint(const CCPoint& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two rectangles are apart only if one ends before the other begins on some axis. The
    // comparisons are strict, so touching counts: x ranges 0 to 10 and 10 to 20 intersect if the y
    // ranges meet as well. A rectangle of zero size can intersect too.
    bool intersectsRect(const CCRect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
};

// Shorthands for the constructors, with no checks of their own.
inline CCPoint ccp(float x, float y) { return CCPoint(x, y); }
inline CCPoint CCPointMake(float x, float y) { return CCPoint(x, y); }
inline CCSize CCSizeMake(float w, float h) { return CCSize(w, h); }
inline CCRect CCRectMake(float x, float y, float w, float h) { return CCRect(x, y, w, h); }

// Shared constants, defined once in the source file; copy one to get a value that can be changed.
extern const CCPoint CCPointZero;
extern const CCSize CCSizeZero;
extern const CCRect CCRectZero;

// Point helpers with the engine's names.
inline CCPoint ccpAdd(const CCPoint& a, const CCPoint& b) { return a + b; }
inline CCPoint ccpSub(const CCPoint& a, const CCPoint& b) { return a - b; }
inline CCPoint ccpNeg(const CCPoint& a) { return -a; }
inline CCPoint ccpMult(const CCPoint& a, float s) { return a * s; }
// Averages both coordinates: (0, 0) and (4, 6) give (2, 3).
inline CCPoint ccpMidpoint(const CCPoint& a, const CCPoint& b) { return (a + b) * 0.5f; }
// Zero for perpendicular vectors, negative when they point more than 90 degrees apart.
inline float ccpDot(const CCPoint& a, const CCPoint& b) { return a.x * b.x + a.y * b.y; }
float ccpLength(const CCPoint& a);
float ccpDistance(const CCPoint& a, const CCPoint& b);

NS_CC_END
