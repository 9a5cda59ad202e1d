/*
 * Keeps one replaceable callback per screen, so the top bar can open dialogs without including
 * their classes. Each slot is a function-local static, built on first use, so registering works
 * even during another file's static initialisation.
 */
#include "table/top/TopBarServices.h"

#include <utility>

namespace topbar {
namespace {
SettingsFactory& settings() {
    static SettingsFactory f;
    return f;
}
ItemBuyOpener& buyer() {
    static ItemBuyOpener f;
    return f;
}
MissionViewFactory& missions() {
    static MissionViewFactory f;
    return f;
}
} // namespace

void SetSettingsFactory(SettingsFactory factory) { settings() = std::move(factory); }
void SetItemBuyOpener(ItemBuyOpener opener) { buyer() = std::move(opener); }
void SetMissionViewFactory(MissionViewFactory factory) { missions() = std::move(factory); }

// The first call fetches the stored function and the second runs it; calling an empty
// std::function would throw, hence the test.
cocos2d::CCNode* MakeSettingsDialog() { return settings() ? settings()() : nullptr; }

void OpenItemBuyFrame(cocos2d::CCNode* parent, int32_t itemId, int currency) {
    if (buyer() && parent) buyer()(parent, itemId, currency);
}

cocos2d::CCNode* MakeMissionView(int32_t missionId, int touchPriority) {
    return missions() ? missions()(missionId, touchPriority) : nullptr;
}

} // namespace topbar
