// The social screens: the personal page and its dialogs, the voice contest's pages and dialogs
// (on the contest tests' fake recorder), the quick chat and the two loudspeaker layers.
#include "data/locallog/CLocalLogMgr.h"
#include "social/chat/CCQuickChatFrame.h"
#include "social/contest/CCMostBeautifulView.h"
#include "social/contest/CGoodVoiceView.h"
#include "social/contest/CMatchRecordView.h"
#include "social/contest/CMatchSubmitdView.h"
#include "social/contest/CSoundMatchListMgr.h"
#include "social/contest/CVoiceActionUpDateView.h"
#include "social/contest/CVoiceActionWaitView.h"
#include "social/person/CCChangeHeadPhoto.h"
#include "social/person/CCEnable_view.h"
#include "social/person/CCPersonInfoLogViewEX.h"
#include "social/person/CCPersonInfoLvl.h"
#include "social/person/CCPersonInfoMember.h"
#include "social/speaker/CCSpeakerLayer.h"
#include "social/speaker/CGameSpeakerLayer.h"
#include "tests/pictures/SampleUser.h"
#include "tests/social/ContestFixture.h"

using namespace cocos2d;

namespace {

contesttest::FakeRecorder& Recorder() {
    // One recorder serves all the contest pictures and is never deleted, so the pointers handed
    // out below stay valid until the program ends.
    static contesttest::FakeRecorder* recorder = new contesttest::FakeRecorder();
    return *recorder;
}

// Signs in, connects and puts the fake recorder in; the contest store is emptied afterwards.
bool ContestStage(pictures::ScreenStage& stage) {
    // The contest pages and the quick chat each hold a recorder pointer of their own, so both are
    // set, and both are cleared again below.
    contest::SetRecorder(&Recorder());
    CCQuickChatFrame::SetRecorder(&Recorder());
    // Queued before the connection is tried, so the undoing is registered even when this function
    // returns false. The lambda captures nothing and can run after the maker has returned.
    stage.cleanups.push_back([] {
        CSoundMatchListMgr::DestroyInstance();
        contest::SetRecorder(nullptr);
        CCQuickChatFrame::SetRecorder(nullptr);
    });
    return pictures::ConnectSample(stage);
}

CCNode* MakePersonPage(pictures::ScreenStage& stage) {
    // The person pages need the signed-in player and a connection but no recorder, so they use
    // ConnectSample directly and leave no cleanup behind.
    if (!pictures::ConnectSample(stage)) return nullptr;
    return pictures::OnAPage(CCPersonInfoLogViewEX::create(0));
}

CCNode* MakePersonInfoLvl(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    return pictures::OnAPage(CCPersonInfoLvl::create());
}

CCNode* MakePersonInfoMember(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    return pictures::OnAPage(CCPersonInfoMember::create());
}

CCNode* MakeChangeHeadPhoto(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    return pictures::OnAPage(CCChangeHeadPhoto::create());
}

CCNode* MakeEnableView(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    return pictures::OnAPage(CCEnable_view::create());
}

// The contest page with both lists, the player among the entries.
CCNode* MakeGoodVoiceView(pictures::ScreenStage& stage) {
    if (!ContestStage(stage)) return nullptr;
    std::vector<contesttest::Entry> all, today;
    const char* names[] = {"Mira", "Lumi", "Toru", "Anja", "Petr", "Sol"};
    // Six entries with falling numbers: i = 0 gives 4000, 90, 900, Mira and i = 5 gives 4005, 55,
    // 905, Sol. The entry at i = 1 has the id 4001 and the name Lumi, the same as the sample
    // player.
    for (int i = 0; i < 6; ++i) all.push_back({4000 + i, 90 - 7 * i, 900 + i, names[i]});
    // Takes every second person, so id and name still match the full list: 4000 Mira with 20, 4002
    // Toru with 17, 4004 Petr with 14. The player is absent from this shorter list.
    for (int i = 0; i < 3; ++i) today.push_back({4000 + i * 2, 20 - 3 * i, 910 + i, names[i * 2]});
    const std::vector<uint8_t> body = contesttest::ListBody(3, all, today);
    // The body goes straight to the message handler, so the lists are in place at once, without
    // waiting for the server. The length is passed as 16 bits, so a body must stay under 65536
    // bytes.
    CSoundMatchListMgr::GetInstance()->OnListMsg(120, body.data(), static_cast<uint16_t>(body.size()));
    // Announces the same 3 that went into the list body; keep the two equal when changing either.
    // Both calls come before the page is created, so it opens on filled lists.
    CSoundMatchListMgr::GetInstance()->SetAnnouncedVersion(3);  // the lists are current
    CGoodVoiceView* page = CGoodVoiceView::create();
    if (!page) return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(page);
    return scene;
}

CCNode* MakeMostBeautifulView(pictures::ScreenStage& stage) {
    // This and the next four makers go through ContestStage for the fake recorder and the emptying
    // of the contest store afterwards.
    if (!ContestStage(stage)) return nullptr;
    return pictures::OnAPage(CCMostBeautifulView::create());
}

CCNode* MakeMatchRecordView(pictures::ScreenStage& stage) {
    if (!ContestStage(stage)) return nullptr;
    return pictures::OnAPage(CMatchRecordView::create());
}

CCNode* MakeMatchSubmitdView(pictures::ScreenStage& stage) {
    if (!ContestStage(stage)) return nullptr;
    return pictures::OnAPage(CMatchSubmitdView::create());
}

CCNode* MakeVoiceActionWaitView(pictures::ScreenStage& stage) {
    if (!ContestStage(stage)) return nullptr;
    return pictures::OnAPage(CVoiceActionWaitView::create());
}

CCNode* MakeVoiceActionUpDateView(pictures::ScreenStage& stage) {
    if (!ContestStage(stage)) return nullptr;
    return pictures::OnAPage(CVoiceActionUpDateView::create());
}

// The quick chat panel opened at the bottom middle of the table.
CCNode* MakeQuickChatFrame(pictures::ScreenStage& stage) {
    // The quick chat is no contest page, but ContestStage is also what sets its recorder.
    if (!ContestStage(stage)) return nullptr;
    // 512 is half the 1024 wide screen.
    CCQuickChatFrame* frame = CCQuickChatFrame::create(ccp(512, 769), nullptr, nullptr);
    if (!frame) return nullptr;
    CCLayer* layer = CCLayer::create();
    layer->addChild(frame);
    return layer;
}

// Puts two lines into the log singleton. Callers run it before creating their layer, so the log is
// already filled when the layer is made, and they queue the log's destruction themselves.
void SpeakerLogs() {
    const char* lines[] = {"Mira: \xe4\xbb\x8a\xe6\x99\x9a\xe5\x85\xab\xe7\x82\xb9\xe6\xaf\x94\xe8\xb5\x9b\xef\xbc\x81",  // 今晚八点比赛！
                           "Toru: \xe8\xb0\x81\xe6\x9d\xa5\xe4\xb8\x80\xe5\xb1\x80\xef\xbc\x9f"};  // 谁来一局？
    for (const char* line : lines) {
        SpeakerLogEntry entry;
        entry.str = line;
        CLocalLogMgr::GetInstance()->speakerLogs.push_back(entry);
    }
}

// The hall's loudspeaker strip with its log, the ticker under way.
CCNode* MakeSpeakerLayer(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    // The log is a singleton and would outlast this picture; without the cleanup, the second
    // loudspeaker picture in the same run would add its two lines to these and hold four.
    stage.cleanups.push_back([] { CLocalLogMgr::DestroyInstance(); });
    SpeakerLogs();
    CCSpeakerLayer* strip = CCSpeakerLayer::create();
    if (!strip) return nullptr;
    CCLayer* layer = CCLayer::create();
    layer->addChild(strip);
    // This message is handed to the strip itself, apart from the two logged lines, and only once
    // the strip hangs in its layer.
    strip->AddMessage("Mira: \xe8\xb0\x81\xe6\x9d\xa5\xe4\xb8\x80\xe5\xb1\x80\xef\xbc\x9f", 0xFFD700);  // 谁来一局？
    return layer;
}

// The table's loudspeaker panel as a message arrives, the ticker under way.
CCNode* MakeGameSpeakerLayer(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    // Same undoing as for the hall's strip, so neither picture depends on which is drawn first.
    stage.cleanups.push_back([] { CLocalLogMgr::DestroyInstance(); });
    SpeakerLogs();
    CGameSpeakerLayer* panel = CGameSpeakerLayer::create();
    if (!panel) return nullptr;
    CCLayer* layer = CCLayer::create();
    layer->addChild(panel);
    // The new line comes from Anja, who is not in the log, which tells the arriving message apart
    // from the logged ones.
    panel->AddMessage("Anja: \xe6\x9d\xa5\xe6\x88\x98\xef\xbc\x81", 0xFFFFFF);  // 来战！
    return layer;
}

} // namespace

ZORVAN_SCREEN_PICTURE(CCPersonInfoLogViewEX, MakePersonPage);
ZORVAN_SCREEN_PICTURE(CCPersonInfoLvl, MakePersonInfoLvl);
ZORVAN_SCREEN_PICTURE(CCPersonInfoMember, MakePersonInfoMember);
ZORVAN_SCREEN_PICTURE(CCChangeHeadPhoto, MakeChangeHeadPhoto);
ZORVAN_SCREEN_PICTURE(CCEnable_view, MakeEnableView);
ZORVAN_SCREEN_PICTURE(CGoodVoiceView, MakeGoodVoiceView);
ZORVAN_SCREEN_PICTURE(CCMostBeautifulView, MakeMostBeautifulView);
ZORVAN_SCREEN_PICTURE(CMatchRecordView, MakeMatchRecordView);
ZORVAN_SCREEN_PICTURE(CMatchSubmitdView, MakeMatchSubmitdView);
ZORVAN_SCREEN_PICTURE(CVoiceActionWaitView, MakeVoiceActionWaitView);
ZORVAN_SCREEN_PICTURE(CVoiceActionUpDateView, MakeVoiceActionUpDateView);
ZORVAN_SCREEN_PICTURE(CCQuickChatFrame, MakeQuickChatFrame);
// Both loudspeaker pictures run 3 seconds of frames instead of the default 0.5, so that the ticker
// has moved into view when the picture is taken.
ZORVAN_SCREEN_PICTURE(CCSpeakerLayer, MakeSpeakerLayer, 3.0f);
ZORVAN_SCREEN_PICTURE(CGameSpeakerLayer, MakeGameSpeakerLayer, 3.0f);
