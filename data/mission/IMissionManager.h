#pragma once
#include <cstdint>

#include "data/IManagerInterface.h"
#include "data/mission/MissionInfo.h"

// The mission definitions (GetManager(MANAGER_MISSION)).
class IMissionManager : public IManagerInterface {
public:
    // The first mission with that id, or null.
    virtual const MissionInfo* GetMission(int32_t id) = 0;
    // Copies the first mission with that id into out and returns 1; 0 (out untouched) when none.
    virtual int GetMissionInfo(int32_t id, MissionInfo& out) = 0;
    virtual ~IMissionManager() {}
};
