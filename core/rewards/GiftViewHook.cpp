/*
 * Keeps the one factory in a function-local static, built on first use, so it can be set even
 * while other files' globals are still being constructed.
 */
#include "core/rewards/GiftViewHook.h"

#include <utility>

#include "engine/cocos2d.h"

namespace {
GiftViewFactory& Factory() {
    static GiftViewFactory factory;
    return factory;
}
} // namespace

void SetGiftViewFactory(GiftViewFactory factory) { Factory() = std::move(factory); }

cocos2d::CCNode* OpenGiftView(cocos2d::CCNode* parent, const std::vector<RewardEntry>& rewards) {
    const GiftViewFactory& factory = Factory();
    if (!parent || rewards.empty() || !factory) return nullptr;
    cocos2d::CCNode* view = factory(rewards);
    if (view) parent->addChild(view);
    return view;
}
