/*
 * Lays out four tabs over one shared web view and switches it between four addresses built up
 * front. A tab's handler only passes a type to Load, which looks up the stored address. Types do
 * not follow tab order: from left to right the tabs load 0, 2, 1 and 3. The addresses must exist
 * before the frame is built, because it opens on type 0.
 */
#include "hall/web/CCGameHelpView.h"

#include "core/util/LayoutScale.h"
#include "data/stats/CountPlayerNumberImpl.h"
#include "data/stats/StatsCodes.h"
#include "data/website/WebPageAddress.h"
#include "hall/web/HallWebFrame.h"
#include "ui/tabs/CCTabGroup.h"
#include "ui/tabs/CCTabImageButton.h"
#include "ui/web/CCWebViewLayer.h"

USING_NS_CC;

namespace {
struct HelpTab {
    const char* selected;
    const char* normal;
    SEL_MenuHandler handler;
};
} // namespace

CCGameHelpView* CCGameHelpView::create() {
    return CreateAutoreleased(new CCGameHelpView(), [](CCGameHelpView* page) { return page->init(); });
}

// Counted once for each page object, at construction, before any layout runs.
CCGameHelpView::CCGameHelpView() { CountPlayerNumberImpl::GetInstance()->ReportEvent(STATS_HELP_OPENED); }

void CCGameHelpView::BuildHelpUrl(int type) {
    if (type < 0 || type >= kTypes) return;
    // Relies on the four help pages having consecutive enum values: type 2 gives WEBPAGE_HELP_0 +
    // 2.
    m_addresses[type] = WebPageAddress(static_cast<WebPage>(WEBPAGE_HELP_0 + type));
}

const std::string& CCGameHelpView::GetAddress(int type) const {
    // The method returns a reference, so the out-of-range result needs an object that outlives the
    // call.
    static const std::string none;
    return type >= 0 && type < kTypes ? m_addresses[type] : none;
}

void CCGameHelpView::InitView() {
    const float sx = LayoutScale::Width();
    const float sy = LayoutScale::Height();
    // Right to left: problem, help, normal, gold.
    const HelpTab tabs[] = {
        {"game_help_problem_b.png", "game_help_problem_g.png", menu_selector(CCGameHelpView::OnProblemTab)},
        {"game_help_help_b.png", "game_help_help_g.png", menu_selector(CCGameHelpView::OnHelpTab)},
        {"game_help_normal_b.png", "game_help_normal_g.png", menu_selector(CCGameHelpView::OnNormalTab)},
        {"game_help_gold_b.png", "game_help_gold_g.png", menu_selector(CCGameHelpView::OnGoldTab)},
    };
    CCTabImageButton* buttons[4] = {};
    CCNode* marks[4] = {};
    int x = 0;
    for (int i = 0; i < 4; ++i) {
        CCTabImageButton* tab =
            CCTabImageButton::createWithLabels("public_asset_tab_mark_bg.png", this, tabs[i].handler, tabs[i].selected, tabs[i].normal);
        // The mark layer is made before the tab is checked, so index i names the same tab in both
        // arrays even when a button is missing.
        marks[i] = CCLayer::create();
        addChild(marks[i]);
        if (!tab) continue;
        const float w = tab->getContentSize().width;
        // The first tab sits half its width left of 1024, and later ones step a tab width further
        // left. With w = 200 and sx = 1 the places are 924, 724, 524 and 324. The casts cut to
        // whole pixels.
        x = i == 0 ? static_cast<int>((2048 - w) / 2 * sx) : static_cast<int>(x - w * sx);
        tab->setScale(sy);
        tab->setPosition(ccp(static_cast<float>(x), static_cast<float>(static_cast<int>(hallweb::kTitleY * sy))));
        addChild(tab, 2);
        buttons[i] = tab;
    }

    BuildHelpUrl(0);
    BuildHelpUrl(1);
    BuildHelpUrl(3);
    BuildHelpUrl(2);
    m_pTabs = CCTabGroup::create();
    addChild(m_pTabs);

    hallweb::FrameLayout layout;
    layout.onReturn = menu_selector(CCGameHelpView::OnReturn);
    layout.address = m_addresses[0];
    m_pWebView = hallweb::BuildFrame(this, layout);

    // Ids 1 to 4: gold, normal, help, problem.
    for (int i = 3; i >= 0; --i) {
        if (buttons[i]) m_pTabs->AddTab(buttons[i], marks[i]);
    }
    // Id 1 is gold, matching the address the frame was built with.
    m_pTabs->SelectTab(1);
}

void CCGameHelpView::Load(int type) {
    if (m_pWebView) m_pWebView->LoadURL(GetAddress(type).c_str());
}

void CCGameHelpView::OnGoldTab(CCObject* sender) {
    (void)sender;
    Load(0);
}
void CCGameHelpView::OnNormalTab(CCObject* sender) {
    (void)sender;
    Load(2);
}
void CCGameHelpView::OnHelpTab(CCObject* sender) {
    (void)sender;
    Load(1);
}
void CCGameHelpView::OnProblemTab(CCObject* sender) {
    (void)sender;
    Load(3);
}

void CCGameHelpView::OnReturn(CCObject* sender) {
    (void)sender;
    hallweb::ClosePage(this);
}
