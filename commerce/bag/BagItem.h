#pragma once
#include <cstdint>
#include <string>

// One cell of the bag: the item, how many the player holds and its name from the item table.
struct BagItem {
    int32_t itemId = 0;
    int32_t count = 0;
    std::string name;  // UTF-8
};
