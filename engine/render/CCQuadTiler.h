#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// One corner as the renderer draws it: screen pixels, texture coordinates, colour.
struct CCRenderVertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

// How texture coordinates outside 0..1 are read along one axis.
enum class CCWrap { Clamp, Repeat, Mirror };

// Turns one textured quad into triangles whose texture coordinates all lie in 0..1, the only range
// the 2D renderer samples. Coordinates beyond it are clamped, or, for a repeating wrap, the quad is
// cut at every whole texture so that each piece samples one copy (mirrored copies for the mirror
// wrap). The quad is taken as a parallelogram, as every quad of the engine is.
class CCQuadTiler {
public:
    // More pieces than this fall back to clamping: a runaway coordinate must not stall a frame.
    static const int kMaxPieces = 4096;

    // Corners bottom left, bottom right, top left, top right. Appends to vertices and indices
    // (indices count from the vertices already there).
    static void tile(const CCRenderVertex& bl, const CCRenderVertex& br, const CCRenderVertex& tl,
                     const CCRenderVertex& tr, CCWrap wrapS, CCWrap wrapT, std::vector<CCRenderVertex>& vertices,
                     std::vector<int>& indices);
};

NS_CC_END
