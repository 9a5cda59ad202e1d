#pragma once
#include <cstdint>
#include <functional>

#include "engine/cocos2d.h"

// The screens of other folders that the table's top bar opens. The program's entry point registers
// them; an opener that is not registered does nothing (and its button with it).
namespace topbar {

// A new autoreleased settings dialog, or null; the bar adds it to its parent.
using SettingsFactory = std::function<cocos2d::CCNode*()>;
// Adds the buy dialog for one item, priced in that currency, to the parent.
using ItemBuyOpener = std::function<void(cocos2d::CCNode* parent, int32_t itemId, int currency)>;
// A new autoreleased mission card for that mission at that touch priority, or null.
using MissionViewFactory = std::function<cocos2d::CCNode*(int32_t missionId, int touchPriority)>;

void SetSettingsFactory(SettingsFactory factory);
void SetItemBuyOpener(ItemBuyOpener opener);
void SetMissionViewFactory(MissionViewFactory factory);

cocos2d::CCNode* MakeSettingsDialog();
void OpenItemBuyFrame(cocos2d::CCNode* parent, int32_t itemId, int currency);
cocos2d::CCNode* MakeMissionView(int32_t missionId, int touchPriority);

} // namespace topbar
