/*
 * Registers the dialog with CSoundMatchListMgr for as long as it exists and builds its panel, web
 * page and buttons on the first InitUI. Pressing join compares the player's ingots with the
 * sign-up price, then either puts a record dialog in this one's place or runs the join callback,
 * and closes this dialog in both cases. SetJoinCallback must come before that press, or a player
 * short of ingots sees the dialog close and nothing else.
 */
#include "social/contest/CCMostBeautifulView.h"

#include "core/CGlobalData.h"
#include "core/user/IUser.h"
#include "data/config/CSoundMatchStateMgr.h"
#include "social/contest/CMatchRecordView.h"
#include "social/contest/CSoundMatchListMgr.h"
#include "social/contest/ContestDialogParts.h"
#include "ui/sprites/CSprite9Grid.h"

USING_NS_CC;

namespace {
const int kWidth = 717, kHeight = 598;
}

CCMostBeautifulView* CCMostBeautifulView::create() {
    return CreateAutoreleased(new CCMostBeautifulView(), [](CCMostBeautifulView* d) { return d->init(); });
}

CCMostBeautifulView::CCMostBeautifulView() { CSoundMatchListMgr::GetInstance()->m_pEventPage = this; }

CCMostBeautifulView::~CCMostBeautifulView() {
    // A newer dialog may have registered itself by now, so the pointer is cleared only while it
    // still names this one.
    if (CSoundMatchListMgr::HasInstance() && CSoundMatchListMgr::GetInstance()->m_pEventPage == this) {
        CSoundMatchListMgr::GetInstance()->m_pEventPage = nullptr;
    }
}

void CCMostBeautifulView::SetJoinCallback(CCObject* target, SEL_CallFunc callback) {
    m_pJoinTarget = target;
    m_pJoinCallback = callback;
}

void CCMostBeautifulView::InitUI() {
    if (m_pFrameNode) return;  // built on its first entry
    CSprite9Grid* panel = contestui::AddPanel(this, "action_match_label.png", kWidth, kHeight);
    // m_pFrameNode stays null here, so a later InitUI tries again.
    if (!panel) return;
    m_pFrameNode = panel;
    m_pWeb = contestui::AddEventPage(this, panel);
    contestui::AddButton(panel, "common_btn_0.png", "参赛", kWidth / 2.0f, 50, this,
                         menu_selector(CCMostBeautifulView::OnJoin));
    contestui::AddClose(panel, 655, kHeight - 63, this, menu_selector(CCMostBeautifulView::OnClose));
}

void CCMostBeautifulView::OnJoin(CCObject* sender) {
    (void)sender;
    CGlobalData* global = CGlobalData::GetInstance();
    if (!global->HasUser()) return;
    const int32_t price = CSoundMatchStateMgr::GetInstance()->GetSignupPrice();
    retain();  // the callback or the next dialog may change the tree; this one goes after them
    // The price itself is enough: at a price of 100, 99 ingots run the callback and 100 open the
    // record dialog.
    if (global->GetUser()->GetYuanbao() < price) {
        if (m_pJoinTarget && m_pJoinCallback) (m_pJoinTarget->*m_pJoinCallback)();
    } else {
        contestui::AddInPlaceOf(this, CMatchRecordView::create());
    }
    contestui::CloseDialog(this);
    release();
}

void CCMostBeautifulView::OnClose(CCObject* sender) {
    (void)sender;
    contestui::CloseDialog(this);
}
