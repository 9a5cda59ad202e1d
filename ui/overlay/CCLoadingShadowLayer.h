#pragma once
#include "engine/cocos2d.h"
#include "ui/overlay/CShadeLayer.h"

// The busy overlay: a dimmed screen with a spinning wheel and a text, shown while an answer is
// awaited. Callers give it child tag 3344 and remove it by that tag when the answer comes. At
// priority -150 it is asked before every page, dialog and control (-128) and blocks them all.
class CCLoadingShadowLayer : public CShadeLayer {
public:
    static CCLoadingShadowLayer* create();
    CCLoadingShadowLayer();
    bool init() override;

    void SetText(const char* text);
    // Removes the overlay from its parent (with clean-up) once, after the given time.
    void RemoveAfter(float seconds);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onEnter() override;
    void onExit() override;

    cocos2d::CCLabelTTF* GetLabel() const { return m_pLabel; }

private:
    void removeNow(float dt);

    cocos2d::CCLabelTTF* m_pLabel;
};
