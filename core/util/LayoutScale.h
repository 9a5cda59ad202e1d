#pragma once

// The layout scales: design points of a 1024 x 768 screen times these. CGlobalData sets them at
// start-up; the widget kit reads them here, so that building a widget never makes the global state
// (and with it the connection's worker). Main thread only. Both are 1 until set.
class LayoutScale {
public:
    static float Height();
    static float Width();
    static void Set(float heightScale, float widthScale);
};
