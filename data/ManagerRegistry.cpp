#include "data/ManagerRegistry.h"

#include <new>

#include "data/level/LevelManager.h"
#include "data/mission/MissionManager.h"

namespace {

using Factory = IManagerInterface* (*)();

template <class T>
IManagerInterface* Create() {
    return new T();
}

// One line per type; a type without a manager yet stays null.
const Factory kFactories[MANAGER_TYPE_COUNT] = {
    nullptr,                  // MANAGER_SERVER
    nullptr,                  // MANAGER_ITEM
    &Create<MissionManager>,  // MANAGER_MISSION
    &Create<LevelManager>,    // MANAGER_LEVEL
    nullptr,                  // MANAGER_QUICK_CHAT
    nullptr,                  // MANAGER_VIP
    nullptr,                  // MANAGER_SYNTHESIS
    nullptr,                  // MANAGER_CONFIG
};

// Managers live until the process ends; nothing frees them.
IManagerInterface* g_managers[MANAGER_TYPE_COUNT] = {};

} // namespace

IManagerInterface* GetManager(int type) {
    if (type < 0 || type >= MANAGER_TYPE_COUNT) return nullptr;
    if (g_managers[type]) return g_managers[type];
    Factory factory = kFactories[type];
    if (!factory) return nullptr;
    try {
        g_managers[type] = factory();
    } catch (...) {
        // A failed construction leaves the slot empty; the next call tries again.
        g_managers[type] = nullptr;
    }
    return g_managers[type];
}
