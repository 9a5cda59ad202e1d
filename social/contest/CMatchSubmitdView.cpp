/*
 * Holds one finished recording and lets the player hear, replace or upload it. SetResult has to
 * run before the buttons are used, because listening and submitting work from the user id, file
 * number and length in m_result. Re-record and submit put the next page in this dialog's place and
 * close it only when that succeeds. The destructor then settles whether the background music comes
 * back, going by the pages registered in the list store.
 */
#include "social/contest/CMatchSubmitdView.h"

#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "social/contest/CGoodVoiceView.h"
#include "social/contest/CMatchRecordView.h"
#include "social/contest/CSoundMatchListMgr.h"
#include "social/contest/ContestDialogParts.h"
#include "social/contest/ContestMessages.h"
#include "social/contest/ContestServices.h"
#include "social/voice/VoiceRecords.h"
#include "ui/sprites/CSprite9Grid.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

namespace {
const int kWidth = 787, kHeight = 302;
}

CMatchSubmitdView* CMatchSubmitdView::create() {
    return CreateAutoreleased(new CMatchSubmitdView(), [](CMatchSubmitdView* d) { return d->init(); });
}

CMatchSubmitdView::CMatchSubmitdView() {
    CSoundMatchListMgr::GetInstance()->m_pSubmitPage = this;
    contest::VoicePageOpened();
}

CMatchSubmitdView::~CMatchSubmitdView() {
    bool rankingOpen = false;
    // GetInstance would create a store, so its existence is asked first; without one no page
    // counts as open and the music resumes.
    if (CSoundMatchListMgr::HasInstance()) {
        CSoundMatchListMgr* store = CSoundMatchListMgr::GetInstance();
        if (store->m_pSubmitPage == this) store->m_pSubmitPage = nullptr;
        // A new recording dialog registers in its constructor, which runs before this dialog is
        // closed, so it is already counted here.
        rankingOpen = store->m_pRankingPage != nullptr || store->m_pRecordPage != nullptr;
    }
    // The ranking page (after a submission) or a new recording dialog keeps the music paused.
    if (!rankingOpen) SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
    contest::VoicePageClosed();
}

bool CMatchSubmitdView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    return isVisible();
}

void CMatchSubmitdView::InitUI() {
    if (m_pFrameNode) return;
    CSprite9Grid* panel = contestui::AddPanel(this, "action_match_label.png", kWidth, kHeight);
    if (!panel) return;
    m_pFrameNode = panel;
    contestui::AddText(panel, "亲，请确认音频。一旦提交不可撤销的哦。", 35, kWidth / 2.0f, kHeight / 2.0f);
    const float y = kHeight / 4.0f;
    contestui::AddButton(panel, "common_btn_1.png", "重录", 0.2f * kWidth, y, this,
                         menu_selector(CMatchSubmitdView::OnRerecord));
    contestui::AddButton(panel, "common_btn_1.png", "重听", 0.5f * kWidth, y, this,
                         menu_selector(CMatchSubmitdView::OnListen));
    contestui::AddButton(panel, "common_btn_0.png", "确定", 0.8f * kWidth, y, this,
                         menu_selector(CMatchSubmitdView::OnSubmit));
    contestui::AddClose(panel, 725, 240, this, menu_selector(CMatchSubmitdView::OnClose));
}

void CMatchSubmitdView::OnRerecord(CCObject* sender) {
    (void)sender;
    // Closing can release the last other reference, so the dialog holds itself until the method is
    // done.
    retain();
    if (contestui::AddInPlaceOf(this, CMatchRecordView::create())) contestui::CloseDialog(this);
    release();
}

void CMatchSubmitdView::OnListen(CCObject* sender) {
    (void)sender;
    IAudioRecorder* recorder = contest::Recorder();
    if (recorder->HasVoiceFile(m_result.userId, m_result.fileSn)) recorder->PlayVoice(m_result.userId, m_result.fileSn);
}

void CMatchSubmitdView::OnSubmit(CCObject* sender) {
    (void)sender;
    VoiceData data;
    // An unreadable file ends the submission before anything is sent or stored, and the dialog
    // stays open.
    if (!contest::Recorder()->ReadAmrFile(m_result.userId, m_result.fileSn, data)) return;
    // The length travels in 16 bits, which reach 65535 ms. The recording dialog stops at about 30
    // s, or 30000 ms, so it fits.
    const std::vector<VoicePieceUp> pieces = SplitVoiceFile(
        m_result.fileSn, static_cast<uint16_t>(m_result.lengthMs), data.bytes.data(), data.bytes.size());
    CGlobalData* global = CGlobalData::GetInstance();
    for (const VoicePieceUp& piece : pieces) {
        // Sized for each piece: the fixed head plus that piece's own byte count.
        PacketBuffer body(VoicePieceUp::kHeadBytes + piece.pieceLength);
        piece.Write(body);
        global->SendMsg(contestmsg::kMain, contestmsg::kSubVoicePiece, body.GetData(), body.GetLength());
    }
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Stored as soon as the pieces are handed to SendMsg, without waiting for an answer from the
    // server.
    defaults->setIntegerForKey("goodvoiceSn", static_cast<int>(m_result.fileSn));
    defaults->flush();
    retain();
    if (contestui::AddInPlaceOf(this, CGoodVoiceView::create())) contestui::CloseDialog(this);
    release();
}

void CMatchSubmitdView::OnClose(CCObject* sender) {
    (void)sender;
    contestui::CloseDialog(this);
}
