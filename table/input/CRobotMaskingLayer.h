#pragma once
#include "engine/cocos2d.h"

class CCImageButton;

// The shade over my hand while the server plays for me: it swallows every touch on the hand and
// shows a button that asks the server to stop (100/53). The mask stays until the server's 100/19
// turns auto-play off and the seat hides it.
class CRobotMaskingLayer : public cocos2d::CCLayerColor {
public:
    static CRobotMaskingLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    void OnCancel(cocos2d::CCObject* sender);

    // Turns the mask's touches on or off with its button's. The button registers again after
    // the mask, so that at the same priority it is asked first.
    void SetTouchesOn(bool on);
    CCImageButton* GetCancelButton() const { return m_pCancelButton; }

private:
    CCImageButton* m_pCancelButton = nullptr;
};
