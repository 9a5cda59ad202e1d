#pragma once
#include <map>

#include "engine/cocos2d.h"

class CCTabImageButton;

// Keeps one of its tabs selected. Tabs are numbered from 1 in the order they were added; the group
// holds them (retained) but does not place them, nor their marks.
class CCTabGroup : public cocos2d::CCNode {
public:
    static CCTabGroup* create();
    CCTabGroup();
    ~CCTabGroup() override;
    bool init() override;

    // Hides the mark and gives the tab the next id.
    void AddTab(CCTabImageButton* tab, cocos2d::CCNode* mark);
    // Shows the tab of that id selected without activating it. Ids outside 1 to the count, and the
    // tab already selected, change nothing.
    void SelectTab(int id);
    // Every tab inactive, then this one selected; it becomes the current id.
    void ShowSelected(CCTabImageButton* tab);

    int GetCount() const { return m_nCount; }
    int GetCurrentId() const { return m_nCurrentId; }
    CCTabImageButton* GetTab(int id) const;

private:
    std::map<int, CCTabImageButton*> m_tabs;
    int m_nCount;
    int m_nCurrentId;  // 0 until a tab is selected
};
