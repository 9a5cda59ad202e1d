#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What using an item does; the codes belong to the screens that apply them.
struct ItemEffect {
    uint16_t type = 0;
    int32_t target = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t param3 = 0;
};

// A condition an item's use must meet.
struct ItemCondition {
    uint16_t type = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t param3 = 0;
};

// One entry of the item catalogue.
struct ItemInfo {
    int32_t sno = 0;
    int32_t type = 0;
    int32_t sellType = 0;
    std::string name;
    std::string icon;
    std::string itemAni;
    bool autoUse = false;
    int32_t stack = 0;
    int32_t sjPrice = 0;
    int32_t stonePrice = 0;
    int32_t goldPrice = 0;
    int32_t charmPrice = 0;
    int32_t target = 0;
    std::string desc;
    std::string source;
    std::vector<ItemEffect> effects;
    std::vector<ItemCondition> conditions;
};
