/*
 * Builds its panel on entering the stage: the event web page with a countdown line below it. The
 * day count is taken from the match start held by CSoundMatchStateMgr and the engine's clock. As
 * in the update dialog, CSoundMatchListMgr holds a plain pointer to the open page, set in the
 * constructor and cleared in the destructor.
 */
#include "social/contest/CVoiceActionWaitView.h"

#include <cstdio>

#include "data/config/CSoundMatchStateMgr.h"
#include "social/contest/CSoundMatchListMgr.h"
#include "social/contest/ContestDialogParts.h"
#include "social/contest/ContestServices.h"
#include "ui/TouchPriority.h"
#include "ui/sprites/CSprite9Grid.h"

USING_NS_CC;

namespace {
const int kWidth = 717, kHeight = 598;
const float kTextSize = 35;
}

CVoiceActionWaitView* CVoiceActionWaitView::create() {
    return CreateAutoreleased(new CVoiceActionWaitView(), [](CVoiceActionWaitView* d) { return d->init(); });
}

CVoiceActionWaitView::CVoiceActionWaitView() { CSoundMatchListMgr::GetInstance()->m_pWaitPage = this; }

CVoiceActionWaitView::~CVoiceActionWaitView() {
    // Asking HasInstance first avoids making a new manager during shutdown, and a newer page's
    // registration is left alone.
    if (CSoundMatchListMgr::HasInstance() && CSoundMatchListMgr::GetInstance()->m_pWaitPage == this) {
        CSoundMatchListMgr::GetInstance()->m_pWaitPage = nullptr;
    }
}

void CVoiceActionWaitView::onEnter() {
    enterStage(TouchPriority::kScreen, true);
    InitUI();
}

void CVoiceActionWaitView::InitUI() {
    if (m_pFrameNode) return;
    CSprite9Grid* panel = contestui::AddPanel(this, "action_detail_label.png", kWidth, kHeight);
    if (!panel) return;
    m_pFrameNode = panel;
    m_pWeb = contestui::AddEventPage(this, panel);
    // Worked out once per build, so the number doesn't change while the dialog stays open.
    m_days = contestui::DaysToStart(CSoundMatchStateMgr::GetInstance()->GetMatchStart(), contest::NowSeconds());

    // One line of three labels side by side, centred as a whole.
    CCNode* line = CCNode::create();
    char days[32];
    snprintf(days, sizeof days, "   %d   ", m_days);
    CCLabelTTF* parts[3] = {CCLabelTTF::create("距离活动开始还有", "Arial", kTextSize),
                            CCLabelTTF::create(days, "Arial", kTextSize), CCLabelTTF::create("天", "Arial", kTextSize)};
    parts[1]->setColor(ccc3(255, 255, 50));
    float x = 0;
    for (CCLabelTTF* part : parts) {
        // Anchoring at the left edge makes x the start of each label; after the loop x is the
        // width of the whole line.
        part->setAnchorPoint(ccp(0, 0.5f));
        part->setPosition(ccp(x, 0));
        x += part->getContentSize().width;
        line->addChild(part);
    }
    line->setPosition(ccp(kWidth / 2.0f - x / 2, 75));
    panel->addChild(line);
    contestui::AddClose(panel, 655, kHeight - 63, this, menu_selector(CVoiceActionWaitView::OnClose));
}

void CVoiceActionWaitView::OnClose(CCObject* sender) {
    (void)sender;
    contestui::CloseDialog(this);
}
