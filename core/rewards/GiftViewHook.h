#pragma once
#include <functional>
#include <vector>

#include "core/records/RewardEntry.h"

namespace cocos2d {
class CCNode;
}

// The gift popup belongs to the commerce screens, which neither the hall's nor the table's message
// handling may include: the program registers its factory here at start-up. Until then no popup
// opens. Main thread only.
using GiftViewFactory = std::function<cocos2d::CCNode*(const std::vector<RewardEntry>& rewards)>;

// An empty factory clears the hook.
void SetGiftViewFactory(GiftViewFactory factory);

// Opens the gift popup of the rewards on the parent (the current root layer): nothing for an empty
// list, a null parent or while no factory is set. The popup, or null.
cocos2d::CCNode* OpenGiftView(cocos2d::CCNode* parent, const std::vector<RewardEntry>& rewards);
