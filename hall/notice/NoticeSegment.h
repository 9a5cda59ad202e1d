#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One run of a notice line: its text in one colour and weight.
struct NoticeSegment {
    uint8_t bold = 1;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    std::string text;
};

// One line of the notice: its runs, aligned by the align of the last run taken (0 left, 1 centre,
// 2 right; any other value starts at x 0).
struct NoticeLine {
    std::vector<NoticeSegment> runs;
    int align = 0;
};
