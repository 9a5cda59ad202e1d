#pragma once
#include <vector>

namespace picgen {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Places rectangles of the given sizes without overlap in an atlas whose sides are powers of two
// (shelves, tallest first, a gap between neighbours). Deterministic for the same input.
// Returns false when they don't fit in maxSide x maxSide.
bool pack(const std::vector<Rect>& sizes, int maxSide, std::vector<Rect>* placed, int* atlasW, int* atlasH);

} // namespace picgen
