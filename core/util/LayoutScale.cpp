/*
 * Two process-wide floats behind static accessors, with no lock around them; Set takes the height
 * first.
 */
#include "core/util/LayoutScale.h"

namespace {
float s_height = 1.0f;
float s_width = 1.0f;
} // namespace

float LayoutScale::Height() { return s_height; }
float LayoutScale::Width() { return s_width; }

void LayoutScale::Set(float heightScale, float widthScale) {
    s_height = heightScale;
    s_width = widthScale;
}
