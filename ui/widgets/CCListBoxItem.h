#pragma once
#include "engine/cocos2d.h"

// One row of a CCListBox's list: a transparent colour layer that darkens while pressed and, on a
// release inside it, runs its row callback with itself. It is asked for touches only while it and
// the list it sits in are shown.
class CCListBoxItem : public cocos2d::CCLayerColor {
public:
    static CCListBoxItem* create();

    CCListBoxItem();

    void SetIndex(int index) { m_nIndex = index; }
    int GetIndex() const { return m_nIndex; }
    // The target is not retained: the list box that sets it owns the item.
    void SetRowCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO handler);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    bool containsTouch(cocos2d::CCTouch* touch);

    int m_nIndex;
    cocos2d::CCObject* m_pRowTarget;
    cocos2d::SEL_CallFuncO m_pRowHandler;
};
