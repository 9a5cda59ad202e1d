/*
 * Delivers hall messages while the table is on screen and checks what they change: the user's
 * data, the seats, toasts, message boxes, loudspeaker lines, local logs and packets sent back.
 * Small builders write each body field by field, and Deliver hands it over under its main and sub
 * command. Toasts and the other recorded outputs add up within a test, so an exact list also
 * proves that the remaining messages showed nothing. Many reactions need a signed-in user and
 * seated players, so the order of SignInWithLogs, SeatAll and Deliver is part of a test.
 */
#include <functional>

#include "core/records/RewardEntry.h"
#include "core/rewards/GiftViewHook.h"
#include "core/user/IUser.h"
#include "table/records/RoundResult.h"
#include "table/result/CCOneGameEndView.h"
#include "table/seat/CZorVanHead.h"
#include "tests/core/BroadcastBodies.h"
#include "tests/table/HallSideFixture.h"

using namespace cocos2d;
using tabletest::HallSideTest;
using tabletest::RecordingAnimPlayer;
namespace bb = broadcastbody;

namespace {
const char kGbkName[] = "\xd5\xc5\xc8\xfd";  // 张三 in GBK
const uint32_t kRight = 101;  // chair 1 when I sit at chair 0
const uint32_t kLeft = 102;

// 5/101 for the user with the given items; the place of an empty list's item is 0xEE.
std::vector<uint8_t> ProfileBody(int32_t userId, const std::vector<ItemCount>& items) {
    PacketBuffer b;
    b.AppendI32(userId);
    // Filler with a value unlike the real fields, so that a reader which takes a wrong offset ends
    // up with visibly wrong numbers.
    for (int i = 0; i < 3; ++i) b.AppendU8(0xEE);
    b.AppendU8(2);                                       // VIP level
    for (int32_t v : {31, 32, 17, 34}) b.AppendI32(v);  // InfoB, InfoC, level, InfoD
    // Eight values from 200 to 207; the last one, 207, is what GameStats[7] must show.
    for (int32_t i = 0; i < 8; ++i) b.AppendI32(200 + i);
    // The third value is the gold. 70000 does not fit in 16 bits, so a read of the wrong width
    // would show.
    for (int32_t w : {500, 600, 70000, 8, 9}) b.AppendI32(w);
    b.AppendI32(-1);
    // A text of variable length stands before the items, so the reader must use its length to find
    // the item count and the two values at the end.
    b.AppendString("a long wealth text that is read past");
    b.AppendI32(static_cast<int32_t>(items.size()));
    for (const ItemCount& item : items) {
        b.AppendI32(item.itemId);
        b.AppendI32(item.count);
    }
    // An empty list still takes the eight bytes of one item. A reader that did not step over them
    // would take 0xEE bytes for ValueG.
    if (items.empty())
        for (int i = 0; i < 8; ++i) b.AppendU8(0xEE);
    b.AppendI32(0x11223344);  // ValueG
    b.AppendI32(55);          // ValueH
    // Copies the bytes out before the buffer goes away at the end of the function. The two
    // pointers choose the vector's range constructor.
    return {b.GetData(), b.GetData() + b.GetSize()};
}

// The gold is again the third value, 9000. Unlike the profile body, an empty list leaves no
// placeholder here.
std::vector<uint8_t> WealthBody(const std::vector<ItemCount>& items) {
    PacketBuffer b;
    for (int32_t w : {7, 8, 9000, 10, 11}) b.AppendI32(w);
    b.AppendI32(0);
    b.AppendString("x");
    b.AppendI32(static_cast<int32_t>(items.size()));
    for (const ItemCount& item : items) {
        b.AppendI32(item.itemId);
        b.AppendI32(item.count);
    }
    return {b.GetData(), b.GetData() + b.GetSize()};
}

// The count n is given apart from the ids, so a test can announce more or fewer entries than the
// body holds.
std::vector<uint8_t> SeatItemsBody(uint32_t user, uint32_t n, const std::vector<int32_t>& ids) {
    PacketBuffer b;
    b.AppendU32(user);
    b.AppendU32(n);
    for (int32_t id : ids) {
        b.AppendI32(id);
        b.AppendI32(1);
    }
    return {b.GetData(), b.GetData() + b.GetSize()};
}
}  // namespace

// --- every reaction with a body one byte short changes nothing ---

TEST_F(HallSideTest, TruncatedBodiesChangeNothing) {
    SignInWithLogs();
    SeatAll(0);
    game->SetSeated(0);  // a misread 53/106 would send 3/15 or leave
    IUser* user = global->GetUser();
    // A marker value: 5/101, 5/102 and 53/100 all write the gold, so a body that got through would
    // replace 1234.
    user->SetGold(1234);
    // Starts at 0 because a profile refresh for any user sets it to 1.
    global->SetKickAllowed(0);
    struct Case {
        uint16_t mainCmd, subCmd;
        std::vector<uint8_t> body;
    };
    PacketBuffer used;
    for (uint32_t v : {kRight, kLeft, 3u, 1u}) used.AppendU32(v);
    const std::vector<Case> cases = {
        {0, 110, bb::Speaker("a", "line", 1)},
        {0, 113, bb::HighMultiple(48, kGbkName)},
        {0, 114, bb::CleanSweep(kGbkName)},
        {5, 101, ProfileBody(kMe, {})},
        {5, 102, I32s({99})},
        {5, 142, I32s({0x00010001})},
        {51, 101, I32s({3, 1})},
        {51, 102, I32s({1})},
        {51, 103, Bytes(used)},
        {51, 104, I32s({kRight, 60, 8, 5})},
        {53, 100, WealthBody({{61, 1}})},
        {53, 106, I32s({5})},
        {53, 108, SeatItemsBody(kRight, 0, {})},
    };
    // Compared with a count taken beforehand, so the check does not depend on the log being empty
    // at the start.
    const size_t logsBefore = CLocalLogMgr::GetInstance()->buyLogs.size();
    // The cases run one after the other on the same table, and the checks after the loop cover
    // their sum.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mainCmd << "/" << c.subCmd);
        Deliver(c.mainCmd, c.subCmd, Cut(c.body));
    }
    EXPECT_TRUE(Toasts().empty());
    EXPECT_TRUE(speakerLines.empty());
    EXPECT_EQ(1234, user->GetGold());
    EXPECT_EQ(0, global->IsKickAllowed());
    EXPECT_EQ(logsBefore, CLocalLogMgr::GetInstance()->buyLogs.size());
    EXPECT_TRUE(CLocalLogMgr::GetInstance()->personLogs.empty());
    EXPECT_EQ(0, contestRefreshes);
    EXPECT_TRUE(Others().empty());  // neither 3/15 nor a leave
}

// --- main 0 ---

TEST_F(HallSideTest, ALoudspeakerLineGoesToTheLogAndTheTablesLoudspeaker) {
    SignInWithLogs();
    Deliver(0, 110, bb::Speaker(kGbkName, "hello", 7));
    ASSERT_EQ(1u, speakerLines.size());
    EXPECT_EQ("[张三] hello", speakerLines[0].first);
    EXPECT_EQ(7, speakerLines[0].second);
    // Calling back() on an empty container is undefined, so this check has to stop the test first.
    ASSERT_FALSE(CLocalLogMgr::GetInstance()->speakerLogs.empty());
    EXPECT_EQ("[张三] hello", CLocalLogMgr::GetInstance()->speakerLogs.back().str);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(HallSideTest, HighMultipleAndCleanSweepAreGoldToasts) {
    Deliver(0, 113, bb::HighMultiple(48, kGbkName));
    Deliver(0, 114, bb::CleanSweep(kGbkName));
    // Sent last on purpose: the list below has two toasts, so this third message must have added
    // none.
    Deliver(0, 100, bb::TopTip("dropped at the table"));
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((std::vector<std::string>{"张三 打出了 48 倍的超高倍数，\n还有人能超越吗？", "张三 把对方清光了,还有谁敢去挑战他"}),
              Toasts());
}

TEST_F(HallSideTest, ReloginSetsStateNineAndReplacesTheTableWithAFreshLoginScene) {
    CCScene* login = nullptr;
    CGlobalData::SetHallSceneFactory([&] {
        login = CCScene::create();
        return login;
    });
    Deliver(0, 120, {});
    // The director swaps scenes at the start of a frame, so the running scene is still the table
    // until one frame has run.
    h.step(0);
    EXPECT_EQ(9, global->GetState());
    ASSERT_NE(nullptr, login);
    EXPECT_EQ(login, h.director()->getRunningScene());
    // The factory is static and its lambda refers to the local variable login, so it must not
    // outlive this test.
    CGlobalData::SetHallSceneFactory(nullptr);
}

// --- main 2 ---

TEST_F(HallSideTest, FreeGoldIsAMessageBoxAndALoudspeakerLineAtTheTable) {
    // Two messages go in, but one box and one loudspeaker line come out. The same text appears in
    // the box and in the log, and the line carries -1 where a spoken one carries the sender's
    // value.
    SignInWithLogs();
    Deliver(2, 100, {});
    Deliver(2, 150, I32s({1, 2, 3}));
    EXPECT_EQ(std::vector<std::string>{"恭喜您，成功领取免费金币！"}, Boxes());
    ASSERT_EQ(1u, speakerLines.size());
    EXPECT_EQ(-1, speakerLines[0].second);
    EXPECT_EQ("恭喜您，成功领取免费金币！", CLocalLogMgr::GetInstance()->speakerLogs.back().str);
    EXPECT_TRUE(Toasts().empty());
}

// --- main 3 ---

TEST_F(HallSideTest, MemberTableMessagesKeepTheGlobalStore) {
    // Builds one table record. The word before the name is the number of players, 1, which the
    // state message below later changes to 3.
    auto table = [](uint16_t id, int32_t owner) {
        PacketBuffer b;
        b.AppendU16(id);
        b.AppendU16(0);
        b.AppendI32(owner);
        b.AppendI32(10);
        b.AppendI32(100);
        b.AppendU16(1);
        b.AppendString("t");
        return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetSize());
    };
    PacketBuffer list;
    list.AppendU16(2);
    list.AppendU16(0);
    std::vector<uint8_t> body = Bytes(list);
    for (auto t : {table(4, 40), table(5, 50)}) body.insert(body.end(), t.begin(), t.end());
    // One byte missing from the second record drops the whole list, even though the first record
    // is complete.
    Deliver(3, 151, Cut(body));
    EXPECT_TRUE(global->GetTables().empty());
    Deliver(3, 151, body);
    ASSERT_EQ(2u, global->GetTables().size());
    // Id 4 is already stored, so the record is replaced and not added: the owner goes from 40 to
    // 44, and one table is left after the removal at the end.
    Deliver(3, 152, table(4, 44));
    EXPECT_EQ(44, global->FindTable(4)->ownerId);
    PacketBuffer state;
    // The first word is the table id and the last the number of players: table 5 goes from 1 to 3.
    for (uint16_t w : {5, 8, 3}) state.AppendU16(w);
    Deliver(3, 153, Cut(Bytes(state)));
    EXPECT_EQ(1, global->FindTable(5)->players);
    Deliver(3, 153, Bytes(state));
    EXPECT_EQ(3, global->FindTable(5)->players);
    PacketBuffer removed;
    removed.AppendU16(4);
    Deliver(3, 141, Cut(Bytes(removed)));
    EXPECT_NE(nullptr, global->FindTable(4));
    Deliver(3, 141, Bytes(removed));
    EXPECT_EQ(nullptr, global->FindTable(4));
    EXPECT_EQ(1u, global->GetTables().size());
}

// --- main 5 ---

TEST_F(HallSideTest, MyProfileRefreshStoresTheUserAndMySeat) {
    SignInWithLogs();
    SeatAll(0);
    global->SetKickAllowed(0);
    // Item 11 drives the loudspeaker count, so its 3 must come out in speakerCounts. The user id
    // decides whether the rest of the body is stored at all.
    Deliver(5, 101, ProfileBody(kMe, {{11, 3}, {48, 2}, {60, 1}}));
    IUser* user = global->GetUser();
    EXPECT_EQ(2, user->GetVipLevel());
    EXPECT_EQ(0x11223344, user->GetValueG());
    EXPECT_EQ(55, user->GetValueH());
    EXPECT_EQ(70000, user->GetGold());
    EXPECT_EQ(2, user->GetItemCount(48));
    const SeatInfo& mine = game->GetMyPlayer()->GetSeatInfo();
    // The seat's copy must match the body's order 31, 32, 17, 34: InfoC is the second value, the
    // level the third and InfoD the fourth.
    EXPECT_EQ(32, mine.InfoC);
    EXPECT_EQ(2, mine.VipLevel);
    EXPECT_EQ(17, mine.Level);
    EXPECT_EQ(34, mine.InfoD);
    EXPECT_EQ(70000, mine.Gold);
    EXPECT_EQ(207, mine.GameStats[7]);
    EXPECT_EQ(1, global->IsKickAllowed());
    EXPECT_EQ(1, global->IsSpeakerReady());
    EXPECT_EQ(std::vector<int32_t>{3}, speakerCounts);
    EXPECT_EQ(1, contestRefreshes);
}

// The three of item 11 belong to the other user. The loudspeaker is still told a count, but it is
// mine, which is 0, and neither my data nor the other player's seat takes values from the body.
TEST_F(HallSideTest, AnotherUsersProfileRefreshOnlyLetsTheKickGoAgain) {
    SignInWithLogs();
    SeatAll(0);
    global->SetKickAllowed(0);
    Deliver(5, 101, ProfileBody(kRight, {{11, 3}}));
    EXPECT_EQ(0, global->GetUser()->GetVipLevel());
    EXPECT_EQ(0, game->GetMyPlayer()->GetSeatInfo().InfoC);
    EXPECT_EQ(0, game->GetPlayer(1)->GetSeatInfo().InfoC);
    EXPECT_EQ(1, global->IsKickAllowed());
    EXPECT_EQ(std::vector<int32_t>{0}, speakerCounts);
    EXPECT_EQ(0, contestRefreshes);
}

TEST_F(HallSideTest, GoldLevelUpAndShareRewardAtTheTable) {
    Deliver(5, 102, I32s({77}));  // no user: nothing
    SignInWithLogs();
    SeatAll(0);
    Deliver(5, 102, I32s({77}));
    EXPECT_EQ(77, global->GetUser()->GetGold());
    EXPECT_EQ(77, game->GetMyPlayer()->GetSeatInfo().Gold);
    // The new level, 8, follows a 32-bit value; then comes the number of rewards, 1, and four
    // words for that reward.
    PacketBuffer level;
    level.AppendI32(1);
    level.AppendU16(8);
    level.AppendU16(1);
    for (uint16_t w : {0, 500, 0, 0}) level.AppendU16(w);  // 500 gold
    // The cut body must leave no toast; the count of three below would be four if it did.
    Deliver(5, 110, Cut(Bytes(level)));
    Deliver(5, 110, Bytes(level));
    // The second word decides the text: 1 when the gift pack was given, 0 when it was already
    // taken today.
    PacketBuffer shared;
    shared.AppendU16(1);
    shared.AppendU16(1);
    Deliver(5, 142, Bytes(shared));
    PacketBuffer once;
    once.AppendU16(1);
    once.AppendU16(0);
    Deliver(5, 142, Bytes(once));
    const std::vector<std::string> toasts = Toasts();
    ASSERT_EQ(3u, toasts.size());
    // Finding the text at position 0 checks the beginning only, so the reward part after it is
    // left open.
    EXPECT_EQ(0u, toasts[0].find("您已经升到8级"));
    EXPECT_EQ("分享成功，获得分享大礼包一个，给您放到背包里了。", toasts[1]);
    EXPECT_EQ("分享成功，一天只能领取一次礼包哦，明天再领取吧!", toasts[2]);
}

// --- main 50 ---

TEST_F(HallSideTest, MissionRefusalsAreMessageBoxesThatTakeTheBusyOverlayAway) {
    for (uint16_t sub : {201, 401}) {
        // A new overlay goes on for each refusal, because the message before has already removed
        // the earlier one. It is found by its tag.
        game->addChild(CCNode::create(), 0, 3344);
        Deliver(50, sub, {});
        EXPECT_EQ(nullptr, game->getChildByTag(3344)) << sub;
    }
    EXPECT_EQ((std::vector<std::string>{"哎呦，获取任务失败,请稍后再试", "每天只能刷新3次"}), Boxes());
}

TEST_F(HallSideTest, MissionListsAreStoredAndAGiftListOpensThePopup) {
    SignInWithLogs();
    PacketBuffer lists;
    lists.AppendU16(1);
    lists.AppendU16(9);  // offered 9
    lists.AppendU16(0);
    for (int i = 0; i < 4; ++i) lists.AppendU16(0);
    lists.AppendU16(0);
    Deliver(50, 202, Cut(Bytes(lists)));
    EXPECT_EQ(0, global->GetUser()->GetOfferedMissionCount());
    Deliver(50, 202, Bytes(lists));
    ASSERT_EQ(1, global->GetUser()->GetOfferedMissionCount());
    EXPECT_EQ(9, global->GetUser()->GetOfferedMissionId(0));

    std::vector<size_t> opened;
    // Stands in for the popup and notes how many rewards it was opened with; the node it returns
    // takes the place of the view.
    SetGiftViewFactory([&](const std::vector<RewardEntry>& rewards) -> CCNode* {
        opened.push_back(rewards.size());
        return CCNode::create();
    });
    PacketBuffer gifts;
    // The second word is the number of rewards, 2, followed by four words for each.
    gifts.AppendU16(0);
    gifts.AppendU16(2);
    for (uint16_t w : {0, 100, 0, 0, 1, 2, 0, 0}) gifts.AppendU16(w);
    Deliver(50, 205, Cut(Bytes(gifts)));
    Deliver(50, 205, Bytes(gifts));
    PacketBuffer none;
    none.AppendU16(0);
    none.AppendU16(0);
    // A list without rewards must not open a popup. With the cut body dropped as well, the factory
    // is called once, with 2.
    Deliver(50, 205, Bytes(none));
    // The lambda refers to the local vector, so the factory is taken away before the checks can
    // end the test.
    SetGiftViewFactory(nullptr);
    EXPECT_EQ(std::vector<size_t>{2}, opened);
}

// --- main 51 ---

TEST_F(HallSideTest, BoughtItemsAreToastedWhenKnownAndLoggedAlways) {
    SignInWithLogs();
    Deliver(51, 101, I32s({3, 2}));
    // Item 999 is unknown and has no name to show, so it gets no toast, but the purchase is logged
    // all the same.
    Deliver(51, 101, I32s({999, 1}));
    EXPECT_EQ(std::vector<std::string>{"恭喜你购买 kiss 成功"}, Toasts());
    const auto& logs = CLocalLogMgr::GetInstance()->buyLogs;
    ASSERT_EQ(2u, logs.size());
    EXPECT_EQ(999, logs.back().itemId);
    EXPECT_EQ(0, global->GetUser()->GetItemCount(3));  // 53/100 brings the items
}

// Codes 2 and 4 share one text, and 3, which has none of its own, falls back to the general line.
// Each code must give exactly one toast, in the order sent.
TEST_F(HallSideTest, ItemUseFailuresHaveTheirTexts) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {1, "您没有这个道具，请到商城购买"},       {2, "哎呦，您使用道具失败,请稍后再试"},
        {4, "哎呦，您使用道具失败,请稍后再试"},    {8, "亲，您的等级不够喔！"},
        {15, "亲，使用道具错误，请稍后再试或联系客服解决"}, {3, "Cannot estimate!"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        Deliver(51, 102, I32s({c.first}));
        expected.push_back(c.second);
    }
    EXPECT_EQ(expected, Toasts());
}

// Adds a signed-in user, three seats and a recording effects player, so that a test can read the
// item and both end points of an effect instead of watching it.
class ItemUsedTest : public HallSideTest {
protected:
    void SetUp() override {
        HallSideTest::SetUp();
        SignInWithLogs();
        SeatAll(0);
        recorder = RecordingAnimPlayer::create();
        game->SetAnimPlayer(recorder);
    }
    // The order of the fields is giver, receiver, item, count; the toast and the flight direction
    // both follow from it.
    void Used(uint32_t a, uint32_t b, int32_t item, int32_t count) {
        PacketBuffer body;
        body.AppendU32(a);
        body.AppendU32(b);
        body.AppendI32(item);
        body.AppendI32(count);
        Deliver(51, 103, Bytes(body));
    }
    RecordingAnimPlayer* recorder = nullptr;
};

TEST_F(ItemUsedTest, AGiftBetweenOthersNamesBothAndFliesBetweenTheirHeads) {
    Used(kRight, kLeft, 29, 3);
    EXPECT_EQ(std::vector<std::string>{"p1赠送p2flowerX3 p2魅力+5"}, Toasts());
    ASSERT_EQ(1u, recorder->calls.size());
    EXPECT_EQ(29, recorder->calls[0].itemId);
    EXPECT_TRUE(recorder->calls[0].from.equals(game->GetPlayer(1)->GetHeadPosition()));
    EXPECT_TRUE(recorder->calls[0].to.equals(game->GetPlayer(2)->GetHeadPosition()));
    EXPECT_TRUE(CLocalLogMgr::GetInstance()->personLogs.empty());
}

TEST_F(ItemUsedTest, AnEggIsThrownWithTheChangeAsItIs) {
    Used(kMe, kRight, 2, 1);
    EXPECT_EQ(std::vector<std::string>{"您砸p1eggX1 p1魅力-5"}, Toasts());
    const auto& logs = CLocalLogMgr::GetInstance()->personLogs;
    ASSERT_EQ(1u, logs.size());
    EXPECT_EQ(1, logs[0].logtype);
    EXPECT_EQ("p1", logs[0].name);
}

// Giver and receiver are both me, so both entries are written, the receiving one of type 2 before
// the giving one of type 1, while the effect still plays once.
TEST_F(ItemUsedTest, OnMyselfBothLogsAndTwiceYou) {
    Used(kMe, kMe, 3, 2);
    EXPECT_EQ(std::vector<std::string>{"您赠送您kissX2 您魅力+5"}, Toasts());
    const auto& logs = CLocalLogMgr::GetInstance()->personLogs;
    ASSERT_EQ(2u, logs.size());
    EXPECT_EQ(2, logs[0].logtype);
    EXPECT_EQ(1, logs[1].logtype);
    EXPECT_EQ(1u, recorder->calls.size());
}

TEST_F(ItemUsedTest, ALongNameIsCutBelowWidthTenAndNonCharmItemsOrMissingSeatsShowNothing) {
    Msg(121, TableUserBody(7, 2, kLeft));
    // Seats the left player again under a long name. Nine letters, averyvery, are what remains of
    // it in the toast.
    Msg(120, SitBody(7, 2, kLeft, "averyverylongname"));
    Used(kLeft, kMe, 3, 1);
    EXPECT_EQ(std::vector<std::string>{"averyvery赠送您kissX1 您魅力+5"}, Toasts());
    Used(kRight, kLeft, 70, 1);     // not a charm item
    Used(kRight, kLeft, 999, 1);    // unknown
    Used(kRight, 4242, 3, 1);       // nobody seated
    EXPECT_EQ(1u, Toasts().size());
    EXPECT_EQ(1u, recorder->calls.size());
}

TEST_F(HallSideTest, ItemUsedMakesTheEffectsPlayerWhenTheTableHasNone) {
    SignInWithLogs();
    SeatAll(0);
    // The player is taken away so that the message itself has to make one and attach it to the
    // table at the right height.
    game->SetAnimPlayer(nullptr);
    PacketBuffer body;
    for (uint32_t v : {kRight, kLeft, 3u, 1u}) body.AppendU32(v);
    Deliver(51, 103, Bytes(body));
    ASSERT_NE(nullptr, game->GetAnimPlayer());
    EXPECT_EQ(game, game->GetAnimPlayer()->getParent());
    EXPECT_EQ(CZorVanGame::kAnimPlayerZ, game->GetAnimPlayer()->getZOrder());
}

TEST_F(HallSideTest, BeautyGainedReducesMyTimedItemAndAddsToTheResultRow) {
    SignInWithLogs();
    SeatAll(0);
    TimedItem timed;
    timed.itemId = 60;
    timed.remaining = 20;
    global->GetUser()->SetTimedItems({timed});
    RoundResult result;
    CCOneGameEndView* panel = CCOneGameEndView::create(result, 0);
    ASSERT_NE(nullptr, panel);
    game->addChild(panel);
    // The table reaches the panel through this pointer, while addChild above keeps the
    // autoreleased node alive. Both are needed.
    game->SetEndPanel(panel);
    // The messages add to what the row already shows, so the checks compare with this value and
    // not with zero.
    const int32_t before = panel->GetBeautyValue(1);

    // For my own item the amount is taken off the time left: 20 - 5 = 15.
    Deliver(51, 104, I32s({kMe, 60, 8, 5}));
    EXPECT_EQ(15, global->GetUser()->FindTimedItem(60)->remaining);
    Deliver(51, 104, I32s({kRight, 60, 9, 4}));
    EXPECT_EQ(before + 4, panel->GetBeautyValue(1));
    // Another kind, an item that is no beauty, or one the table lacks: nothing.
    Deliver(51, 104, I32s({kMe, 60, 7, 5}));
    Deliver(51, 104, I32s({kMe, 70, 8, 5}));
    Deliver(51, 104, I32s({kMe, 999, 8, 5}));
    EXPECT_EQ(15, global->GetUser()->FindTimedItem(60)->remaining);
    // A longer body is read for its four fields.
    Deliver(51, 104, I32s({kRight, 60, 8, 1, 77}));
    // 4 from the first message and 1 from this one; the messages between them added nothing.
    EXPECT_EQ(before + 5, panel->GetBeautyValue(1));
}

// --- main 53 ---

TEST_F(HallSideTest, WealthRebuildsMySeatsBeautiesAndTheCounts) {
    Deliver(53, 100, WealthBody({{61, 1}}));  // no user: nothing stored
    EXPECT_EQ(0, contestRefreshes);
    SignInWithLogs();
    SeatAll(0);
    // Of these five items only 61 and 62 are beauties and reach my seat. The 4 of item 11 becomes
    // the loudspeaker count.
    Deliver(53, 100, WealthBody({{61, 1}, {11, 4}, {70, 1}, {62, 2}, {48, 6}}));
    EXPECT_EQ(9000, global->GetUser()->GetGold());
    EXPECT_EQ((std::vector<int32_t>{61, 62}), game->GetMyPlayer()->GetBeautyItems());
    EXPECT_EQ(std::vector<int32_t>{4}, speakerCounts);
    EXPECT_EQ(1, contestRefreshes);
}

// One ingot gives 100 gold, so 5 show as 500. No one is seated here, and the request for a seat,
// 3/15, goes out with an empty body.
TEST_F(HallSideTest, ExchangedIngotsAskForASeatOnlyWhileStanding) {
    Deliver(53, 106, I32s({5}));
    EXPECT_EQ(std::vector<std::string>{"亲，您成功使用5元宝兑换500金币。"}, Toasts());
    const auto sent = Sent(1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(3, sent[0].packet.mainCmd);
    EXPECT_EQ(15, sent[0].packet.subCmd);
    EXPECT_TRUE(sent[0].packet.body.empty());
}

TEST_F(HallSideTest, NoIngotsExchangedLeaveWhileStandingAndShowNothingWhileSeated) {
    SignInWithLogs();
    SeatAll(0);
    ASSERT_EQ(1, game->IsSeated());
    Deliver(53, 106, I32s({0}));
    Deliver(53, 106, I32s({7}));  // seated: the toast, no 3/15
    EXPECT_EQ(std::vector<std::string>{"亲，您成功使用7元宝兑换700金币。"}, Toasts());
    game->SetSeated(0);
    // The same zero that did nothing while seated now makes me leave. The single packet also shows
    // that the two messages before sent nothing.
    Deliver(53, 106, I32s({0}));
    const auto sent = Sent(1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(3, sent[0].packet.mainCmd);
    EXPECT_EQ(12, sent[0].packet.subCmd);  // leave
}

TEST_F(HallSideTest, TimedItemsReplaceTheUsers) {
    SignInWithLogs();
    PacketBuffer b;
    // One entry of four values follows the count; the last of them, 9, is the remaining amount.
    b.AppendU32(1);
    for (int32_t v : {60, 1800000000, 1, 9}) b.AppendI32(v);
    Deliver(53, 107, Cut(Bytes(b)));
    EXPECT_TRUE(global->GetUser()->GetTimedItems().empty());
    Deliver(53, 107, Bytes(b));
    ASSERT_EQ(1u, global->GetUser()->GetTimedItems().size());
    EXPECT_EQ(9, global->GetUser()->GetTimedItems()[0].remaining);
}

TEST_F(HallSideTest, ASeatsItemsKeepTheFirstEightBeautiesAndTheCountIsBoundedByTheBody) {
    SignInWithLogs();
    SeatAll(0);
    // Item 70 is no beauty and must not use up one of the eight places, so the list runs on to 67
    // and stops before 68.
    const std::vector<int32_t> eleven = {60, 61, 70, 62, 63, 64, 65, 66, 67, 68, 69, 71};
    Deliver(53, 108, SeatItemsBody(kRight, static_cast<uint32_t>(eleven.size()), eleven));
    EXPECT_EQ((std::vector<int32_t>{60, 61, 62, 63, 64, 65, 66, 67}), game->GetPlayer(1)->GetBeautyItems());
    // A count beyond the body: only the entries that are there.
    Deliver(53, 108, SeatItemsBody(kLeft, 1000000, {63, 64}));
    EXPECT_EQ((std::vector<int32_t>{63, 64}), game->GetPlayer(2)->GetBeautyItems());
    // A count below the entries: the count holds.
    Deliver(53, 108, SeatItemsBody(kLeft, 1, {65, 66}));
    EXPECT_EQ(std::vector<int32_t>{65}, game->GetPlayer(2)->GetBeautyItems());
    Deliver(53, 108, SeatItemsBody(4242, 1, {65}));  // nobody seated: nothing
}
