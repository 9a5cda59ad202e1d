#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

// A ring of items in one horizontal row that the finger drags sideways: an item pushed out at one
// end comes back in at the other. The item nearest the middle is the selected one, drawn 1.5
// times larger with its sprites opaque, the others dimmed. On release the row glides so that the
// selected item sits exactly in the middle, and the owner reads m_uSettledIndex (the head chooser
// sends it as the chosen head). Only the touch area is drawn. Main thread only.
class CCDraggingLayer : public cocos2d::CCLayer {
public:
    // The items (nodes) are laid out around the selected one, `spacing` points apart, in the row
    // whose box (in the layer's space) is origin and size. Null when the list is empty.
    static CCDraggingLayer* create(uint16_t selectedIndex, const cocos2d::CCPoint& origin,
                                   const cocos2d::CCSize& size, int spacing, cocos2d::CCArray* items);
    CCDraggingLayer();
    ~CCDraggingLayer() override;

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void visit() override;

    uint16_t GetSelectedIndex() const { return m_uSelectedIndex; }
    cocos2d::CCArray* GetItems() const { return m_pItems; }
    bool IsDragging() const { return m_bDragging; }

    // The selected index at the end of the last drag.
    uint16_t m_uSettledIndex;

private:
    bool initWithItems(uint16_t selectedIndex, const cocos2d::CCPoint& origin, const cocos2d::CCSize& size,
                       int spacing, cocos2d::CCArray* items);
    cocos2d::CCNode* item(unsigned int i) const;
    unsigned int count() const;
    bool inArea(const cocos2d::CCPoint& point) const;
    void style(unsigned int i);
    // Brings items beyond a bound back in at the other end, next to their ring neighbour.
    void wrap(unsigned int i);
    // The item nearest the middle, within the spacing; the old selection when none is.
    void chooseSelected();
    void settle();

    cocos2d::CCPoint m_current;
    cocos2d::CCPoint m_previous;
    uint16_t m_uSelectedIndex;
    cocos2d::CCPoint m_origin;
    cocos2d::CCSize m_size;
    cocos2d::CCPoint m_centre;
    int m_nSpacing;
    cocos2d::CCArray* m_pItems;
    bool m_bDragging;
    float m_fLeftBound;
    float m_fRightBound;
};
