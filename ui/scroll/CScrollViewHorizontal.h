#pragma once
#include "ui/scroll/CScrollViewVertical.h"

// The list whose scroll range runs sideways (range 100 to -100 until set). The paged list builds
// on it.
class CScrollViewHorizontal : public CScrollViewVertical {
public:
    static CScrollViewHorizontal* create();
    bool init() override;
    // The greatest and least horizontal offset.
    void SetScrollRange(float maximum, float minimum) override;
};
