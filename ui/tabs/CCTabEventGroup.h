#pragma once
#include <map>

#include "engine/cocos2d.h"

class CCTabEventImageButton;

// The tabs of a page that does its own selecting. The page constructs the group, calls init and
// adds the tabs (numbered from 1, held retained, not placed); its tab handler sets m_pCurrentTab.
class CCTabEventGroup : public cocos2d::CCNode {
public:
    CCTabEventGroup();
    ~CCTabEventGroup() override;
    bool init() override;

    void AddTab(CCTabEventImageButton* tab);
    // Every tab shown unselected.
    void ResetAll();
    // Taps the tab of that id by code: its normal picture and its target. Ids outside 1 to the
    // count, and a tab already selected, change nothing.
    void SelectTab(int id);

    int GetCount() const { return m_nCount; }
    CCTabEventImageButton* GetTab(int id) const;

    CCTabEventImageButton* m_pCurrentTab;  // set by the owner's handler

private:
    std::map<int, CCTabEventImageButton*> m_tabs;
    int m_nCount;
};
