#pragma once
#include <cstdint>
#include <string>

// One row of the title dialog's list.
struct TitleRowData {
    std::string title;     // UTF-8
    std::string goldText;  // "%d" of the gold the title needs
    int32_t index = 0;     // the title's index in the title table
};
