#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One condition of a mission.
struct MissionCondition {
    int32_t mid = 0;
    int32_t type = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
};

// The aim a mission counts towards.
struct MissionAim {
    int32_t mid = 0;
    int32_t type = 0;
    int32_t cnt = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t param3 = 0;
};

// One prize of a mission.
struct MissionPrize {
    int32_t mid = 0;
    int32_t type = 0;
    int32_t cnt = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t percent = 0;
    int32_t share = 0;
};

// One mission definition of "mission.xml".
struct MissionInfo {
    int32_t id = 0;
    int32_t type = 0;
    std::string name;
    std::string desc;
    std::string compdesc;  // text shown once the mission is completed
    int32_t repet = 0;     // repeat rule, as the file gives it
    std::vector<MissionCondition> conditions;
    MissionAim aim;
    std::vector<MissionPrize> prizes;
};
