#pragma once
#include <functional>

#include "core/records/FreeGoldResult.h"
#include "engine/cocos2d.h"

// Hall pages that the login layer opens but that are not part of the hall yet: each is a factory
// that the start-up registers once the page exists. Until then the page does not open and the log
// says so. Main thread only.

// The free-gold result dialog: built from the answer, its recharge button running the action
// (target null: no recharge screen to go to). Returns the dialog autoreleased, or null.
using FreeGoldDialogFactory = std::function<cocos2d::CCNode*(const FreeGoldResult& result, cocos2d::CCObject* chargeTarget,
                                                             cocos2d::SEL_CallFunc chargeAction)>;
// An empty factory clears the seam.
void SetFreeGoldDialogFactory(FreeGoldDialogFactory factory);
// The dialog from the registered factory, or null while none is registered.
cocos2d::CCNode* MakeFreeGoldDialog(const FreeGoldResult& result, cocos2d::CCObject* chargeTarget,
                                    cocos2d::SEL_CallFunc chargeAction);
