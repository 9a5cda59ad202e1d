#pragma once
#include <cstdint>
#include <functional>

namespace cocos2d {
class CCNode;
}

// The quick-recharge offer belongs to the commerce screens, which the table may not include: the
// layer that knows both registers a factory here. Until then the table's buttons that offer it do
// nothing. Main thread only.
using QuickChargeFactory = std::function<cocos2d::CCNode*(int32_t ingots)>;

// An empty factory clears the hook.
void SetQuickChargeFactory(QuickChargeFactory factory);
// A new, autoreleased offer for that many ingots; null while no factory is set or when it fails.
cocos2d::CCNode* CreateQuickChargeView(int32_t ingots);
