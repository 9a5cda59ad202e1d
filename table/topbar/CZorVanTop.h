#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

// The strip across the top of the table. Still without controls: it keeps what the game layer
// hands it (the return action, the quick-chat panel) and takes the round's setters, which show
// nothing yet.
class CZorVanTop : public cocos2d::CCLayer {
public:
    static CZorVanTop* create();

    void SetReturnCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc action);
    void SetChatFrame(cocos2d::CCNode* frame, cocos2d::CCNode* tipParent);
    void ShowBottomCards(const uint8_t cards[4], uint8_t kind);
    void SetBaseScore(int32_t score);
    void SetMultiple(int32_t multiple);

    // The return button's action.
    void OnReturnClicked();

private:
    cocos2d::CCObject* m_pReturnTarget = nullptr;
    cocos2d::SEL_CallFunc m_pReturnAction = nullptr;
    cocos2d::CCNode* m_pChatFrame = nullptr;
    cocos2d::CCNode* m_pTipParent = nullptr;
};
