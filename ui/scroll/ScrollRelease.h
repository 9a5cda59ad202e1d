#pragma once

// The arithmetic of letting go of a scroll list, apart from the nodes so it can be checked alone.
// Offsets are the container's distance from its origin along the list's direction; f is the item
// size (the snap step). An item size of 0 or less snaps nothing.
namespace scrollrelease {

// The nearest multiple of f, halves away from zero; an exact multiple (and 0) stays.
float SnapToItem(float offset, float f);

// A page list (offsets 0, -f, -2f, ...): a partly turned page turns on when its hidden part
// reaches a quarter of a page, or three quarters when the finger last moved back (lastDelta > 0).
float SnapToPage(float offset, float f, float lastDelta);

// Where a release sends a vertical list, and how.
struct Plan {
    float offset = 0;         // the snapped offset the list ends at
    int index = 0;            // offset / f
    bool clamped = false;     // the throw went past a bound
    float bound = 0;          // that bound
    float firstDuration = 0;  // the slowing glide: to the target, or to the bound after a clamp
    float secondDuration = 0; // after a clamp: the plain move from the bound to the target
};

// `before` is the offset at the release, `lastDelta` the last move step; the throw adds the
// step's square in its direction. Both durations are finite and at least 0, whichever bound.
Plan PlanRelease(float before, float lastDelta, float maximum, float minimum, float f);

} // namespace scrollrelease
