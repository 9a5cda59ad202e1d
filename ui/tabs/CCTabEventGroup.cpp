/*
 * Numbers and holds tabs but leaves selecting them to the owner: SelectTab only triggers a tab's
 * target, and the handler behind it has to update the looks and m_pCurrentTab.
 */
#include "ui/tabs/CCTabEventGroup.h"

#include "ui/tabs/CCTabEventImageButton.h"

USING_NS_CC;

CCTabEventGroup::CCTabEventGroup() : m_pCurrentTab(nullptr), m_nCount(0) {}

CCTabEventGroup::~CCTabEventGroup() {
    for (auto& entry : m_tabs) {
        entry.second->m_pGroup = nullptr;
        entry.second->release();
    }
}

bool CCTabEventGroup::init() {
    if (!CCNode::init()) return false;
    // init belongs before the first AddTab: restarting the count later would let new tabs
    // overwrite entries that are still retained.
    m_nCount = 0;
    return true;
}

void CCTabEventGroup::AddTab(CCTabEventImageButton* tab) {
    if (!tab) return;
    tab->retain();
    tab->m_pGroup = this;
    ++m_nCount;
    m_tabs[m_nCount] = tab;
}

CCTabEventImageButton* CCTabEventGroup::GetTab(int id) const {
    auto it = m_tabs.find(id);
    return it == m_tabs.end() ? nullptr : it->second;
}

void CCTabEventGroup::ResetAll() {
    for (auto& entry : m_tabs) entry.second->ShowUnselected();
}

void CCTabEventGroup::SelectTab(int id) {
    // The lookup refuses ids of 0 or less as well as those above the count.
    CCTabEventImageButton* tab = GetTab(id);
    if (!tab || tab->IsTabSelected()) return;
    tab->unselected();
    tab->activate();
}
