#pragma once
#include "ui/buttons/CButton.h"

// The node button for rows of a scroll list. It does not swallow touches, so the list under it
// gets the same touch and scrolls, and it clicks only when the finger moved less than 10 points
// both ways. A row scrolled out of the list's visible area can't be pressed.
class CScrollViewButton : public CButton {
public:
    // Takes ready nodes; colour and opacity are not passed on to them.
    static CScrollViewButton* create(cocos2d::CCNode* normal, cocos2d::CCNode* pressed = nullptr,
                                     cocos2d::CCNode* disabled = nullptr);

    CScrollViewButton();

    void onEnter() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // The node whose content rectangle is the visible part of the list; every list sets it. While
    // it is null a touch that begins on the button is claimed but shows nothing and fires nothing.
    cocos2d::CCNode* m_pVisibleArea;

private:
    // The touch location passed through the button's node-to-world transform of the moment.
    cocos2d::CCPoint trackedPoint(cocos2d::CCTouch* touch);

    cocos2d::CCPoint m_startPoint;
};
