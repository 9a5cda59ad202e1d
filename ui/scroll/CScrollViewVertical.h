#pragma once
#include <utility>

#include "engine/cocos2d.h"

// A clipped vertical list: a window (the clip area, its top centre at the view's origin) onto a
// larger container that the finger drags up and down. On release the container is thrown on by
// the square of the last step, held within the scroll range, snapped to a multiple of the item
// size and glides there, slowing down. Children are drawn through the GL view's scissor rectangle
// (clipped views don't nest). Built by its screen: create, SetViewSize, place it, SetContainer
// with the rows laid out, SaveContainerOrigin, SetScrollRange, SetItemSize, maybe SetScrollBar.
// Main thread only.
class CScrollViewVertical : public cocos2d::CCLayerColor {
public:
    static CScrollViewVertical* create();
    CScrollViewVertical();

    // Transparent and screen-sized; touches on; range 100 to -100; item size 1; no container.
    bool init() override;
    // The visible window; only the first call acts.
    virtual void SetViewSize(const cocos2d::CCSize& size);
    void SetContainer(cocos2d::CCNode* container);
    // The container's present position is offset 0.
    void SaveContainerOrigin();
    // The greatest and least vertical offset.
    virtual void SetScrollRange(float maximum, float minimum);
    // The snap step; 0 or less turns snapping off.
    void SetItemSize(float size) { m_fItemSize = size; }
    // Hung at the window's right edge, invisible until a drag begins.
    void SetScrollBar(cocos2d::CCSprite* bar);

    // Moves the list as a drag would (held within the range); false when the view is hidden.
    bool ScrollBy(float dy);
    // Lets go after ScrollBy, as the finger's release would.
    void FinishScroll() { settle(); }

    void registerWithTouchDispatcher() override;
    void visit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    cocos2d::CCNode* GetContainer() const { return m_pContainer; }
    cocos2d::CCLayerColor* GetClipArea() const { return m_pClipArea; }
    cocos2d::CCSprite* GetScrollBar() const { return m_pScrollBar; }
    const cocos2d::CCPoint& GetOffset() const { return m_offset; }
    const cocos2d::CCPoint& GetContainerOrigin() const { return m_containerOrigin; }
    float GetItemSize() const { return m_fItemSize; }
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    float GetLastDelta() const { return m_fLastDelta; }
    // The scroll range (SetScrollRange) as greatest, least.
    std::pair<float, float> GetScrollRange() const { return {m_maxOffset.y, m_minOffset.y}; }

    int m_nTouchPriority;

protected:
    // The point, in the view's space, lies in the visible window.
    virtual bool isInsideWindow(const cocos2d::CCPoint& point);
    // The release: throw, clamp, snap and glide.
    virtual void settle();
    // Holds the offset within the range along one axis.
    static float clampOffset(float offset, float maximum, float minimum);
    void placeContainer();

    cocos2d::CCLayerColor* m_pClipArea;
    cocos2d::CCNode* m_pContainer;
    cocos2d::CCPoint m_containerOrigin;
    cocos2d::CCPoint m_offset;
    cocos2d::CCPoint m_maxOffset;
    cocos2d::CCPoint m_minOffset;
    cocos2d::CCPoint m_lastTouch;
    float m_fItemSize;
    int m_nCurrentIndex;
    float m_fLastDelta;
    cocos2d::CCSprite* m_pScrollBar;
    float m_fBarTop;
    float m_fBarTravel;
};
