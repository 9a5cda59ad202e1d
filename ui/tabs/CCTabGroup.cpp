/*
 * Keeps its tabs exclusive: a selection by tap or by id goes through ShowSelected, which repaints
 * the tabs and records the current id. AddTab ties a tab to the group through joinGroup, and the
 * destructor unties it.
 */
#include "ui/tabs/CCTabGroup.h"

#include "ui/tabs/CCTabImageButton.h"

USING_NS_CC;

CCTabGroup* CCTabGroup::create() {
    CCTabGroup* group = new CCTabGroup();
    if (group->init()) {
        group->autorelease();
        return group;
    }
    delete group;
    return nullptr;
}

CCTabGroup::CCTabGroup() : m_nCount(0), m_nCurrentId(0) {}

CCTabGroup::~CCTabGroup() {
    for (auto& entry : m_tabs) {
        entry.second->leaveGroup();  // a tab that outlives its group no longer points at it
        entry.second->release();
    }
}

bool CCTabGroup::init() {
    if (!CCNode::init()) return false;
    // Restarting the count after tabs were added would reuse their ids and replace retained
    // entries, so init comes first.
    m_nCount = 0;
    return true;
}

void CCTabGroup::AddTab(CCTabImageButton* tab, CCNode* mark) {
    if (!tab) return;
    tab->retain();
    ++m_nCount;
    tab->joinGroup(this, mark, m_nCount);
    m_tabs[m_nCount] = tab;
}

CCTabImageButton* CCTabGroup::GetTab(int id) const {
    auto it = m_tabs.find(id);
    return it == m_tabs.end() ? nullptr : it->second;
}

void CCTabGroup::SelectTab(int id) {
    CCTabImageButton* tab = GetTab(id);
    if (!tab || tab->IsTabSelected()) return;
    ShowSelected(tab);
}

void CCTabGroup::ShowSelected(CCTabImageButton* tab) {
    // The chosen tab is switched off with the rest, so showActive must come last. The tab must not
    // be null.
    for (auto& entry : m_tabs) entry.second->showInactive();
    tab->showActive();
    m_nCurrentId = tab->GetTabId();
}
