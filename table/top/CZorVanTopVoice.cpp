// The top bar's push-to-talk button: the voice item check, the recording panel and its clock.
#include "core/CGlobalData.h"
#include "core/user/IUser.h"
#include "ui/chat/IQuickChat.h"
#include "table/top/CZorVanTop.h"
#include "table/top/TopBarServices.h"
#include "table/top/VoiceRecordPanel.h"
#include "ui/overlay/CTopTip.h"

// Runs one recording at a time, with m_bRecording as the state that the start, tick and stop paths
// share. A start checks the voice items, tells the chat panel to record and schedules a one-second
// clock. The recording ends through a stop call, the clock's limit or the chat panel's own limit,
// and each of these goes through EndRecordPanel.
USING_NS_CC;

namespace {
const ccColor3B kGold = {255, 215, 0};
constexpr int kCurrencyIngots = 1;
} // namespace

void CZorVanTop::ShowTip(const char* text) {
    if (m_pTipParent) CTopTip::Show(text, m_pTipParent, kGold, "public_toptip.png");
}

void CZorVanTop::OnVoiceRecord(CCObject*) {
    if (!m_pChatFrame) return;
    // A recording still running is stopped and handed over first, so its panel and clock do not
    // overlap the new ones.
    if (m_bRecording) StopVoiceRecord(nullptr);
    CGlobalData* global = CGlobalData::GetInstance();
    if (!global->HasUser()) return;
    const int32_t items = global->GetUser()->GetItemCount(kVoiceItem);
    if (items < 1) {
        ShowTip("你没有语音道具了。");
        topbar::OpenItemBuyFrame(global->GetTableLayer(), kVoiceItem, kCurrencyIngots);
        return;
    }
    m_bRecording = 1;
    m_fRecordedSeconds = 0;
    m_pChatFrame->StartRecording();
    CCSprite* panel = voicepanel::Create(items, &m_pSecondsLabel);
    if (panel && m_pTipParent) {
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        panel->setPosition(ccp(win.width / 2, win.height / 2));
        panel->setScale(global->GetHeightScale());
        m_pTipParent->addChild(panel, 2, kRecordPanelTag);
    } else {
        // Without a parent the panel is not kept alive, so its label must not be used by later
        // ticks. Recording and clock go on without a display.
        m_pSecondsLabel = nullptr;
    }
    schedule(schedule_selector(CZorVanTop::OnRecordTick), 1.0f);
}

// Adds the real elapsed time: at 9.0 s a tick of 1.0 s gives 10.0, which is no longer below the
// limit, so it stops instead of showing 10.
void CZorVanTop::OnRecordTick(float dt) {
    m_fRecordedSeconds += dt;
    if (m_fRecordedSeconds < kMaxRecordSeconds) {
        voicepanel::ShowSeconds(m_pSecondsLabel, m_fRecordedSeconds);
        return;
    }
    StopVoiceRecord(nullptr);
}

void CZorVanTop::StopVoiceRecord(CCObject*) {
    if (!m_pChatFrame || !m_bRecording) return;
    // This check must precede EndRecordPanel, which zeroes the seconds. They grow only on ticks,
    // so a release before the first tick reads 0 and shows the tip.
    if (m_fRecordedSeconds < kMinRecordSeconds) ShowTip("录音时间最短为1秒！");
    EndRecordPanel();
    m_pChatFrame->StopRecordingAndSend();
}

void CZorVanTop::OnChatStoppedAtLimit() {
    // The panel has sent the note already: only the bar's own display ends.
    if (m_bRecording) EndRecordPanel();
}

void CZorVanTop::EndRecordPanel() {
    m_bRecording = 0;
    m_fRecordedSeconds = 0;
    // The label is a child of the panel removed below, so the pointer is dropped with it.
    m_pSecondsLabel = nullptr;
    if (m_pTipParent && m_pTipParent->getChildByTag(kRecordPanelTag)) {
        m_pTipParent->removeChildByTag(kRecordPanelTag, true);
    }
    unschedule(schedule_selector(CZorVanTop::OnRecordTick));
}
