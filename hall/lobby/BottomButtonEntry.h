#pragma once
#include <cstdint>
#include <string>

// One button of the hall's bottom bar: the id the bar reports when it is clicked, its picture, and
// whether it blinks the hot badge.
struct BottomButtonEntry {
    int32_t id = 0;
    std::string image;
    bool hot = false;
};
