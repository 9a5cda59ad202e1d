#include "tools/picgen/Packer.h"

#include <algorithm>
#include <numeric>

namespace picgen {

namespace {

const int kGap = 2;  // keeps linear filtering from bleeding a neighbour into a frame

int pow2AtLeast(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Shelf packing at a fixed width; the height used, or -1 when a rectangle is wider than the atlas.
int shelves(const std::vector<Rect>& sizes, const std::vector<size_t>& order, int width, std::vector<Rect>* placed) {
    int x = 0, y = 0, shelfH = 0;
    for (size_t i : order) {
        const Rect& s = sizes[i];
        if (s.w > width) return -1;
        if (x > 0 && x + s.w > width) {
            y += shelfH + kGap;
            x = 0;
            shelfH = 0;
        }
        (*placed)[i] = Rect{x, y, s.w, s.h};
        x += s.w + kGap;
        shelfH = std::max(shelfH, s.h);
    }
    return y + shelfH;
}

} // namespace

bool pack(const std::vector<Rect>& sizes, int maxSide, std::vector<Rect>* placed, int* atlasW, int* atlasH) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sizes[a].h != sizes[b].h ? sizes[a].h > sizes[b].h : sizes[a].w > sizes[b].w;
    });
    long area = 0;
    int widest = 1;
    for (const Rect& s : sizes) {
        area += static_cast<long>(s.w + kGap) * (s.h + kGap);
        widest = std::max(widest, s.w);
    }
    placed->assign(sizes.size(), Rect{});
    // Try widths from the smallest plausible one up; take the first atlas that is not taller than
    // twice its width, else the smallest by area.
    int best = -1, bestW = 0, bestH = 0;
    std::vector<Rect> trial(sizes.size());
    for (int w = pow2AtLeast(widest); w <= maxSide; w <<= 1) {
        if (static_cast<long>(w) * maxSide < area) continue;
        int used = shelves(sizes, order, w, &trial);
        if (used < 0 || used > maxSide) continue;
        int h = pow2AtLeast(std::max(used, 1));
        if (best < 0 || static_cast<long>(w) * h < static_cast<long>(bestW) * bestH) {
            best = 1;
            bestW = w;
            bestH = h;
            *placed = trial;
        }
        if (h <= 2 * w) break;
    }
    if (best < 0) return false;
    *atlasW = bestW;
    *atlasH = bestH;
    return true;
}

} // namespace picgen
