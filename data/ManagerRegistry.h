#pragma once
#include "data/IManagerInterface.h"

// The data tables reached through GetManager; the value is what callers pass.
enum ManagerType {
    MANAGER_SERVER = 0,
    MANAGER_ITEM = 1,
    MANAGER_MISSION = 2,
    MANAGER_LEVEL = 3,
    MANAGER_QUICK_CHAT = 4,
    MANAGER_VIP = 5,
    MANAGER_SYNTHESIS = 6,
    MANAGER_CONFIG = 7,
    MANAGER_TYPE_COUNT = 8
};

// The manager of a type, created (and its file read) on the first call and the same object for the
// rest of the run; null for a type out of range or without a manager. Convert the result to the
// interface of the type asked for. Main thread only.
IManagerInterface* GetManager(int type);
