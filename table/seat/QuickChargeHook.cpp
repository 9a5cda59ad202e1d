/*
 * Keeps the registered offer factory in a function-local static, so an empty one exists before the
 * first registration, whatever the start-up order.
 */
#include "table/seat/QuickChargeHook.h"

#include <utility>

namespace {
QuickChargeFactory& Factory() {
    static QuickChargeFactory factory;
    return factory;
}
} // namespace

void SetQuickChargeFactory(QuickChargeFactory factory) { Factory() = std::move(factory); }

cocos2d::CCNode* CreateQuickChargeView(int32_t ingots) {
    const QuickChargeFactory& factory = Factory();
    return factory ? factory(ingots) : nullptr;
}
