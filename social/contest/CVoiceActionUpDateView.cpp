/*
 * Builds a two-button prompt when the layer enters the stage, not when it is created. The
 * constructor registers the dialog with CSoundMatchListMgr and the destructor takes it out again,
 * so the manager's pointer lasts no longer than the dialog. Both handlers end in
 * contestui::CloseDialog; the confirming one first reports to the agent, if there is one.
 */
#include "social/contest/CVoiceActionUpDateView.h"

#include "core/CGlobalData.h"
#include "include/Agent/IAgent.h"
#include "social/contest/CSoundMatchListMgr.h"
#include "social/contest/ContestDialogParts.h"
#include "ui/TouchPriority.h"
#include "ui/sprites/CSprite9Grid.h"

USING_NS_CC;

namespace {
const int kWidth = 734, kHeight = 384;
}

CVoiceActionUpDateView* CVoiceActionUpDateView::create() {
    return CreateAutoreleased(new CVoiceActionUpDateView(), [](CVoiceActionUpDateView* d) { return d->init(); });
}

CVoiceActionUpDateView::CVoiceActionUpDateView() { CSoundMatchListMgr::GetInstance()->m_pUpdatePage = this; }

CVoiceActionUpDateView::~CVoiceActionUpDateView() {
    // HasInstance comes first because GetInstance would make the manager again after its release
    // at exit. The comparison keeps a late destructor from clearing the pointer of a newer dialog.
    if (CSoundMatchListMgr::HasInstance() && CSoundMatchListMgr::GetInstance()->m_pUpdatePage == this) {
        CSoundMatchListMgr::GetInstance()->m_pUpdatePage = nullptr;
    }
}

void CVoiceActionUpDateView::onEnter() {
    enterStage(TouchPriority::kScreen, true);
    InitUI();
}

void CVoiceActionUpDateView::InitUI() {
    // Entering the stage again must not build a second panel. After a failed build the pointer is
    // still null, so the next entry tries again.
    if (m_pFrameNode) return;
    CSprite9Grid* panel = contestui::AddPanel(this, "tipdlg_tip_title.png", kWidth, kHeight);
    if (!panel) return;
    m_pFrameNode = panel;
    contestui::AddText(panel, "客户端版本太低,要更新版本吗?", 31, kWidth / 2.0f, 215);
    contestui::AddButton(panel, "common_btn_0.png", "确定", 225, 100, this, menu_selector(CVoiceActionUpDateView::OnOk));
    contestui::AddButton(panel, "common_btn_1.png", "取消", 525, 100, this,
                         menu_selector(CVoiceActionUpDateView::OnCancel));
    contestui::AddClose(panel, 670, 325, this, menu_selector(CVoiceActionUpDateView::OnCancel));
}

void CVoiceActionUpDateView::OnOk(CCObject* sender) {
    (void)sender;
    if (IAgent* agent = CGlobalData::GetAgent()) agent->OnContestViewClosed();
    contestui::CloseDialog(this);
}

void CVoiceActionUpDateView::OnCancel(CCObject* sender) {
    (void)sender;
    contestui::CloseDialog(this);
}
