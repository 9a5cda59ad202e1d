#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/cocos2d.h"

// What the end-of-game panel needs of screens that the table may not include: the card-guessing
// game (minigames/) and the quick charge view (commerce/). The program's start-up registers them;
// a hook that is not set makes nothing, and the button that needs it does nothing.
struct EndViewHooks {
    // CMiniGameGuess::create(stake, kind): a new autoreleased game layer, or null.
    std::function<cocos2d::CCNode*(int32_t stake, int32_t kind)> createGuessGame;
    // CMiniGameGuess::OnGuessResult of a game made above, with a table 80/110 body.
    std::function<void(cocos2d::CCNode* game, const uint8_t* body, size_t length)> guessResult;
    // CMiniGameGuess::SetCloseCallback of a game made above; the action runs when it closes.
    std::function<void(cocos2d::CCNode* game, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler action)>
        setGuessCloseCallback;
    // CChargeQuickView::create(amount): a new autoreleased view, or null.
    std::function<cocos2d::CCNode*(int32_t amount)> createChargeQuickView;
};

// Replaces every hook at once; pass a default EndViewHooks to clear them.
void SetEndViewHooks(const EndViewHooks& hooks);
const EndViewHooks& GetEndViewHooks();
