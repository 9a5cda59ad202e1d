// The hall's own pages and panels outside the hall view: the member tables and their dialogs,
// the bottom bar and the room cards on their own, the web pages (on recording web views) and the
// notice.
#include <fstream>

#include "hall/lobby/BottomButtonEntry.h"
#include "hall/lobby/CCGameBottomButtonView.h"
#include "hall/lobby/CCGameRoomView.h"
#include "hall/lobby/CEnterMiniRoomOnlyDlg.h"
#include "hall/lobby/HallRoomParts.h"
#include "hall/lobby/RoomCardEntry.h"
#include "hall/notice/CNoticeView.h"
#include "hall/tables/CCCreateTableDlg.h"
#include "hall/tables/CCGameTableView.h"
#include "hall/tables/CCInputTablePasswordDlg.h"
#include "hall/web/CCActionView.h"
#include "hall/web/CCGameHelpView.h"
#include "hall/web/CCRank_view.h"
#include "tests/pictures/SampleUser.h"
#include "tests/support/FakeWebView.h"

using namespace cocos2d;

namespace {

// Two fields are derived from the arguments: id 103 gives the owner 4103, and a base of 1000 gives
// a minimum carry of 20000. Fields not set here keep the defaults of TableRecord.
TableRecord SampleTable(uint16_t id, uint16_t flags, int32_t base, uint16_t players, const char* name) {
    TableRecord t;
    t.tableId = id;
    t.stateFlags = flags;
    t.ownerId = 4000 + id;
    t.baseScore = base;
    t.minCarry = base * 20;
    t.players = players;
    t.name = name;
    return t;
}

// Four tables: waiting, locked, playing, waiting.
CCNode* MakeGameTableView(pictures::ScreenStage& stage) {
    // Connects before anything is built; a null from a maker fails the run, so a lost connection
    // can't pass as a picture.
    if (!pictures::ConnectSample(stage)) return nullptr;
    CGlobalData* global = CGlobalData::GetInstance();
    // Emptied first, so that tables the global state may already hold don't mix with the four
    // below. The list is filled before the page is created.
    global->ClearTables();
    global->AddTables({SampleTable(101, 0, 100, 1, "Lumi's"), SampleTable(102, 1, 500, 2, "Friends"),
                       SampleTable(103, 5, 1000, 3, "High"), SampleTable(104, 0, 200, 0, "Evening")});
    CCGameTableView* page = CCGameTableView::create();
    if (!page) return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(page);
    return scene;
}

CCNode* MakeCreateTableDlg(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    return pictures::OnAPage(CCCreateTableDlg::create());
}

CCNode* MakeInputTablePasswordDlg(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    // 102 is the id MakeGameTableView gives its locked table. No table list is added here, so the
    // dialog gets just the number.
    return pictures::OnAPage(CCInputTablePasswordDlg::create(102));
}

// The hall's seven buttons, the first hot.
CCNode* MakeBottomButtonView(pictures::ScreenStage&) {
    std::vector<BottomButtonEntry> entries;
    for (int id = 1; id <= 7; ++id) {
        BottomButtonEntry e;
        e.id = id;
        e.image = "gamehall_bottom_btn" + std::to_string(id) + ".png";
        // The comparison binds before the assignment: id 1 gives true, ids 2 to 7 give false.
        e.hot = id == 1;
        entries.push_back(e);
    }
    // The bar gets a pointer and a count, 7 here, into a local vector; that pointer is valid only
    // until this function returns.
    CCGameBottomButtonView* bar =
        CCGameBottomButtonView::create(entries.data(), static_cast<int>(entries.size()), "GameHall_hotlogo.png");
    if (!bar) return nullptr;
    CCLayer* layer = CCLayer::create();
    layer->addChild(bar);
    return layer;
}

CCNode* MakeRoomView(pictures::ScreenStage&) {
    // The ready flag and the room parts are set up before the view is created, in the same order
    // as for the picture of the whole hall.
    pictures::SignInSample()->SetResourceReady(1);
    RegisterHallRoomParts();
    CCGameRoomView* view = CCGameRoomView::create(rooms::BuiltInCards(), rooms::kBuiltInCount);
    if (!view) return nullptr;
    CCLayer* layer = CCLayer::create();
    layer->addChild(view);
    return layer;
}

CCNode* MakeEnterMiniRoomOnlyDlg(pictures::ScreenStage&) {
    pictures::SignInSample();
    return pictures::OnAPage(CEnterMiniRoomOnlyDlg::create());
}

// The web pages on a recording web view: the frame and its buttons, the page itself left empty.
testsupport::FakeWebViews& WebViews() {
    // Built on the first call and shared by the three web pages. It is never deleted, so no
    // destructor runs at exit while other statics are being torn down.
    static testsupport::FakeWebViews* views = new testsupport::FakeWebViews();
    return *views;
}

CCNode* MakeGameHelpView(pictures::ScreenStage&) {
    // Called for its effect alone: the first call constructs the fake web views, and the result is
    // dropped. It has to come before create, so that the fake exists when the page is made.
    WebViews();
    pictures::SignInSample();
    return pictures::OnAPage(CCGameHelpView::create());
}

CCNode* MakeRankView(pictures::ScreenStage&) {
    WebViews();
    pictures::SignInSample();
    return pictures::OnAPage(CCRank_view::create());
}

CCNode* MakeActionView(pictures::ScreenStage&) {
    WebViews();
    pictures::SignInSample();
    return pictures::OnAPage(CCActionView::create());
}

// A notice of a title, two lines and a coloured closing line.
CCNode* MakeNoticeView(pictures::ScreenStage&) {
    pictures::SignInSample();
    // The view is given a path, not text, so the notice is first written to the folder the engine
    // may write to.
    const std::string file = cocos2d::CCFileUtils::sharedFileUtils()->getWriteablePath() + "notice.xml";
    // Opening truncates a file left by an earlier run; binary mode keeps the bytes exactly as
    // written on every platform.
    std::ofstream out(file, std::ios::binary);
    // The adjacent literals join into one string with no line breaks between the elements. The
    // Chinese text is spelled as UTF-8 bytes, so it doesn't depend on the encoding the compiler
    // assumes for the source. The last content element alone names its own colour, ffcc00.
    out << "<notice ver=\"3\"><default newline=\"1\" color=\"ffffff\" bold=\"0\"/>"
           "<content text=\"\xe6\xac\xa2\xe8\xbf\x8e\xe6\x9d\xa5\xe5\x88\xb0\xe6\xb8\xb8\xe6\x88\x8f\xe5\xa4\xa7\xe5\x8e\x85\" align=\"1\" bold=\"1\"/>"  // 欢迎来到游戏大厅
           "<content text=\"\xe6\xaf\x8f\xe6\x97\xa5\xe7\xad\xbe\xe5\x88\xb0\xe9\xa2\x86\xe5\x8f\x96\xe9\x87\x91\xe5\xb8\x81\" align=\"0\"/>"  // 每日签到领取金币
           "<content text=\"\xe5\xae\x8c\xe6\x88\x90\xe4\xbb\xbb\xe5\x8a\xa1\xe8\xb5\xa2\xe5\x8f\x96\xe9\x81\x93\xe5\x85\xb7\" align=\"0\"/>"  // 完成任务赢取道具
           "<content text=\"\xe7\xa5\x9d\xe6\x82\xa8\xe6\xb8\xb8\xe6\x88\x8f\xe6\x84\x89\xe5\xbf\xab\" align=\"2\" color=\"ffcc00\"/>"  // 祝您游戏愉快
           "</notice>";
    // Closed before the view is created: the text may still sit in the stream's buffer, and the
    // view would then read an empty or cut file.
    out.close();
    return pictures::OnAPage(CNoticeView::create(file));
}

} // namespace

// Each line defines a static object whose constructor adds the maker to the registry, so no list
// elsewhere needs an edit. The class name becomes both the picture's name and part of the
// variable's name, so it can appear once per file. With no third argument the picture settles for
// 0.5 seconds.
ZORVAN_SCREEN_PICTURE(CCGameTableView, MakeGameTableView);
ZORVAN_SCREEN_PICTURE(CCCreateTableDlg, MakeCreateTableDlg);
ZORVAN_SCREEN_PICTURE(CCInputTablePasswordDlg, MakeInputTablePasswordDlg);
ZORVAN_SCREEN_PICTURE(CCGameBottomButtonView, MakeBottomButtonView);
ZORVAN_SCREEN_PICTURE(CCGameRoomView, MakeRoomView);
ZORVAN_SCREEN_PICTURE(CEnterMiniRoomOnlyDlg, MakeEnterMiniRoomOnlyDlg);
ZORVAN_SCREEN_PICTURE(CCGameHelpView, MakeGameHelpView);
ZORVAN_SCREEN_PICTURE(CCRank_view, MakeRankView);
ZORVAN_SCREEN_PICTURE(CCActionView, MakeActionView);
ZORVAN_SCREEN_PICTURE(CNoticeView, MakeNoticeView);
