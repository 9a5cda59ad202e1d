#include "engine/render/CCQuadTiler.h"

#include <algorithm>
#include <cmath>

NS_CC_BEGIN

namespace {

const float kEpsilon = 1e-4f;

// Not a number reads as 0: it must never reach the 2D renderer as a coordinate.
float clamp01(float f) { return !(f > 0) ? 0 : (f > 1 ? 1 : f); }

// Where along 0..1 a linearly varying coordinate (from a to b) crosses a whole number.
void addCrossings(float a, float b, std::vector<float>& cuts) {
    if (std::fabs(b - a) < kEpsilon) return;
    // Counted in double: past 2^24 a float step of one no longer moves, and the loop would not end.
    const double lo = std::min(a, b), hi = std::max(a, b);
    for (double k = std::floor(lo) + 1; k < hi - kEpsilon; k += 1) {
        if (k - lo < kEpsilon) continue;
        cuts.push_back(static_cast<float>((k - a) / (static_cast<double>(b) - a)));
    }
}

std::vector<float> cutsAlong(float u0, float u1, float v0, float v1, bool cutU, bool cutV) {
    std::vector<float> cuts{0, 1};
    if (cutU) addCrossings(u0, u1, cuts);
    if (cutV) addCrossings(v0, v1, cuts);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [](float x, float y) { return y - x < kEpsilon; }), cuts.end());
    return cuts;
}

// The point at (s, t) of the parallelogram spanned from bl by br and tl (colours blend bilinearly).
CCRenderVertex at(const CCRenderVertex& bl, const CCRenderVertex& br, const CCRenderVertex& tl,
                  const CCRenderVertex& tr, float s, float t) {
    CCRenderVertex p;
    p.x = bl.x + (br.x - bl.x) * s + (tl.x - bl.x) * t;
    p.y = bl.y + (br.y - bl.y) * s + (tl.y - bl.y) * t;
    p.u = bl.u + (br.u - bl.u) * s + (tl.u - bl.u) * t;
    p.v = bl.v + (br.v - bl.v) * s + (tl.v - bl.v) * t;
    const float w00 = (1 - s) * (1 - t), w10 = s * (1 - t), w01 = (1 - s) * t, w11 = s * t;
    auto ch = [&](uint8_t c00, uint8_t c10, uint8_t c01, uint8_t c11) {
        return static_cast<uint8_t>(std::lround(c00 * w00 + c10 * w10 + c01 * w01 + c11 * w11));
    };
    p.r = ch(bl.r, br.r, tl.r, tr.r);
    p.g = ch(bl.g, br.g, tl.g, tr.g);
    p.b = ch(bl.b, br.b, tl.b, tr.b);
    p.a = ch(bl.a, br.a, tl.a, tr.a);
    return p;
}

// A coordinate of a piece, brought into 0..1 relative to the copy the piece lies in.
float wrapInto(float f, float copy, CCWrap wrap) {
    float local = f - copy;
    if (wrap == CCWrap::Mirror && std::fmod(copy, 2.0f) != 0) local = 1 - local;  // odd copies run back
    return clamp01(local);
}

void appendQuad(const CCRenderVertex& bl, const CCRenderVertex& br, const CCRenderVertex& tl, const CCRenderVertex& tr,
                std::vector<CCRenderVertex>& vertices, std::vector<int>& indices) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(bl);
    vertices.push_back(br);
    vertices.push_back(tl);
    vertices.push_back(tr);
    const int quad[6] = {0, 1, 2, 2, 1, 3};
    for (int i : quad) indices.push_back(base + i);
}

CCRenderVertex clamped(CCRenderVertex v) {
    v.u = clamp01(v.u);
    v.v = clamp01(v.v);
    return v;
}

bool inRange(const CCRenderVertex& v) {
    return v.u >= -kEpsilon && v.u <= 1 + kEpsilon && v.v >= -kEpsilon && v.v <= 1 + kEpsilon;
}

}  // namespace

void CCQuadTiler::tile(const CCRenderVertex& bl, const CCRenderVertex& br, const CCRenderVertex& tl,
                       const CCRenderVertex& tr, CCWrap wrapS, CCWrap wrapT, std::vector<CCRenderVertex>& vertices,
                       std::vector<int>& indices) {
    const bool repeatS = wrapS != CCWrap::Clamp, repeatT = wrapT != CCWrap::Clamp;
    if ((inRange(bl) && inRange(br) && inRange(tl) && inRange(tr)) || (!repeatS && !repeatT)) {
        appendQuad(clamped(bl), clamped(br), clamped(tl), clamped(tr), vertices, indices);
        return;
    }
    // Count before cutting: a runaway coordinate must cost nothing.
    auto span = [](float a, float b) { return std::fabs(b - a) + 1.0; };
    if ((span(bl.u, br.u) + span(bl.v, br.v)) * (span(bl.u, tl.u) + span(bl.v, tl.v)) > 4.0 * kMaxPieces) {
        appendQuad(clamped(bl), clamped(br), clamped(tl), clamped(tr), vertices, indices);
        return;
    }
    // Cut along s and t wherever a repeating coordinate crosses a whole texture.
    const std::vector<float> cutsS = cutsAlong(bl.u, br.u, bl.v, br.v, repeatS, repeatT);
    const std::vector<float> cutsT = cutsAlong(bl.u, tl.u, bl.v, tl.v, repeatS, repeatT);
    const size_t pieces = (cutsS.size() - 1) * (cutsT.size() - 1);
    if (pieces > static_cast<size_t>(kMaxPieces)) {
        appendQuad(clamped(bl), clamped(br), clamped(tl), clamped(tr), vertices, indices);
        return;
    }
    for (size_t j = 0; j + 1 < cutsT.size(); ++j) {
        for (size_t i = 0; i + 1 < cutsS.size(); ++i) {
            const float s0 = cutsS[i], s1 = cutsS[i + 1], t0 = cutsT[j], t1 = cutsT[j + 1];
            const CCRenderVertex mid = at(bl, br, tl, tr, (s0 + s1) / 2, (t0 + t1) / 2);
            const float copyU = repeatS ? std::floor(mid.u) : 0, copyV = repeatT ? std::floor(mid.v) : 0;
            CCRenderVertex c[4] = {at(bl, br, tl, tr, s0, t0), at(bl, br, tl, tr, s1, t0), at(bl, br, tl, tr, s0, t1),
                                   at(bl, br, tl, tr, s1, t1)};
            for (CCRenderVertex& v : c) {
                v.u = repeatS ? wrapInto(v.u, copyU, wrapS) : clamp01(v.u);
                v.v = repeatT ? wrapInto(v.v, copyV, wrapT) : clamp01(v.v);
            }
            appendQuad(c[0], c[1], c[2], c[3], vertices, indices);
        }
    }
}

NS_CC_END
