#pragma once
#include <vector>

#include "engine/cocos2d.h"
#include "hall/lobby/BottomButtonEntry.h"

class CCImageButton;
class CScrollViewButton;
class CScrollViewHorizontalPer;
class CCGameBottomButtonView;

// The member function the bar reports a click to: (the bar, the clicked button's id).
typedef void (cocos2d::CCObject::*SEL_BottomButton)(CCGameBottomButtonView* bar, int id);
#define bottombutton_selector(_SELECTOR) (SEL_BottomButton)(&_SELECTOR)

// The hall's bottom bar: a strip of large buttons paged sideways in pages of one button (125
// points), as many shown at once as the window's width allows, and two arrows that jump between
// the strip's two ends. A tap on a button (a finger that moved less than 10 points) reports the
// button's id to the callback. It sends nothing and closes only with the hall.
//
// Main thread only.
class CCGameBottomButtonView : public cocos2d::CCLayer {
public:
    static constexpr float kPage = 125.0f;

    // The entries are read during the call only.
    static CCGameBottomButtonView* create(const BottomButtonEntry* entries, int count, const char* hotImage);

    void SetCallback(cocos2d::CCObject* target, SEL_BottomButton callback);

    // The arrows' handler: to the far end of the strip when at its start, else back to the start.
    void OnArrow(cocos2d::CCObject* sender);

    bool IsAtStart() const { return m_bAtStart; }
    int GetVisibleSlots() const { return m_nVisible; }
    CCImageButton* GetLeftArrow() const { return m_pLeftArrow; }
    CCImageButton* GetRightArrow() const { return m_pRightArrow; }
    CScrollViewHorizontalPer* GetScrollView() const { return m_pScrollView; }
    const std::vector<CScrollViewButton*>& GetButtons() const { return m_buttons; }
    // The offset of the strip's far end: -(count - visible) pages, 0 when all fit.
    float GetFarEnd() const;

protected:
    CCGameBottomButtonView();
    bool init(const BottomButtonEntry* entries, int count, const char* hotImage);

private:
    using cocos2d::CCLayer::init;

    void OnButtonClicked(cocos2d::CCObject* sender);
    static void Pulse(cocos2d::CCNode* arrow, float scale);
    void ScrollTo(float offset);

    bool m_bAtStart;
    int m_nVisible;
    int m_nCount;
    CCImageButton* m_pLeftArrow;
    CCImageButton* m_pRightArrow;
    CScrollViewHorizontalPer* m_pScrollView;
    std::vector<CScrollViewButton*> m_buttons;
    cocos2d::CCObject* m_pTarget;  // the hall, which owns the bar: not retained
    SEL_BottomButton m_pCallback;
};
