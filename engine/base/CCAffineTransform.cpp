/*
 * Builds, combines and inverts 2D affine transforms and applies them to points, sizes and
 * rectangles. Each function takes its inputs by const reference and returns a new value, so no
 * state is shared. Translate, Rotate and Scale place the new step in front of the given transform,
 * so it acts on a point first, while Concat takes the order from its arguments.
 */
#include "engine/base/CCAffineTransform.h"

#include <algorithm>
#include <cmath>

NS_CC_BEGIN

const CCAffineTransform CCAffineTransformIdentity = {1, 0, 0, 1, 0, 0};

CCAffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return CCAffineTransform{a, b, c, d, tx, ty};
}

CCPoint __CCPointApplyAffineTransform(const CCPoint& p, const CCAffineTransform& t) {
    return CCPoint(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

// The translation is left out because a size has no position. Negative factors can give a negative
// width or height.
CCSize __CCSizeApplyAffineTransform(const CCSize& s, const CCAffineTransform& t) {
    return CCSize(t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height);
}

CCAffineTransform CCAffineTransformMakeIdentity() { return CCAffineTransformIdentity; }

// Transforms all four corners and takes their extremes, since a rotation can make any corner the
// outermost one. The result is the axis-aligned box around the shape: a 2 by 2 square turned by 45
// degrees gives a box about 2.83 wide.
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t) {
    const float top = rect.getMinY(), left = rect.getMinX(), right = rect.getMaxX(), bottom = rect.getMaxY();
    CCPoint p1 = CCPointApplyAffineTransform(CCPoint(left, top), t);
    CCPoint p2 = CCPointApplyAffineTransform(CCPoint(right, top), t);
    CCPoint p3 = CCPointApplyAffineTransform(CCPoint(left, bottom), t);
    CCPoint p4 = CCPointApplyAffineTransform(CCPoint(right, bottom), t);
    float minX = std::min({p1.x, p2.x, p3.x, p4.x}), maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    float minY = std::min({p1.y, p2.y, p3.y, p4.y}), maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

// The offset passes through the matrix part first, so it is measured in the transform's own units:
// with a = 2 and d = 2, moving by (3, 0) adds 6 to tx.
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty) {
    return CCAffineTransform{t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

// The angle is in radians, and tx and ty stay unchanged because the rotation happens before the
// translation.
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    return CCAffineTransform{t.a * c + t.c * s, t.b * c + t.d * s, t.c * c - t.a * s, t.d * c - t.b * s, t.tx, t.ty};
}

CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy) {
    return CCAffineTransform{t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    return CCAffineTransform{t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
                             t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
                             t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

// Exact float comparison, so two transforms reached by different arithmetic may differ through
// rounding alone.
bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t) {
    const float det = t.a * t.d - t.b * t.c;
    if (det == 0) {
        // A node scaled to zero has no inverse; map everything to the origin rather than to NaN.
        return CCAffineTransform{0, 0, 0, 0, 0, 0};
    }
    // Example: a = d = 2, tx = 10 gives det 4 and k 0.25, so the inverse has a = 0.5 and tx = 0.25
    // * (0 - 2 * 10) = -5. The point 3 maps to 16, and back to 8 - 5 = 3.
    const float k = 1.0f / det;
    return CCAffineTransform{k * t.d, -k * t.b, -k * t.c, k * t.a, k * (t.c * t.ty - t.d * t.tx),
                             k * (t.b * t.tx - t.a * t.ty)};
}

NS_CC_END
