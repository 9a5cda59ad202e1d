#include "ui/scroll/ScrollRelease.h"

#include <algorithm>
#include <cmath>

namespace scrollrelease {

namespace {
const float kGlide = 0.6f;      // seconds of the glide that needs no clamp
const float kLongBounce = 0.7f; // both steps after a clamp, when the bound was over half an item away
const float kShortBounce = 0.4f;
} // namespace

float SnapToItem(float offset, float f) {
    if (!(f > 0)) return offset;
    const float q = std::trunc((offset - 0.1f) / f);
    const float l = f * q;
    const float r = std::trunc(offset - l);
    if (offset == 0 || r == 0) return offset;
    if (offset > 0) return r < f / 2 ? l : l + f;
    return -r >= f / 2 ? l - f : l;
}

float SnapToPage(float offset, float f, float lastDelta) {
    if (offset > 0) return 0;
    if (offset == 0 || !(f > 0)) return offset;
    const float q = std::trunc((offset - 0.1f) / f);
    const float l = f * q;
    const float r = std::trunc(offset - l);
    if (r == 0) return offset;
    const float threshold = lastDelta > 0 ? f * 3 / 4 : f / 4;
    return -r >= threshold ? l - f : l;
}

Plan PlanRelease(float before, float lastDelta, float maximum, float minimum, float f) {
    Plan plan;
    float offset = lastDelta > 0 ? before + lastDelta * lastDelta : before - lastDelta * lastDelta;
    if (offset > maximum) {
        offset = maximum;
        plan.clamped = true;
        plan.bound = maximum;
    } else if (offset < minimum) {
        offset = minimum;
        plan.clamped = true;
        plan.bound = minimum;
    }
    offset = SnapToItem(offset, f);
    plan.offset = offset;
    plan.index = f > 0 ? static_cast<int>(std::trunc(offset / f)) : 0;
    if (!plan.clamped) {
        plan.firstDuration = kGlide;
        return plan;
    }
    // The distance to the bound counts whichever side it lies on; a negative one (the minimum)
    // would otherwise make the second step longer than both or divide by zero.
    const float distance = std::fabs(plan.bound - before);
    const float half = f / 2;
    const float total = half > 0 && distance > half ? kLongBounce : kShortBounce;
    const float second = half > 0 ? std::fabs(total / (distance / half + 1)) : 0;
    plan.secondDuration = std::max(0.0f, std::min(second, total));
    plan.firstDuration = std::max(0.0f, total - plan.secondDuration);
    return plan;
}

} // namespace scrollrelease
