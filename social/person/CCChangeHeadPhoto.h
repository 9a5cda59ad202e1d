#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

class CCDraggingLayer;

// The head-photo chooser over the personal page's information panel: the 18 head pictures on a
// looping carousel that starts at the player's head, and an OK button. OK sends 5/14 with the
// centred picture's number; a touch outside the panel closes it without sending. Either way the
// opener's close callback runs first, then the chooser removes itself. Not on the back-key stack.
class CCChangeHeadPhoto : public cocos2d::CCLayer {
public:
    static const int kHeadCount = 18;
    static const int kCardTag = 100;  // card n has the tag 100 + n

    // Null without a signed-in user.
    static CCChangeHeadPhoto* create();
    ~CCChangeHeadPhoto() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // Called with the chooser when it goes.
    void SetCloseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO handler);
    void OnConfirm(cocos2d::CCObject* sender);
    bool OnTouchBegan(cocos2d::CCTouch* touch);

    cocos2d::CCNode* GetPanel() const { return m_pPanel; }
    CCDraggingLayer* GetCarousel() const { return m_pCarousel; }
    uint16_t GetStartHead() const { return m_nHeadId; }

private:
    CCChangeHeadPhoto();
    void Close();

    cocos2d::CCNode* m_pPanel;
    cocos2d::CCSize m_panelSize;
    cocos2d::CCSize m_winSize;
    uint16_t m_nHeadId;
    float m_fScaleY;
    float m_fScaleX;
    CCDraggingLayer* m_pCarousel;
    cocos2d::CCObject* m_pCloseTarget;  // the opener, its parent: not retained
    cocos2d::SEL_CallFuncO m_pCloseHandler;
};
