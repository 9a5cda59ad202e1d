/*
 * Keeps one free-gold dialog factory for the whole process in a function-local static, built on
 * first use and so ready even during another file's static initialisation.
 */
#include "app/login/HallPageSeams.h"

#include <utility>

namespace {

FreeGoldDialogFactory& FreeGoldFactory() {
    static FreeGoldDialogFactory factory;
    return factory;
}

} // namespace

void SetFreeGoldDialogFactory(FreeGoldDialogFactory factory) { FreeGoldFactory() = std::move(factory); }

cocos2d::CCNode* MakeFreeGoldDialog(const FreeGoldResult& result, cocos2d::CCObject* chargeTarget,
                                    cocos2d::SEL_CallFunc chargeAction) {
    // Calling an empty std::function would throw, hence the test.
    if (!FreeGoldFactory()) return nullptr;
    return FreeGoldFactory()(result, chargeTarget, chargeAction);
}
