#pragma once
#include <vector>

#include "ui/TouchPriority.h"
#include "engine/cocos2d.h"

class CCAdaptLabelTTF;
class CSprite9Grid;

// A drop-down chooser of integers (the member-table dialog's base bet). A framed box shows the
// chosen number with a triangle; a tap on the box opens the list of all numbers, hanging 10
// points below it; a tap on a number chooses it and closes the list; a tap anywhere outside the
// open list closes it and is used up. Each choice calls the selection callback with the box.
// Main thread only.
class CCListBox : public cocos2d::CCLayerColor {
public:
    // The box and its rows take touches here, the box registered before its rows so that a row
    // is asked first.
    static const int kTouchPriority = TouchPriority::kScreen;
    // How far below the box the list hangs, in points.
    static const int kListGap = 10;

    // The width and height are truncated to whole points. Null when values is empty or a part
    // can't be made.
    static CCListBox* create(float width, float height, const std::vector<int>& values, float fontSize);

    CCListBox();

    // The target is not retained; the handler gets the list box.
    void SetCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO handler);
    // Shows the value at index and calls the callback. An index outside the values changes
    // nothing.
    void SetSelectedIndex(int index);
    int GetSelectedIndex() const { return m_nSelectedIndex; }
    int GetSelectedValue() const { return m_values[static_cast<size_t>(m_nSelectedIndex)]; }

    bool IsOpen() const { return m_bOpen; }
    CSprite9Grid* GetList() const { return m_pList; }
    CCAdaptLabelTTF* GetValueLabel() const { return m_pValueLabel; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    bool init(float width, float height, const std::vector<int>& values, float fontSize);
    bool buildContents();
    // A label of the value like the box's own, in the design size inside a scaled screen.
    CCAdaptLabelTTF* makeValueLabel(int value) const;
    void onRowChosen(cocos2d::CCObject* item);
    void setOpen(bool open);

    CSprite9Grid* m_pList;
    CSprite9Grid* m_pBoxFrame;
    CCAdaptLabelTTF* m_pValueLabel;
    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFuncO m_pHandler;
    int m_nTouchPriority;
    int m_nSelectedIndex;
    int m_nHeight;
    int m_nWidth;
    bool m_bOpen;
    std::vector<int> m_values;
    float m_fFontSize;
};
