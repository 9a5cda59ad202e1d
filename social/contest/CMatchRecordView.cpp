/*
 * Runs one hold-to-record session at a time and hands the result to the submission dialog. A press
 * starts the recorder, the indicator and the tick; letting go, the time limit and the close button
 * all end a running session in OnRecordReleased, which stops the recorder and decides what
 * follows. m_bStarted is the state they share: it is set by a successful start and cleared before
 * StopRecord, so each start is stopped once. Leaving the scene or being destroyed goes through
 * AbandonRecording, which throws the result away.
 */
#include "social/contest/CMatchRecordView.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "social/contest/CMatchSubmitdView.h"
#include "social/contest/CSoundMatchListMgr.h"
#include "social/contest/ContestDialogParts.h"
#include "social/contest/ContestServices.h"
#include "social/voice/IAudioRecorder.h"
#include "ui/buttons/CButton.h"
#include "ui/sprites/CSprite9Grid.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

namespace {
const int kWidth = 787, kHeight = 302;
const float kTick = 0.1f;
const int kBars = 7;
const char kMuted[] = "亲，想参加好声音，请先打开声音才能进行录音哦。";
const char kFailed[] = "亲，录音失败^-^";
} // namespace

CMatchRecordView* CMatchRecordView::create() {
    return CreateAutoreleased(new CMatchRecordView(), [](CMatchRecordView* d) { return d->init(); });
}

CMatchRecordView::CMatchRecordView() {
    SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    // The submission dialog's destructor reads this pointer to decide whether the music stays
    // paused.
    CSoundMatchListMgr::GetInstance()->m_pRecordPage = this;
    contest::VoicePageOpened();
}

CMatchRecordView::~CMatchRecordView() {
    AbandonRecording();
    // A dialog created later has put itself in the pointer and must stay there, hence the
    // comparison. HasInstance is asked first because GetInstance would create a store just to
    // clear it.
    if (CSoundMatchListMgr::HasInstance() && CSoundMatchListMgr::GetInstance()->m_pRecordPage == this) {
        CSoundMatchListMgr::GetInstance()->m_pRecordPage = nullptr;
    }
    contest::VoicePageClosed();
}

bool CMatchRecordView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    return isVisible();
}

void CMatchRecordView::onExit() {
    // The back key removes the dialog through the base: a running recording goes with it.
    AbandonRecording();
    CCInterfaceFrameLayerEX::onExit();
}

void CMatchRecordView::AbandonRecording() {
    // Both onExit and the destructor come here; once the flag is cleared the second call does
    // nothing.
    if (!m_bStarted) return;
    m_bStarted = false;
    unschedule(schedule_selector(CMatchRecordView::OnTick));
    VoiceRecordResult ignored;
    contest::Recorder()->StopRecord(ignored);
}

void CMatchRecordView::InitUI() {
    // The frame node doubles as the built mark. It is set only once the panel exists, so a failed
    // build can be tried again.
    if (m_pFrameNode) return;
    CSprite9Grid* panel = contestui::AddPanel(this, "action_match_label.png", kWidth, kHeight);
    if (!panel) return;
    m_pPanel = panel;
    m_pFrameNode = panel;
    contestui::AddText(panel, "按住录音开始录音", 35, kWidth / 2.0f, kHeight / 2.0f);
    m_pRecord = contestui::AddButton(panel, "common_btn_0.png", "录音", kWidth / 2.0f, kHeight / 4.0f, this,
                                     menu_selector(CMatchRecordView::OnRecordReleased));
    // The handler given to AddButton serves the release, so the press needs a callback of its own.
    m_pRecord->SetCallback(CButton::kEventDown, this, menu_selector(CMatchRecordView::OnRecordPressed));
    // A finger that slides off the button and lets go has let go all the same.
    m_pRecord->SetCallback(CButton::kEventReleasedOutside, this, menu_selector(CMatchRecordView::OnRecordReleased));
    contestui::AddClose(panel, 725, 240, this, menu_selector(CMatchRecordView::OnClose));
}

void CMatchRecordView::OnRecordPressed(CCObject* sender) {
    (void)sender;
    CGlobalData* global = CGlobalData::GetInstance();
    if (global->IsMuted()) {
        contest::Toast(this, kMuted);
        return;
    }
    if (m_bStarted || !global->HasUser()) return;
    IAudioRecorder* recorder = contest::Recorder();
    const long fileSn = recorder->NewFileSn();
    // A return of 0 leaves the flag false: no indicator or tick follows, and the release that
    // comes next shows the failure message.
    m_bStarted = recorder->StartRecord(global->GetUser()->GetUserId(), fileSn) != 0;
    if (!m_bStarted) return;
    ShowIndicator();
    // The time of the previous recording stays until here, because OnRecordReleased still reads it
    // after the tick has stopped.
    m_fElapsed = 0;
    schedule(schedule_selector(CMatchRecordView::OnTick), kTick);
}

void CMatchRecordView::ShowIndicator() {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float sy = LayoutScale::Height();
    CCSprite* indicator = CCSprite::create("QuickChat_FLAG_START.png");
    if (!indicator) return;
    indicator->setPosition(ccp(win.width / 2, win.height / 2));
    indicator->setScale(sy);
    addChild(indicator, 5, kIndicatorTag);
    m_pTimeLabel = CCLabelTTF::create("0.0s", "Arial", 30);
    m_pTimeLabel->setPosition(ccp(120, 140));
    indicator->addChild(m_pTimeLabel);
    const CCSize size = indicator->getContentSize();
    for (int n = 0; n < kBars; ++n) {
        CCSprite* bar = CCSprite::create("QuickChat_speaking.png");
        if (!bar) continue;
        bar->setAnchorPoint(ccp(0, 0.5f));
        bar->setPosition(ccp(size.width / 2 + 10, size.height / 2 + 23 - 15 * n));
        indicator->addChild(bar);
        // Each bar's cycle lasts 1.4 s, which keeps the seven in step. Bars 0 to 5 are hidden for
        // 0.2 * (6 - n) s and then shown for 0.2 * (n + 1) s: bar 5 appears after 0.2 s and bar 0,
        // at the top, after 1.2 s, so they light up from below. The last bar is shown for the
        // first 0.2 s and hidden for 1.2 s. The motion runs on time alone; no sound level is read.
        CCFiniteTimeAction* cycle =
            n < kBars - 1 ? static_cast<CCFiniteTimeAction*>(CCSequence::create(
                                CCHide::create(), CCDelayTime::create(0.2f * (6 - n)), CCShow::create(),
                                CCDelayTime::create(0.2f * (n + 1)), nullptr))
                          : CCSequence::create(CCShow::create(), CCDelayTime::create(0.2f), CCHide::create(),
                                               CCDelayTime::create(1.2f), nullptr);
        bar->runAction(CCRepeatForever::create(static_cast<CCActionInterval*>(cycle)));
    }
}

void CMatchRecordView::OnTick(float dt) {
    m_fElapsed += dt;
    // The label is missing when the indicator picture could not be created; the time must count on
    // even so, since the limit depends on it.
    if (m_pTimeLabel) {
        char text[16];
        snprintf(text, sizeof text, "%.01fs", m_fElapsed);
        m_pTimeLabel->setString(text);
    }
    if (m_fElapsed >= kLimit) OnRecordReleased(nullptr);
}

void CMatchRecordView::OnRecordReleased(CCObject* sender) {
    (void)sender;
    unschedule(schedule_selector(CMatchRecordView::OnTick));
    // The label is a child of the indicator removed next, so the pointer is dropped to keep OnTick
    // from using it.
    m_pTimeLabel = nullptr;
    removeChildByTag(kIndicatorTag, true);
    if (!m_bStarted) {
        contest::Toast(this, kFailed);
        return;
    }
    m_bStarted = false;
    VoiceRecordResult result;
    // The recorder is stopped before the length is judged, so a short take ends as well. The
    // length is the sum of the ticks: 0.9 s brings up the picture, 1.0 s or more goes on to
    // submission.
    const int stopped = contest::Recorder()->StopRecord(result);
    if (m_fElapsed < kTooShort) {
        if (!m_pTooShort) {
            m_pTooShort = CCSprite::create("QuickChat_SoundTip.png");
            if (!m_pTooShort) return;
            m_pTooShort->setPosition(ccp(kWidth / 2.0f, kHeight / 2.0f));
            m_pTooShort->setScale(LayoutScale::Height());
            m_pPanel->addChild(m_pTooShort, 5);
        }
        // Another short take can come while the previous hide is still waiting. Stopping that
        // action gives the picture its full second again.
        m_pTooShort->stopAllActions();
        m_pTooShort->setVisible(true);
        m_pTooShort->runAction(CCSequence::create(CCDelayTime::create(kTooShort), CCHide::create(), nullptr));
        return;
    }
    if (!stopped) return;
    CMatchSubmitdView* submit = CMatchSubmitdView::create();
    if (!submit) return;
    submit->SetResult(result);
    // Closing can drop the last reference to the dialog while this method is still running, so it
    // holds itself until the end. It closes only when the submission dialog has taken its place.
    retain();
    if (contestui::AddInPlaceOf(this, submit)) contestui::CloseDialog(this);
    release();
}

void CMatchRecordView::OnClose(CCObject* sender) {
    (void)sender;
    retain();
    SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
    if (m_bStarted) OnRecordReleased(nullptr);
    // A running recording of a second or more may already have replaced and closed this dialog in
    // OnRecordReleased. The parent check avoids closing it twice, and the retain above keeps the
    // object alive for that check.
    if (getParent()) contestui::CloseDialog(this);
    release();
}
