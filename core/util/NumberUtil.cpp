/*
 * Tolerant float comparison, and random draws that share the C library's one rand() sequence.
 */
#include "core/util/NumberUtil.h"

#include <cmath>
#include <cstdlib>

int FloatEqual(float a, float b) { return std::fabs(a - b) <= 0.01f ? 1 : 0; }

// RandomInt(3, 6) gives 3, 4 or 5.
int RandomInt(int a, int b) { return a + rand() % (b - a); }

float RandomFloat(float a, float b) {
    double r = static_cast<double>(rand()) / 2147483648.0;
    return a + (b - a) * static_cast<float>(r);
}
