/*
 * Checks how CCQuadTiler::tile cuts a textured quad into pieces when its coordinates leave 0..1,
 * and how blend function pairs and shader source map to the renderer's own kinds. The tile helper
 * fixes the quad's size and corner order, so a test varies the texture range and wrap modes alone
 * and then reads back vertices and indices. The blend tests call free functions directly and share
 * no state with the tiling ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/CCBlendRule.h"
#include "engine/render/CCQuadTiler.h"
#include "engine/view/CCGL.h"

USING_NS_CC;

namespace {

CCRenderVertex v(float x, float y, float u, float w) { return CCRenderVertex{x, y, u, w, 255, 255, 255, 255}; }

struct Tiled {
    std::vector<CCRenderVertex> vertices;
    std::vector<int> indices;
};

// A 40 x 10 quad whose texture coordinates run from (u0, v0) at the bottom left to (u1, v1).
Tiled tile(float u0, float u1, float v0, float v1, CCWrap s, CCWrap t) {
    Tiled out;
    // Corners go in as top left, top right, bottom left, bottom right, while the pieces come out
    // bottom row first.
    CCQuadTiler::tile(v(0, 10, u0, v1), v(40, 10, u1, v1), v(0, 0, u0, v0), v(40, 0, u1, v0), s, t, out.vertices,
                      out.indices);
    return out;
}

} // namespace

TEST(QuadTiler, PiecesKeepCoordinatesInRange) {
    struct Case {
        float u0, u1, v0, v1;
        CCWrap s, t;
        // Pieces across times pieces up: u 0..4 with v 0..2 gives 4 * 2 = 8. A clamped axis counts
        // as one, even for 0..4.
        size_t pieces;
    } cases[] = {
        {0, 1, 0, 1, CCWrap::Repeat, CCWrap::Repeat, 1},       // inside: one quad
        {0, 4, 0, 1, CCWrap::Repeat, CCWrap::Repeat, 4},       // four copies across
        {0, 4, 0, 2, CCWrap::Repeat, CCWrap::Repeat, 8},       // and two up
        {0.5f, 2.5f, 0, 1, CCWrap::Repeat, CCWrap::Clamp, 3},  // half, whole, half
        {0, 4, 0, 1, CCWrap::Clamp, CCWrap::Clamp, 1},         // clamped: one quad
        {4, 0, 0, 1, CCWrap::Mirror, CCWrap::Clamp, 4},        // running backwards
        {0, 1e6f, 0, 1, CCWrap::Repeat, CCWrap::Repeat, 1},    // runaway: clamped
        {1e8f, 1e8f + 64, 0, 1, CCWrap::Repeat, CCWrap::Clamp, 64},  // far out, where a float step of one stalls
        {1e20f, 1e20f, 0, 1, CCWrap::Mirror, CCWrap::Clamp, 1},  // a copy number no integer holds
        {std::nanf(""), 2, 0, 1, CCWrap::Mirror, CCWrap::Repeat, 1},  // not a number: clamped to 0
    };
    for (const Case& c : cases) {
        Tiled t = tile(c.u0, c.u1, c.v0, c.v1, c.s, c.t);
        // Pieces share no vertices: each has four of its own and six indices for two triangles, so
        // 8 pieces need 32 and 48.
        EXPECT_EQ(c.pieces * 4, t.vertices.size()) << c.u0 << ".." << c.u1;
        EXPECT_EQ(c.pieces * 6, t.indices.size());
        for (const CCRenderVertex& p : t.vertices) {
            // Both ends are allowed because a whole copy ends exactly on 1. A NaN coordinate would
            // fail these comparisons too.
            EXPECT_GE(p.u, 0);
            EXPECT_LE(p.u, 1);
            EXPECT_GE(p.v, 0);
            EXPECT_LE(p.v, 1);
        }
    }
}

TEST(QuadTiler, RepeatCutsAtWholeTexturesAndMirrorTurnsEveryOther) {
    Tiled r = tile(0, 4, 0, 1, CCWrap::Repeat, CCWrap::Clamp);
    ASSERT_EQ(16u, r.vertices.size());
    for (int piece = 0; piece < 4; ++piece) {
        const CCRenderVertex* q = &r.vertices[piece * 4];  // bl, br, tl, tr
        // The 40 wide quad is cut every 10 units. Piece 2 spans x 20 to 30, and its u starts again
        // at 0 instead of running from 2 to 3.
        EXPECT_FLOAT_EQ(10.0f * piece, q[0].x);
        EXPECT_FLOAT_EQ(10.0f * (piece + 1), q[1].x);
        EXPECT_FLOAT_EQ(0, q[0].u);
        EXPECT_FLOAT_EQ(1, q[1].u);
    }
    Tiled m = tile(0, 2, 0, 1, CCWrap::Mirror, CCWrap::Clamp);
    ASSERT_EQ(8u, m.vertices.size());
    EXPECT_FLOAT_EQ(0, m.vertices[0].u);
    EXPECT_FLOAT_EQ(1, m.vertices[1].u);
    EXPECT_FLOAT_EQ(1, m.vertices[4].u);  // the second copy runs back
    EXPECT_FLOAT_EQ(0, m.vertices[5].u);
}

TEST(BlendRule, GlFunctionsToTheRendererBlends) {
    struct Case {
        GLenum src, dst;
        CCBlendKind kind;
    } cases[] = {
        {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, CCBlendKind::Over},
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, CCBlendKind::Over},
        {GL_SRC_ALPHA, GL_ONE, CCBlendKind::Add},
        {GL_ONE, GL_ONE, CCBlendKind::Add},
        {GL_DST_COLOR, GL_ZERO, CCBlendKind::Multiply},
        {GL_ZERO, GL_SRC_COLOR, CCBlendKind::Multiply},
        {GL_ONE, GL_ZERO, CCBlendKind::Opaque},
    };
    for (const Case& c : cases) EXPECT_EQ(c.kind, CCBlendKindFor(ccBlendFunc{c.src, c.dst})) << c.src << "/" << c.dst;
}

TEST(BlendRule, GreyProgramIsKnownByItsLumaWeights) {
    EXPECT_TRUE(CCIsGreyFragmentShader("float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));"));
    EXPECT_TRUE(CCIsGreyFragmentShader("g = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;"));
    EXPECT_FALSE(CCIsGreyFragmentShader("gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);"));
    // Pure red gives 0.299 * 255 = 76.245, cut to 76. The three weights add up to 1, so white
    // stays 255.
    EXPECT_EQ(76, CCGreyOf(255, 0, 0));
    EXPECT_EQ(255, CCGreyOf(255, 255, 255));
}
