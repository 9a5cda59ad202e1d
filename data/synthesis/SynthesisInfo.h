#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What a recipe consumes.
struct SynthesisCondition {
    int32_t type = 0;
    int32_t cnt = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
};

// What a recipe may give.
struct SynthesisPrize {
    int32_t type = 0;
    bool share = false;
    uint16_t percent = 0;
    int32_t cnt = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
};

// One synthesis (crafting) recipe.
struct SynthesisInfo {
    int32_t id = 0;
    int32_t start = 0;
    int32_t end = 0;
    uint16_t sellType = 0;
    uint16_t percent = 0;
    std::string name;
    std::string desc;
    std::vector<SynthesisCondition> conditions;
    std::vector<SynthesisPrize> prizes;
};
