#pragma once
#include <cstdint>

#include "data/IManagerInterface.h"
#include "data/level/LevelInfo.h"

// The experience levels (GetManager(MANAGER_LEVEL)).
class ILevelManager : public IManagerInterface {
public:
    // The first level with that lv, or null.
    virtual const LevelInfo* GetLevel(int32_t lv) = 0;
    // Copies the first level with that lv into out and returns 1; 0 (out untouched) when none.
    virtual int GetLevelInfo(int32_t lv, LevelInfo& out) = 0;
    virtual ~ILevelManager() {}
};
