/*
 * Follows the hall's room cards from their layout to the request that enters a room. The first
 * tests build a CCGameRoomView by hand and check its grid and how it fills from a server table.
 * The others open the hall, sign a player in through the fixture and call EnterRoom, QuickStart,
 * ConnectRoom or a tap, then look at the dialogs shown, the commands sent and the server stored in
 * CGlobalData. That global state lives on between steps of a test, so a test that enters twice
 * sets the state back to the hall in between.
 */
#include <string>
#include <vector>

#include "data/server/IServerManager.h"
#include "hall/lobby/CEnterMiniRoomOnlyDlg.h"
#include "hall/lobby/RoomCardEntry.h"
#include "tests/hall/RoomCardsFixture.h"
#include "ui/buttons/CButton.h"
#include "ui/buttons/CScrollViewButton.h"
#include "ui/buttons/CTipButton.h"
#include "ui/overlay/CTopTip.h"
#include "ui/scroll/CCScrollViewVertical.h"
#include "ui/windows/CMessageBox.h"

using namespace halltest;
USING_NS_CC;

namespace {

// Ids run up from 20000, so a card's tag tells which entry it was made from: entry 4 has tag
// 20004.
std::vector<RoomCardEntry> Entries(int n) {
    std::vector<RoomCardEntry> out;
    for (int i = 0; i < n; ++i) out.push_back({20000 + i, 0, 0, "room_flag_classic.png"});
    return out;
}

// Gives the first text collected from the box body, or an empty string when none was collected, so
// a comparison with an expected message fails instead of crashing on front().
std::string BoxText(CMessageBox* box) {
    std::vector<std::string> texts;
    CollectTexts(box ? box->GetBody() : nullptr, texts);
    return texts.empty() ? std::string() : texts.front();
}

} // namespace

// The scroll range grows by a row for every two cards past four; cards sit in two columns 225 apart.
TEST_F(RoomCardsTest, TheGridScrollsAsFarAsItsRowsReach) {
    struct Case {
        int count;
        float maximum;
    };
    // Four cards fill two rows and keep 111. The fifth opens a third row, 111 + 225 = 336, which
    // the sixth shares, and eight cards need four rows, 111 + 450 = 561.
    for (const Case c : {Case{1, 111}, Case{4, 111}, Case{5, 336}, Case{6, 336}, Case{8, 561}}) {
        SCOPED_TRACE(c.count);
        const std::vector<RoomCardEntry> entries = Entries(c.count);
        CCGameRoomView* view = CCGameRoomView::create(entries.data(), c.count);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetCardCount(), c.count);
        EXPECT_FLOAT_EQ(CCGameRoomView::ScrollMaximum(c.count), c.maximum);
        CCScrollViewVertical* scroll = view->GetScrollView();
        // The view drags between the two ends of its range, no further.
        scroll->ScrollBy(10000);
        EXPECT_FLOAT_EQ(scroll->GetOffset().y, c.maximum);
        scroll->ScrollBy(-20000);
        EXPECT_FLOAT_EQ(scroll->GetOffset().y, -111);
        const int last = c.count - 1;
        EXPECT_EQ(view->GetCard(last)->getTag(), 20000 + last);
        // Even indexes stand in the left column and odd ones in the right. Integer division gives
        // the row: for five cards last is 4, so the card is on the left in row 2 at -112.5 - 450 =
        // -562.5.
        EXPECT_FLOAT_EQ(view->GetCard(last)->getPositionX(), last % 2 ? 295.625f : -295.625f);
        EXPECT_FLOAT_EQ(view->GetCard(last)->getPositionY(), -112.5f - 225.0f * (last / 2));
        // Each card shares the scroll view's clip area as its visible area.
        EXPECT_EQ(view->GetCard(last)->m_pVisibleArea, scroll->GetClipArea());
    }
    // The view holds at most eight cards. The ninth entry is dropped, and asking for its index
    // gives null.
    const std::vector<RoomCardEntry> nine = Entries(9);
    CCGameRoomView* view = CCGameRoomView::create(nine.data(), 9);
    EXPECT_EQ(view->GetCardCount(), 8);
    EXPECT_EQ(view->GetCard(8), nullptr);
}

// A server table that knows only what the case puts in it.
class FakeServers : public IServerManager {
public:
    // The pointer leads into records, so it is good only until the vector changes: a later
    // push_back may move the elements.
    const ServerRecord* GetServer(uint16_t id) override {
        for (const ServerRecord& r : records) {
            if (r.id == id) return &r;
        }
        return nullptr;
    }
    // Returns 1 with a copy in out, or 0 with out left as it was.
    int GetServerRecord(uint16_t id, ServerRecord& out) override {
        const ServerRecord* r = GetServer(id);
        if (!r) return 0;
        out = *r;
        return 1;
    }
    std::vector<ServerRecord> records;
};

TEST_F(RoomCardsTest, CardsStayEmptyUntilTheServerListLoadsThenFillOnce) {
    CCGameRoomView* cards = CCGameRoomView::create(rooms::BuiltInCards(), rooms::kBuiltInCount);
    ASSERT_NE(cards, nullptr);
    FakeServers servers;
    cards->FillCards(nullptr);
    cards->FillCards(&servers);  // still loading: nothing found
    // A pass that finds no record must not count as the build, or the cards would stay empty once
    // the list does arrive.
    EXPECT_FALSE(cards->IsBuilt());
    EXPECT_FALSE(cards->IsCardFilled(0));
    EXPECT_TRUE(cards->IsCardFilled(5));  // the single-player card needs no record
    std::vector<std::string> alone;
    CollectTexts(cards->GetCard(5), alone);
    EXPECT_EQ(alone, (std::vector<std::string>{"单机模式", "暂未开放"}));
    // Taken after two passes, so that a later pass that filled this card again would show as extra
    // children.
    const unsigned int aloneChildren = cards->GetCard(5)->getChildrenCount();

    ServerRecord classic;
    // 10037 is the room of card 0. Card 1 belongs to 10031, which is left out of the table on
    // purpose until the end.
    classic.id = 10037;
    classic.name = "\xC6\xD5\xCD\xA8\xB3\xA1";  // GBK
    classic.baseGold = 10;
    classic.minGold = 100;
    servers.records.push_back(classic);
    // This pass finds a record for the first time, which sets the built flag even though other
    // cards got nothing.
    cards->FillCards(&servers);
    EXPECT_TRUE(cards->IsBuilt());
    EXPECT_TRUE(cards->IsCardFilled(0));
    EXPECT_FALSE(cards->IsCardFilled(1));  // its record is missing: it stays empty for good
    EXPECT_EQ(cards->GetCard(5)->getChildrenCount(), aloneChildren);  // content at most once
    std::vector<std::string> texts;
    CollectTexts(cards->GetCard(0), texts);
    // The name comes in as GBK bytes and must be shown as UTF-8. The two lines below it are
    // baseGold and minGold.
    EXPECT_EQ(texts, (std::vector<std::string>{"普通场", "底分:10", "准入:100"}));

    ServerRecord multi;
    multi.id = 10031;
    servers.records.push_back(multi);
    cards->FillCards(&servers);  // no pass after the first that found a record
    EXPECT_FALSE(cards->IsCardFilled(1));
}

TEST_F(RoomCardsTest, TheHallsCardsFillFromTheServerList) {
    Open();
    CCGameRoomView* cards = Cards();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->getParent(), hall->GetMainGroup());
    // The hall fills its cards while frames run, and a single frame is enough here.
    h.step(1.0f / 30);
    EXPECT_TRUE(cards->IsBuilt());
    for (int i = 0; i < rooms::kBuiltInCount; ++i) EXPECT_TRUE(cards->IsCardFilled(i)) << i;
    EXPECT_EQ(cards->GetCard(1)->getTag(), 10031);
}

TEST_F(RoomCardsTest, FlagsGoLeftToRightBombMatchMulti) {
    Open();
    h.step(1.0f / 30);
    CCGameRoomView* cards = Cards();
    ASSERT_TRUE(cards->IsBuilt());
    // Picks out the flags by their height of 162.5 and leaves out the button's own normal image,
    // which is a sprite child as well. The string in each pair stays empty; the tests use the
    // count and the x positions.
    auto flags = [&](int index) {
        std::vector<std::pair<float, std::string>> out;
        for (CCObject* o : cards->GetCard(index)->getChildren()->data()) {
            CCSprite* sprite = dynamic_cast<CCSprite*>(o);
            if (sprite && sprite->getPositionY() == 162.5f && sprite != cards->GetCard(index)->GetNormalImage())
                out.push_back({sprite->getPositionX(), ""});
        }
        return out;
    };
    // 10037: its default flag only; 10032 (a contest server, multi): two flags; 10038 (bombs, multi): two.
    EXPECT_EQ(flags(0).size(), 1u);
    ASSERT_EQ(flags(2).size(), 2u);
    // The flags are read in child order, so these two checks also hold the order from left to
    // right. The second stands 65 further on.
    EXPECT_FLOAT_EQ(flags(2)[0].first, 275);
    EXPECT_FLOAT_EQ(flags(2)[1].first, 340);
    EXPECT_EQ(flags(3).size(), 2u);
}

TEST_F(RoomCardsTest, TheSinglePlayerCardOnlyToasts) {
    Open();
    Player(5000, 0, 10);
    hall->OnRoomCardClicked(rooms::kSinglePlayerId);
    CTopTip* tip = Child<CTopTip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(std::string(tip->GetLabel()->getString()), "单机模式暂不开放！");
    // The tap ends at the toast: nothing was sent under main command 2, the one that carries room
    // entry.
    EXPECT_TRUE(SubsSent(2).empty());
}

TEST_F(RoomCardsTest, ANewPlayerGetsTheDialogAndItsButtonEntersTheClassicRoom) {
    Open();
    Player(5000, 0, 4);  // four games: still new
    // 10031 is not the classic room, so the rule of five games applies, and four are one too few.
    hall->EnterRoom(10031);
    CEnterMiniRoomOnlyDlg* dialog = Child<CEnterMiniRoomOnlyDlg>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog->GetText()->getString()), "\"普通场\"游戏满5场，才能进入其它房间");
    EXPECT_TRUE(SubsSent(2).empty());

    // The button closes the dialog and enters the classic room at once. The dialog pointer must
    // not be used after this.
    dialog->GetLowStakesButton()->FireEvent(CButton::kEventClick);
    EXPECT_EQ(Child<CEnterMiniRoomOnlyDlg>(), nullptr);
    EXPECT_EQ(SubsSent(2), (std::vector<int>{12}));
    EXPECT_EQ(CGlobalData::GetInstance()->GetServer().id, 10037);
    EXPECT_EQ(CGlobalData::GetInstance()->GetAutoSeat(), 1);
}

TEST_F(RoomCardsTest, TheClassicRoomSkipsTheNewPlayerRuleAndFiveGamesOpenTheOthers) {
    Open();
    // No games at all, yet the classic room lets the player in; otherwise a new player could never
    // reach five.
    Player(5000, 0, 0);
    hall->EnterRoom(rooms::kClassicRoomId);
    EXPECT_EQ(Child<CEnterMiniRoomOnlyDlg>(), nullptr);
    EXPECT_EQ(SubsSent(2), (std::vector<int>{12}));

    // The entry above may have moved the state on, and ConnectRoom sends from the hall or room
    // state but not while logging in or seated.
    CGlobalData::GetInstance()->SetState(CGlobalData::kStateHall);
    // This is a copy, so the changed counts take effect with SetGameStats below.
    GameStats stats = CGlobalData::GetInstance()->GetUser()->GetGameStats();
    stats[2] = 2;
    stats[3] = 3;  // 0 + 2 + 3 = 5
    CGlobalData::GetInstance()->GetUser()->SetGameStats(stats);
    hall->EnterRoom(10031);
    EXPECT_EQ(Child<CEnterMiniRoomOnlyDlg>(), nullptr);
    EXPECT_EQ(CGlobalData::GetInstance()->GetServer().id, 10031);
}

TEST_F(RoomCardsTest, TooLittleGoldOpensTheMoneyPromptInEitherMode) {
    struct Case {
        int32_t gold, ingots;
        ChargeTip tip;
    };
    // Room 10031 asks for 1000 gold, so 250 is short by 750 and 50 by 950. The expected figures
    // fit one ingot for 100 gold, rounded up: 8 and 10. A recharge asks for the missing ingots, 8
    // - 3 = 5, while an exchange names all 8 however many are held. The last flag is true while
    // the gold still reaches the classic room's minimum of 100.
    const Case cases[] = {
        {250, 3, {CCGameHallView::kChargeRecharge, 5, 750, true}},   // 8 ingots needed, 3 held
        {250, 8, {CCGameHallView::kChargeExchange, 8, 750, true}},   // enough ingots to exchange
        {250, 80, {CCGameHallView::kChargeExchange, 8, 750, true}},
        {50, 0, {CCGameHallView::kChargeRecharge, 10, 950, false}},  // the classic room is out of reach too
    };
    Open();
    Player(0, 0, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        // Emptied for each case, so that a size of one means exactly one prompt from this entry.
        tips.clear();
        CGlobalData::GetInstance()->GetUser()->SetGold(c.gold);
        CGlobalData::GetInstance()->GetUser()->SetYuanbao(c.ingots);
        hall->EnterRoom(10031);
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0].mode, c.tip.mode);
        EXPECT_EQ(tips[0].amount, c.tip.amount);
        EXPECT_EQ(tips[0].shortfall, c.tip.shortfall);
        EXPECT_EQ(tips[0].lowStakes, c.tip.lowStakes);
    }
    EXPECT_TRUE(SubsSent(2).empty());
    // The prompt's low-stakes button goes straight to the classic room.
    CGlobalData::GetInstance()->GetUser()->SetGold(250);
    // The last case left the player too poor for the classic room. With 250 the prompt offers it
    // again and hands over the callback.
    hall->EnterRoom(10031);
    ASSERT_TRUE(lastLowStakes);
    lastLowStakes();
    EXPECT_EQ(SubsSent(2), (std::vector<int>{12}));
    EXPECT_EQ(CGlobalData::GetInstance()->GetServer().id, 10037);
}

TEST_F(RoomCardsTest, TooMuchGoldIsRefusedAndTheLimitsThemselvesAdmit) {
    Open();
    // One above the classic room's maximum of 50000.
    Player(50001, 0, 10);
    hall->EnterRoom(rooms::kClassicRoomId);
    CMessageBox* box = Child<CMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), "该场只允许金币低于50000的玩家进入，\n请选择更高级的房间吧！");
    EXPECT_TRUE(SubsSent(2).empty());

    for (int32_t gold : {50000, 100}) {  // exactly the maximum, exactly the minimum
        // Each admitted entry can change the state, so both amounts start from the hall again.
        CGlobalData::GetInstance()->SetState(CGlobalData::kStateHall);
        CGlobalData::GetInstance()->GetUser()->SetGold(gold);
        hall->EnterRoom(rooms::kClassicRoomId);
    }
    // One request for each amount, which shows that both limits are inclusive.
    EXPECT_EQ(SubsSent(2), (std::vector<int>{12, 12}));
}

TEST_F(RoomCardsTest, EntryNeedsAConnectionARecordAndAUser) {
    Open();
    LoginTarget login;
    hall->SetLoginCallback(&login, callfunc_selector(LoginTarget::OnStartLogin));
    SignIn();  // not connected
    hall->EnterRoom(rooms::kClassicRoomId);
    // Without a connection EnterRoom starts the login through the callback and does not go on to
    // the room.
    EXPECT_EQ(login.calls, 1);
    Connect();
    CGlobalData::GetInstance()->SetState(CGlobalData::kStateHall);
    // EnterRoom drops an unknown room silently, whereas ConnectRoom called directly shows a
    // message box for it.
    hall->EnterRoom(4242);  // no such room
    EXPECT_EQ(Child<CMessageBox>(), nullptr);
    EXPECT_TRUE(SubsSent(2).empty());
}

TEST_F(RoomCardsTest, AMemberTableRoomIsEnteredWithoutAutoSeat) {
    Open();
    Player(5000, 0, 10);
    // 10036 is a member table room: the player picks a table there, so automatic seating is off
    // and the member flag is set.
    hall->EnterRoom(10036);
    EXPECT_EQ(CGlobalData::GetInstance()->GetAutoSeat(), 0);
    EXPECT_EQ(CGlobalData::GetInstance()->IsMemberTableRoom(), 1);
}

TEST_F(RoomCardsTest, QuickStartTakesTheFirstRoomThatFitsElseTheClassicRoom) {
    Open();
    Player(1500, 0, 10);  // 10031 (1000..200000) is listed before 10037
    hall->QuickStart();
    EXPECT_EQ(CGlobalData::GetInstance()->GetServer().id, 10031);

    CGlobalData::GetInstance()->SetState(CGlobalData::kStateHall);
    // Close to the top of a 32-bit signed integer, 2147483647, but still below it, so the value
    // does not wrap to a negative one.
    CGlobalData::GetInstance()->GetUser()->SetGold(2050000000);  // above every room but the hall
    hall->QuickStart();
    // The classic room, through all its rules: too much gold for it.
    EXPECT_EQ(BoxText(Child<CMessageBox>()), "该场只允许金币低于50000的玩家进入，\n请选择更高级的房间吧！");
    // The single request is from the first quick start; the refused one added none.
    EXPECT_EQ(SubsSent(2), (std::vector<int>{12}));
}

// The busy overlay comes only with a request that went out.
TEST_F(RoomCardsTest, ConnectRoomSendsAndShadesOnlyWhereItMay) {
    struct Case {
        int32_t room;
        int32_t state;
        int main;
        bool sent;
    };
    // Entering goes out under main command 2 from the hall or from another room. Leaving goes out
    // under main command 3, from a room but not from the hall.
    const Case cases[] = {
        {10031, CGlobalData::kStateHall, 2, true},
        {10031, CGlobalData::kStateRoom, 2, true},
        {10031, CGlobalData::kStateLoggingIn, 2, false},
        {10031, CGlobalData::kStateSeated, 2, false},
        {rooms::kLeaveRoomId, CGlobalData::kStateRoom, 3, true},
        {rooms::kLeaveRoomId, CGlobalData::kStateHall, 3, false},
    };
    Open();
    Player(5000, 0, 10);
    // The lists of sent commands grow over the whole test, so each case counts what was added
    // since the one before.
    size_t before2 = 0, before3 = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.room) + " in state " + std::to_string(c.state));
        // An overlay left by the previous case would make a refused request look as if it had
        // shaded the hall.
        if (Busy()) hall->getParent()->removeChildByTag(CCGameHallView::kBusyTag, true);
        CGlobalData::GetInstance()->SetState(c.state);
        hall->ConnectRoom(c.room, 1);
        const size_t now2 = SubsSent(2).size(), now3 = SubsSent(3).size();
        const size_t sent = c.main == 2 ? now2 - before2 : now3 - before3;
        EXPECT_EQ(sent, c.sent ? 1u : 0u);
        EXPECT_EQ(Busy() != nullptr, c.sent);
        // The phase is set in the refused cases too: 1 for leaving and 2 for entering.
        EXPECT_EQ(CGlobalData::GetInstance()->GetLoginPhase(), c.room == rooms::kLeaveRoomId ? 1 : 2);
        before2 = now2;
        before3 = now3;
    }
}

TEST_F(RoomCardsTest, ConnectRoomRefusesWithoutARecordOrAConnection) {
    Open();
    SignIn();
    hall->ConnectRoom(4242, 1);
    EXPECT_EQ(BoxText(Child<CMessageBox>()), "亲，重新登录试试^_^");
    // The first box has to go, as the next lookup could otherwise find it in place of the new one.
    Child<CMessageBox>()->removeFromParentAndCleanup(true);
    hall->ConnectRoom(10031, 1);  // not connected
    EXPECT_EQ(BoxText(Child<CMessageBox>()), "亲，连接失败了耶,请重新连接");
    EXPECT_EQ(CGlobalData::GetInstance()->GetServer().id, 10031);  // the record is stored first
    EXPECT_EQ(Busy(), nullptr);
}

// After the room step the room server is reached through the seam; one overlay under the tag.
TEST_F(RoomCardsTest, ConnectRoomGoesOnToTheRoomServerWithOneOverlay) {
    Open();
    Player(5000, 0, 10);
    int connects = 0;
    // The callback holds connects by reference, so it must not run after this test has returned.
    GetHallScreenSeams().connectRoomServer = [&] {
        ++connects;
        EXPECT_EQ(CGlobalData::GetInstance()->GetLoginPhase(), 2);
        // The login layer's room login puts its own connecting overlay in the place of any other.
        hall->getParent()->removeChildByTag(CCGameHallView::kBusyTag, true);
        hall->getParent()->addChild(CCLayer::create(), 0, CCGameHallView::kBusyTag);
    };
    hall->ConnectRoom(10031, 1);
    // The room step has been sent but the seam has not been called yet, so this overlay is not the
    // one the seam adds.
    EXPECT_EQ(BusyCount(), 1);  // the hall's own, while the room step leaves
    // The room server comes after the room step has left the queue, within the frames of a second.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return connects == 1; }, std::chrono::milliseconds(3000),
                                       [&] { h.step(1.0f / 30); }));
    EXPECT_EQ(SubsSent(2), (std::vector<int>{12}));
    EXPECT_EQ(BusyCount(), 1);
    // Frames run on well past the first call to catch a second connect.
    h.advance(1.5f);
    EXPECT_EQ(connects, 1);  // once

    // A room server that can't be reached leaves no overlay of the hall's.
    hall->getParent()->removeChildByTag(CCGameHallView::kBusyTag, true);
    CGlobalData::GetInstance()->SetState(CGlobalData::kStateHall);
    // This seam closes the socket and puts up no overlay, so the one from the hall is left for the
    // hall itself to take away.
    GetHallScreenSeams().connectRoomServer = [&] { CGlobalData::GetInstance()->CloseSocket(0); };
    hall->ConnectRoom(10031, 1);
    EXPECT_EQ(BusyCount(), 1);
    h.advance(1.5f);
    EXPECT_EQ(BusyCount(), 0);
}

TEST_F(RoomCardsTest, TheMemberTablesReplaceTheCardsAndTheReturnArrowLeaves) {
    Open();
    Player(5000, 0, 10);
    // Marks the current room as a member table room. Without that the return arrow used further
    // down would do nothing.
    hall->EnterRoom(10036);
    // The tip is made visible first; a tip that was hidden anyway would not prove that
    // ShowTableList hides it. The call to at() throws if the button is absent.
    dynamic_cast<CTipButton*>(hall->GetTipButtons().at(1))->GetTip()->setVisible(true);  // the settings button's tip, shown
    hall->ShowTableList();
    EXPECT_EQ(hall->GetRoomView(), nullptr);
    EXPECT_EQ(hall->GetQuickStartButton(), nullptr);
    ASSERT_NE(hall->GetTableView(), nullptr);
    EXPECT_EQ(hall->GetTableView()->getParent(), hall->GetMainGroup());
    EXPECT_TRUE(hall->GetReturnButton()->isVisible());
    EXPECT_FALSE(hall->GetHotButton()->isVisible());
    ASSERT_GE(hall->GetTipButtons().size(), 2u);
    EXPECT_FALSE(dynamic_cast<CTipButton*>(hall->GetTipButtons()[1])->GetTip()->isVisible());  // settings
    EXPECT_FALSE(hall->GetSpeakerGroup()->isVisible());
    EXPECT_FALSE(hall->GetMissionStripLayer()->isVisible());
    hall->ShowTableList();
    // The fixture's counter goes up with each list made, so calling again replaces the list and
    // does not reuse it.
    EXPECT_EQ(tableViews, 2);  // the list is made anew

    // The leave request is sent from the room state and refused in the hall state, so the state is
    // set before the arrow is pressed.
    CGlobalData::GetInstance()->SetState(CGlobalData::kStateRoom);
    hall->OnReturnClicked();
    EXPECT_EQ(CGlobalData::GetInstance()->GetState(), 9);
    EXPECT_EQ(CGlobalData::GetInstance()->GetLoginPhase(), 1);
    EXPECT_EQ(SubsSent(3), (std::vector<int>{12}));

    // Back in the hall after the new login: the cards return.
    hall->CloseSubViews();
    EXPECT_EQ(hall->GetTableView(), nullptr);
    EXPECT_NE(hall->GetRoomView(), nullptr);
    EXPECT_NE(hall->GetQuickStartButton(), nullptr);
    EXPECT_FALSE(hall->GetReturnButton()->isVisible());
    EXPECT_TRUE(hall->GetSpeakerGroup()->isVisible());
}

TEST_F(RoomCardsTest, TheReturnArrowDoesNothingOutsideAMemberTableRoom) {
    Open();
    Player(5000, 0, 10);
    // No member table room was entered, so the arrow must neither change the state nor send a
    // leave request.
    hall->OnReturnClicked();
    EXPECT_EQ(CGlobalData::GetInstance()->GetState(), CGlobalData::kStateHall);
    EXPECT_TRUE(SubsSent(3).empty());
}

TEST_F(RoomCardsTest, ATapOnTheClassicCardAsksForTheRoom) {
    Open();
    // With no games played, the tap passes only because the first card is the classic room;
    // another card would bring up the new player dialog.
    Player(5000, 0, 0);
    h.step(1.0f / 30);
    // The first card, top left: (512 - 295.625, 596.5 - 112.5).
    h.tap(216.375f, 484);
    EXPECT_EQ(SubsSent(2), (std::vector<int>{12}));
    EXPECT_EQ(CGlobalData::GetInstance()->GetServer().id, 10037);
    EXPECT_NE(Busy(), nullptr);
}

TEST_F(RoomCardsTest, Snapshot) {
    Open();
    Player(5000, 0, 10);
    h.advance(0.5f);
    h.snapshot("hall_room_cards.png");
    // Added by hand, without going through EnterRoom, because ten games would not bring the dialog
    // up.
    CEnterMiniRoomOnlyDlg* dialog = CEnterMiniRoomOnlyDlg::create();
    hall->addChild(dialog);
    h.advance(0.1f);
    h.snapshot("hall_new_player_dialog.png");
}
