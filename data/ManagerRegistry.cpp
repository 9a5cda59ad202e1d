#include "data/ManagerRegistry.h"

#include <new>

#include "data/config/CConfigManager.h"
#include "data/item/ItemManager.h"
#include "data/level/LevelManager.h"
#include "data/mission/MissionManager.h"
#include "data/quickchat/QuickChatManager.h"
#include "data/server/ServerManager.h"
#include "data/synthesis/CSynthesisManager.h"
#include "data/vip/VipManager.h"

namespace {

using Factory = IManagerInterface* (*)();

template <class T>
IManagerInterface* Create() {
    return new T();
}

// One line per type; a type without a manager stays null.
const Factory kFactories[MANAGER_TYPE_COUNT] = {
    &Create<ServerManager>,      // MANAGER_SERVER
    &Create<ItemManager>,        // MANAGER_ITEM
    &Create<MissionManager>,     // MANAGER_MISSION
    &Create<LevelManager>,       // MANAGER_LEVEL
    &Create<QuickChatManager>,   // MANAGER_QUICK_CHAT
    &Create<VipManager>,         // MANAGER_VIP
    &Create<CSynthesisManager>,  // MANAGER_SYNTHESIS
    &Create<CConfigManager>,     // MANAGER_CONFIG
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
