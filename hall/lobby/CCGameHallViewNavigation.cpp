// The hall's navigation: the pages it opens, their guards and 2/13 codes, and their closing.
#include "hall/lobby/CCGameHallView.h"

#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "data/stats/CountPlayerNumberImpl.h"
#include "data/stats/StatsCodes.h"
#include "hall/lobby/HallPageMessages.h"
#include "include/Agent/IAgent.h"
#include "ui/buttons/CButton.h"
#include "ui/buttons/CTipButton.h"
#include "ui/dialogs/CCQuit_view.h"
#include "ui/layers/CCMainLayer.h"
#include "data/DataFile.h"

USING_NS_CC;

namespace {

// Goes to the agent's OnTopButton, the same entry that OnAgentTopButton feeds with button tags.
const int kForumParam = 102;
const char kNoticeFile[] = "notice.xml";

// Compares cocos2d's object number. A null node matches no id, but a remembered one has to be
// alive still, since the number is read from the node itself.
bool SameId(CCNode* node, int id) { return node && static_cast<int>(node->m_uID) == id; }

void Report(int32_t event) { CountPlayerNumberImpl::GetInstance()->ReportEvent(event); }

} // namespace

void CCGameHallView::SendPageOpened(int32_t code) {
    PacketBuffer body;
    body.AppendI32(code);
    CGlobalData::GetInstance()->SendMsg(hallpage::kMainHall, hallpage::kSubPageOpened, body.GetData(),
                                        body.GetLength());
}

// Changes only whether the children of the three groups take touches, not whether they're visible.
// Groups that aren't built yet are skipped.
void CCGameHallView::SetHallEnabled(bool enabled) {
    CCMainLayer* groups[] = {m_pMainGroup, m_pSpeakerGroup, m_pMissionGroup};
    for (CCMainLayer* group : groups) {
        if (group) group->m_bChildTouchEnabled = enabled;
    }
}

// The page is made first, so a failure leaves the hall enabled and tells the caller by null. It
// becomes a child of the hall itself, outside the three groups that are switched off. Callers that
// need to find the page later must keep the returned pointer.
CCNode* CCGameHallView::OpenPage(HallPage page, const HallPageRequest& request, int z) {
    CCNode* node = MakeHallPage(page, *this, request);
    if (!node) return nullptr;
    addChild(node, z);
    SetHallEnabled(false);
    return node;
}

// The page code is sent only when the page really opened.
void CCGameHallView::ShowActivities() {
    if (OpenPage(HallPage::kActivities, {}, 0)) SendPageOpened(kPageActivities);
}

void CCGameHallView::ShowRecharge() {
    if (!CheckConnection()) return;
    IAgent* agent = Agent();
    // Without an agent, or with one that doesn't support goods, the hall makes no page of its own.
    // The opening is still counted and sent, even if there's no agent to show its charge screen.
    if (!agent || !agent->IsGoodsSupported()) {
        Report(STATS_RECHARGE_OPENED);
        if (agent) agent->ShowChannelCharge();
        SendPageOpened(kPageRecharge);
        return;
    }
    if (m_pChargePage) return;  // one recharge page at a time
    m_pChargePage = OpenPage(HallPage::kRecharge, {}, kRechargeZ);
    // A failed page leaves the field null, so the next call tries again, and nothing is reported
    // for it.
    if (!m_pChargePage) return;
    Report(STATS_RECHARGE_OPENED);
    SendPageOpened(kPageRecharge);
}

void CCGameHallView::ShowShop() {
    if (!CheckConnection()) return;
    CCNode* page = OpenPage(HallPage::kShop, {}, 0);
    if (!page) return;
    Report(STATS_SHOP_OPENED);
    // Remembered so that OnChildClosed can recognise the page and CloseSubViews can remove it.
    m_pShopPage = page;
}

void CCGameHallView::ShowSynthesis() {
    if (!CheckConnection()) return;
    CCNode* page = OpenPage(HallPage::kSynthesis, {}, 0);
    if (!page) return;
    Report(STATS_SHOP_OPENED);
    m_pSynthesisPage = page;
}

void CCGameHallView::ShowRank() {
    // This page isn't remembered, so CloseSubViews leaves it alone.
    if (!OpenPage(HallPage::kRank, {}, 0)) return;
    Report(STATS_RANKING_OPENED);
    SendPageOpened(kPageRank);
}

void CCGameHallView::ShowRoulette() {
    if (!CheckConnection()) return;
    // The roulette is made once and kept until OnRouletteClosed. A call while it stands adds no
    // second one but still switches the hall off, which is why this doesn't go through OpenPage.
    if (!m_pRoulette) {
        HallPageRequest request;
        request.mode = 100;
        m_pRoulette = MakeHallPage(HallPage::kRoulette, *this, request);
        if (!m_pRoulette) return;
        addChild(m_pRoulette, kRouletteZ);
    }
    SetHallEnabled(false);
}

void CCGameHallView::ShowHelp() {
    if (OpenPage(HallPage::kHelp, {}, 0)) SendPageOpened(kPageHelp);
}

void CCGameHallView::OpenPersonalPage(int mode) {
    // One personal page at a time, whether it was asked for by ShowPersonalInfo (mode 1) or by the
    // head picture (mode 0).
    if (!CheckConnection() || m_pPersonalPage) return;
    HallPageRequest request;
    request.mode = mode;
    // The factory may tell the hall the page's bag view (SetPersonalBagView) while it builds.
    m_pPersonalPage = OpenPage(HallPage::kPersonalInfo, request, 0);
}

void CCGameHallView::ShowPersonalInfo() { OpenPersonalPage(1); }

void CCGameHallView::OnHeadClicked() { OpenPersonalPage(0); }

void CCGameHallView::ShowSettings() { OpenPage(HallPage::kSettings, {}, 0); }

void CCGameHallView::ShowNotice() {
    // Nothing opens before the notice button exists or while a notice is already showing.
    if (!m_pNoticeButton || m_pNoticeView) return;
    HallPageRequest request;
    request.path = DataFilePath(kNoticeFile);  // the downloaded copy, else the bundle's
    m_pNoticeView = OpenPage(HallPage::kNotice, request, 0);
}

// A quit dialog supplied by the agent takes precedence. The hall's own is remembered, so repeated
// calls don't stack dialogs; unlike the pages, it's added without switching the hall's groups off.
void CCGameHallView::ShowQuitDialog() {
    IAgent* agent = Agent();
    if (agent && agent->IsUseSysQuit()) {
        agent->ShowSysQuit();
        return;
    }
    if (m_pQuitView) return;
    CCQuit_view* quit = CCQuit_view::create(agent);
    if (!quit) return;
    addChild(quit);
    m_pQuitView = quit;
}

void CCGameHallView::ShowDailySign() {
    // Added directly instead of through OpenPage, so the hall's groups stay enabled behind it.
    if (CCNode* page = MakeHallPage(HallPage::kDailySign, *this)) addChild(page);
}

void CCGameHallView::OnHotButton() {
    if (!CheckConnection()) return;
    CGlobalData::GetInstance()->SendCmd(hallpage::kMainHall, hallpage::kSubHotButton);
}

void CCGameHallView::OnForumButton() {
    if (IAgent* agent = Agent()) agent->OnTopButton(kForumParam);
}

void CCGameHallView::OnAgentTopButton(CCObject* sender) {
    // The button's tag is the number the agent gets; a sender of another class is ignored.
    CTipButton* button = dynamic_cast<CTipButton*>(sender);
    IAgent* agent = Agent();
    if (!button || !agent) return;
    agent->OnTopButton(button->getTag());
}

// The button disappears after one use, even when there's no agent. The field is cleared before the
// removal, so it can't be left pointing to a destroyed button.
void CCGameHallView::OnMemberButton() {
    if (IAgent* agent = Agent()) agent->BuyVip();
    if (!m_pMemberButton) return;
    CButton* button = m_pMemberButton;
    m_pMemberButton = nullptr;
    button->removeFromParentAndCleanup(true);
}

// Forgets the closed page by its id and gives the hall back. An id that matches no field, such as
// that of the rank page, which isn't remembered, still shows and enables the hall.
void CCGameHallView::OnChildClosed(int childId) {
    if (SameId(m_pPersonalPage, childId)) {
        m_pPersonalPage = nullptr;
        // The bag view belongs to the personal page, so both pointers must be dropped together.
        m_pPersonalBag = nullptr;
    }
    CCNode** pages[] = {&m_pShopPage, &m_pSynthesisPage, &m_pQuitView, &m_pChargePage, &m_pNoticeView};
    for (CCNode** page : pages) {
        if (SameId(*page, childId)) *page = nullptr;
    }
    m_pMainGroup->setVisible(true);
    SetHallEnabled(true);
}

void CCGameHallView::OnChargeViewClosed() {
    m_pChargePage = nullptr;
    m_pMainGroup->setVisible(true);
    SetHallEnabled(true);
}

// Unlike the other closers, this leaves the main group's visibility as it is.
void CCGameHallView::OnRouletteClosed() {
    m_pRoulette = nullptr;
    SetHallEnabled(true);
}

// Takes the field by reference and clears it before the removal, so code that runs while the node
// is being taken out already finds the page gone.
void CCGameHallView::RemoveRemembered(CCNode*& page) {
    if (!page) return;
    CCNode* node = page;
    page = nullptr;
    node->removeFromParentAndCleanup(true);
}

void CCGameHallView::CloseSubViews() {
    // Runs even when no page is open: the room cards replace the member tables first.
    if (CGlobalData::GetInstance()->IsMemberTableRoom()) ShowRoomList();
    // Has to be read before the loop, which sets all these fields to null.
    const bool anyOpen =
        m_pPersonalPage || m_pShopPage || m_pSynthesisPage || m_pQuitView || m_pChargePage || m_pNoticeView;
    m_pPersonalBag = nullptr;
    CCNode** pages[] = {&m_pPersonalPage, &m_pShopPage, &m_pSynthesisPage, &m_pQuitView, &m_pChargePage,
                        &m_pNoticeView};
    for (CCNode** page : pages) RemoveRemembered(*page);
    // With none of these pages open, the hall's state isn't touched. An open roulette, which isn't
    // in the list, therefore keeps the hall switched off.
    if (!anyOpen) return;
    m_pMainGroup->setVisible(true);
    SetHallEnabled(true);
}

// Button handlers: the kit's buttons pass themselves.
void CCGameHallView::OnNoticeClicked(CCObject* sender) {
    (void)sender;
    ShowNotice();
}
void CCGameHallView::OnHelpClicked(CCObject* sender) {
    (void)sender;
    ShowHelp();
}
void CCGameHallView::OnSettingsClicked(CCObject* sender) {
    (void)sender;
    ShowSettings();
}
void CCGameHallView::OnForumClicked(CCObject* sender) {
    (void)sender;
    OnForumButton();
}
void CCGameHallView::OnHotClicked(CCObject* sender) {
    (void)sender;
    OnHotButton();
}
void CCGameHallView::OnReturnArrow(CCObject* sender) {
    (void)sender;
    OnReturnClicked();
}
void CCGameHallView::OnMemberClicked(CCObject* sender) {
    (void)sender;
    OnMemberButton();
}
void CCGameHallView::OnHeadPhotoClicked(CCObject* sender) {
    (void)sender;
    OnHeadClicked();
}
