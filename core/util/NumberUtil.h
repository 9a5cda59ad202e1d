#pragma once

// 1 when a and b differ by at most 0.01 (the tolerance of the float settings), else 0.
int FloatEqual(float a, float b);

// a + rand() % (b - a): from a to b - 1. The caller passes b > a; seed with srand.
int RandomInt(int a, int b);

// a + (b - a) * r with r = rand() * 2^-31, so 0 <= r < 1.
float RandomFloat(float a, float b);
