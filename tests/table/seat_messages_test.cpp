/*
 * Feeds bodies of main command 4 to the table layer and checks the seats, records, toasts, dialogs
 * and requests that come of them. Order matters: SignIn supplies the user by which my own 4/120 is
 * recognised, and that message fixes my chair, from which the local seats of the others are worked
 * out. Tests that run through a table of cases start a new scene for each case and look the game
 * up again, because the old pointer belongs to the scene that was replaced. The last test sends
 * its messages from the server side and takes them one per frame.
 */
#include "table/seat/CZorVanHead.h"
#include "tests/table/SeatMsgFixture.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/dialogs/CTipsDialog.h"
#include "ui/windows/CMessageBox.h"

using namespace cocos2d;
using tabletest::SeatMsgTest;

namespace {
// The first row of KickTexts expects these four bytes back as readable characters inside a dialog
// text, so the name has to be converted before it is shown.
const char kGbkName[] = "\xd5\xc5\xc8\xfd";  // 张三 in GBK
}

// --- 4/120 ---

TEST_F(SeatMsgTest, SittingPutsEveryChairAtItsLocalSeat) {
    // All nine pairs are tried, each in a new scene so that no seat is left over from the pair
    // before.
    for (uint16_t mine = 0; mine < 3; ++mine) {
        for (uint16_t chair = 0; chair < 3; ++chair) {
            SCOPED_TRACE(testing::Message() << "my chair " << mine << ", chair " << chair);
            h.director()->replaceScene(CTabelScene::scene());
            // replaceScene only notes the next scene; the director switches to it on the following
            // frame, so the game can't be looked up before this step.
            h.step(0);
            game = h.findByType<CZorVanGame>(h.director()->getRunningScene());
            ASSERT_NE(nullptr, game);
            SignIn();
            Msg(120, SitBody(9, mine, kMe, "me"));
            ASSERT_NE(nullptr, game->GetMyPlayer());
            EXPECT_EQ(9, game->GetMyTableId());
            EXPECT_EQ(1, game->IsSeated());
            Msg(120, SitBody(9, chair, 77, "other"));
            // Local seats count from my own chair. The added 3 keeps the difference from going
            // negative: with my chair 2, chair 0 gives (0 + 3 - 2) % 3 = 1.
            const uint16_t expected = static_cast<uint16_t>((chair + 3 - mine) % 3);
            if (expected == 0) {
                // My chair under another user: nobody is seated.
                EXPECT_EQ(kMe, static_cast<int32_t>(game->GetMyPlayer()->GetUserId()));
                EXPECT_EQ(nullptr, game->GetPlayer(1));
                EXPECT_EQ(nullptr, game->GetPlayer(2));
            } else {
                ASSERT_NE(nullptr, game->GetPlayer(expected));
                EXPECT_EQ(77u, game->GetPlayer(expected)->GetUserId());
                // The two other seats are 1 and 2, so 3 minus one of them is the one that has to
                // stay empty.
                EXPECT_EQ(nullptr, game->GetPlayer(3 - expected));
            }
        }
    }
}

TEST_F(SeatMsgTest, SittingBeforeMyOwnSeatOrWithoutAUserShowsNobody) {
    // My own seat is recognised by the user id, so without a signed-in user even this body seats
    // nobody.
    Msg(120, SitBody(7, 1, kMe, "me"));  // no user yet
    EXPECT_EQ(nullptr, game->GetMyPlayer());
    EXPECT_EQ(0, game->IsSeated());
    SignIn();
    // Until my chair is known no local seat can be worked out. The message is dropped, not kept
    // for later: chair 2 seen from chair 1 would be local seat 1, which is still empty after my
    // own message.
    Msg(120, SitBody(7, 2, 100, "early"));  // before my own 4/120
    for (int s = 0; s < 3; ++s) EXPECT_EQ(nullptr, game->GetPlayer(s));
    Msg(120, SitBody(7, 1, kMe, "me"));
    EXPECT_NE(nullptr, game->GetMyPlayer());
    EXPECT_EQ(nullptr, game->GetPlayer(1));
}

TEST_F(SeatMsgTest, SittingWithStatusThreeShowsTheReadyLogo) {
    SignIn();
    Msg(120, SitBody(7, 0, kMe, "me"));
    // The last argument is the status, and 3 is the value that means ready.
    Msg(120, SitBody(7, 1, 101, "ready", 3));
    Msg(120, SitBody(7, 2, 102, "waiting", 0));
    ASSERT_NE(nullptr, game->GetPlayer(1));
    ASSERT_NE(nullptr, game->GetPlayer(2));
    EXPECT_NE(nullptr, game->GetPlayer(1)->GetReadyLogo());
    EXPECT_EQ(nullptr, game->GetPlayer(2)->GetReadyLogo());
}

TEST_F(SeatMsgTest, SittingBodiesThatAreShortOrNameAChairAboveTwoAreRefused) {
    SignIn();
    // An empty name without its NUL leaves just the fixed part, 68 bytes. With one byte less the
    // message has to be refused whole.
    std::vector<uint8_t> shortBody = SitBody(7, 0, kMe, "", 0, 0, 0, false);
    ASSERT_EQ(68u, shortBody.size());
    shortBody.pop_back();
    Msg(120, shortBody);
    EXPECT_EQ(nullptr, game->GetMyPlayer());
    Msg(120, SitBody(7, 3, kMe, "me"));  // no such chair, even for me
    EXPECT_EQ(nullptr, game->GetMyPlayer());
    EXPECT_EQ(0, game->IsSeated());
    Msg(120, SitBody(7, 0, kMe, "me"));
    // By the seat formula 0xFFFF would become (65535 + 3 - 0) % 3 = 0, a seat that exists, so the
    // chair itself has to be checked before it is mapped.
    Msg(120, SitBody(7, 0xFFFF, 100, "x"));
    EXPECT_EQ(nullptr, game->GetPlayer(1));
    EXPECT_EQ(nullptr, game->GetPlayer(2));
}

TEST_F(SeatMsgTest, ANicknameWithoutItsNulEndsWithTheBody) {
    SignIn();
    Msg(120, SitBody(7, 0, kMe, "me"));
    std::vector<uint8_t> body = SitBody(7, 1, 100, "Marek", 0, 0, 1000, false);
    // The pump's buffer holds stale bytes beyond the body; the name must not take them.
    std::vector<uint8_t> buffer = body;
    buffer.insert(buffer.end(), {'X', 'Y', 'Z', 0});
    // The length given is that of the body, not of the buffer. A name read up to the next NUL
    // would come out as MarekXYZ.
    game->OnTableMsg(4, 120, buffer.data(), static_cast<uint16_t>(body.size()));
    ASSERT_NE(nullptr, game->GetPlayer(1));
    EXPECT_EQ("Marek", game->GetPlayer(1)->GetSeatInfo().Nickname);
}

// --- 4/100, 4/110, 4/151 ---

TEST_F(SeatMsgTest, ReadyOnlyForTheRightTableUserAndChair) {
    SignIn();
    // SeatAll(n) puts me at chair n of table 7 and gives the others 100 plus their chair as user
    // id, so here local seats 1 and 2 are users 101 and 102.
    SeatAll(0);
    CZorVanPlayer* right = game->GetPlayer(1);  // chair 1, user 101
    Msg(100, TableUserBody(8, 1, 101));         // another table
    Msg(100, TableUserBody(7, 2, 101));         // another chair
    // The right table, chair and user with one byte too many: the length must be exactly eight,
    // not at least eight.
    Msg(100, Words({{2, 7}, {2, 1}, {4, 101}, {1, 0}}));  // nine bytes
    EXPECT_EQ(nullptr, right->GetReadyLogo());
    Msg(100, TableUserBody(7, 1, 101));
    EXPECT_NE(nullptr, right->GetReadyLogo());
    EXPECT_TRUE(right->GetSeatInfo().Ready);
}

TEST_F(SeatMsgTest, RewardBoxNamesTheKind) {
    // Kinds 0 to 4 have a name of their own and anything above shows the bare amount. 65535 would
    // be -1 if the kind were taken as signed.
    const struct {
        uint16_t kind;
        const char* text;
    } cases[] = {
        {0, "领奖成功！金币+500"}, {1, "领奖成功！元宝+500"}, {2, "领奖成功！小J+500"},
        {3, "领奖成功！经验+500"}, {4, "领奖成功！道具+500"}, {5, "领奖成功！+500"},
        {6, "领奖成功！+500"},     {65535, "领奖成功！+500"},
    };
    for (const auto& c : cases) {
        // The last four bytes have to be there but do not show in the text.
        Msg(110, Words({{2, c.kind}, {2, 500}, {4, 0xDEADBEEF}}));
        CMessageBox* box = h.findByType<CMessageBox>(game);
        ASSERT_NE(nullptr, box) << c.kind;
        CCLabelTTF* body = dynamic_cast<CCLabelTTF*>(box->GetBody());
        ASSERT_NE(nullptr, body);
        EXPECT_STREQ(c.text, body->getString()) << c.kind;
        EXPECT_EQ(1, box->GetButtonCount());
        // Without this the search in the next round could find the old box, and the check for no
        // box after the loop would fail.
        box->removeFromParentAndCleanup(true);
    }
    Msg(110, Words({{2, 0}, {2, 500}}));  // four bytes
    EXPECT_EQ(nullptr, h.findByType<CMessageBox>(game));
}

TEST_F(SeatMsgTest, SeatNumbersOverwriteTheRecordAndTheGoldOnTheHead) {
    SignIn();
    SeatAll(0);
    // 4 + 4 + 1 + 3 + 4 * 4 + 8 * 4 = 60 bytes. The three 0xEE bytes are filler that puts Level at
    // offset 12; they would show up in VipLevel if it were read wider than one byte.
    PacketBuffer b;
    b.AppendU32(102);
    b.AppendI32(-5);  // InfoC
    b.AppendU8(4);    // VIP
    for (int i = 0; i < 3; ++i) b.AppendU8(0xEE);
    b.AppendI32(12);    // Level
    b.AppendI32(13);    // InfoD
    b.AppendI32(7777);  // Gold
    b.AppendI32(-1);    // not read
    for (int i = 0; i < 8; ++i) b.AppendI32(40 + i);
    std::vector<uint8_t> body(b.GetData(), b.GetData() + b.GetSize());
    ASSERT_EQ(60u, body.size());
    // One byte too many has to leave the record alone, so the gold is still the 1000 it was seated
    // with.
    std::vector<uint8_t> longer = body;
    longer.push_back(0);
    Msg(151, longer);
    EXPECT_EQ(1000, game->GetPlayer(2)->GetSeatInfo().Gold);
    Msg(151, body);
    // A reference, since its address is compared with the head's pointer below. The message must
    // write into this record and not replace it, or the head would show old numbers.
    const SeatInfo& info = game->GetPlayer(2)->GetSeatInfo();
    EXPECT_EQ(-5, info.InfoC);
    EXPECT_EQ(4, info.VipLevel);
    EXPECT_EQ(12, info.Level);
    EXPECT_EQ(13, info.InfoD);
    EXPECT_EQ(7777, info.Gold);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(40 + i, info.GameStats[i]);
    // The head reads the record it was made with.
    EXPECT_EQ(&info, game->GetPlayer(2)->GetHead()->GetSeatInfo());
    EXPECT_EQ(7777, game->GetPlayer(2)->GetHead()->GetSeatInfo()->Gold);
}

// --- 4/121 ---

TEST_F(SeatMsgTest, AnotherLeavingEmptiesOnlyTheirSlot) {
    SignIn();
    // With me at chair 1, chair 0 is local seat (0 + 3 - 1) % 3 = 2 and holds user 100.
    SeatAll(1);
    ASSERT_NE(nullptr, game->GetPlayer(2));  // chair 0
    Msg(121, TableUserBody(7, 2, 100));      // the user is at chair 0, not 2
    Msg(121, TableUserBody(6, 0, 100));      // another table
    EXPECT_NE(nullptr, game->GetPlayer(2));
    Msg(121, TableUserBody(7, 0, 100));
    EXPECT_EQ(nullptr, game->GetPlayer(2));
    EXPECT_NE(nullptr, game->GetPlayer(1));
    EXPECT_NE(nullptr, game->GetMyPlayer());
    // My seat and the one remaining neighbour: the node of the one who left has to go from the
    // card layer as well as from its slot.
    EXPECT_EQ(2u, game->GetCardLayer()->getChildrenCount());
    EXPECT_TRUE(Others().empty());
}

TEST_F(SeatMsgTest, MyLeavingInAMemberRoom) {
    for (bool owner : {true, false}) {
        SCOPED_TRACE(owner ? "owner" : "guest");
        h.director()->replaceScene(CTabelScene::scene());
        h.step(0);
        game = h.findByType<CZorVanGame>(h.director()->getRunningScene());
        SignIn();
        MemberRoom(true);
        TableRecord table;
        table.tableId = 7;
        table.ownerId = owner ? kMe : 100;
        // Who owns the table is looked up in this record, so it must be in place before the 4/121.
        // Clearing first removes the record of the round before, which has the same table id.
        global->ClearTables();
        global->SetTable(table);
        SeatAll(0);
        Msg(121, TableUserBody(7, 0, kMe));
        for (int s = 0; s < 3; ++s) EXPECT_EQ(nullptr, game->GetPlayer(s));
        EXPECT_EQ(0u, game->GetCardLayer()->getChildrenCount());
        EXPECT_EQ(0, game->IsSeated());
    }
    // Only the guest asks to leave.
    const auto sent = Sent(1);
    // Counted once after both rounds, so a request sent by the owner would make it two.
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(3, sent[0].packet.mainCmd);
    EXPECT_EQ(12, sent[0].packet.subCmd);
}

TEST_F(SeatMsgTest, MyLeavingWithEnoughGoldLeaves) {
    SignIn(kMe, "me", 0, 2000);
    MemberRoom(false);
    SeatAll(0);
    Msg(121, TableUserBody(7, 5, kMe));  // my own leave is taken whatever the chair
    EXPECT_EQ(nullptr, game->GetMyPlayer());
    const auto sent = Sent(1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(12, sent[0].packet.subCmd);
}

TEST_F(SeatMsgTest, MyLeavingShortOfGoldOffersTheChargeTip) {
    struct Tip {
        int mode, lowStakes;
        int32_t amount, shortfall;
    };
    std::vector<Tip> tips;
    // Stands in for the real tip and keeps its numbers, so they can be checked without reading
    // them off the screen. The game gets an empty layer as the tip's node.
    GetTableSeams().makeChargeTip = [&](int mode, int lowStakes, int32_t amount, int32_t shortfall,
                                        const ChargeTipActions&) {
        tips.push_back({mode, lowStakes, amount, shortfall});
        return static_cast<CCNode*>(CCLayer::create());
    };
    // 2000 - 1234 = 766 gold short. At 100 gold an ingot that is rounded up to 8, as 7 would bring
    // only 700. With 8 or more ingots the mode is 1 and the amount is the whole 8; with 5 the mode
    // is 0 and the amount is the 8 - 5 = 3 still to buy. The shortfall is 766 either way.
    const struct {
        int32_t ingots;
        uint16_t serverId;
        Tip expected;
    } cases[] = {
        {10, 1, {1, 1, 8, 766}},     // 766 short: 8 ingots, and 10 are there: exchange
        {8, 1, {1, 1, 8, 766}},      // exactly enough
        {5, 1, {0, 1, 3, 766}},      // 3 ingots more to buy
        {10, 10037, {1, 0, 8, 766}}, // the room without a low-stakes way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ingots);
        h.director()->replaceScene(CTabelScene::scene());
        h.step(0);
        game = h.findByType<CZorVanGame>(h.director()->getRunningScene());
        SignIn(kMe, "me", 0, 1234, c.ingots);
        MemberRoom(false, c.serverId);
        SeatAll(2);
        // Makes sure the one tip counted below comes from this case's 4/121.
        tips.clear();
        Msg(121, TableUserBody(7, 2, kMe));
        ASSERT_EQ(1u, tips.size());
        EXPECT_EQ(c.expected.mode, tips[0].mode);
        EXPECT_EQ(c.expected.lowStakes, tips[0].lowStakes);
        EXPECT_EQ(c.expected.amount, tips[0].amount);
        EXPECT_EQ(c.expected.shortfall, tips[0].shortfall);
    }
    EXPECT_TRUE(Others().empty());
}

TEST_F(SeatMsgTest, LeavingIsIgnoredWithoutAUserOrOfAnotherLength) {
    SignIn();
    SeatAll(0);
    // The body is eight bytes long, so nine and then seven are tried; neither may empty a seat.
    std::vector<uint8_t> body = TableUserBody(7, 0, kMe);
    body.push_back(0);
    Msg(121, body);
    body.resize(7);
    Msg(121, body);
    EXPECT_NE(nullptr, game->GetMyPlayer());
    // The body is right this time, but without a user it can't be told whether the leave is mine,
    // so the seats stay.
    global->ClearUser();
    Msg(121, TableUserBody(7, 0, kMe));
    EXPECT_NE(nullptr, game->GetMyPlayer());
}

// --- 4/160 and 4/161 ---

TEST_F(SeatMsgTest, KickTexts) {
    // Being kicked myself opens a dialog, while a kick of anybody else shows only a toast. My name
    // and the kick card are mentioned in one case alone: kicker and kicked are both me, outside a
    // member room.
    const struct {
        const char* what;
        uint32_t kicker, kicked;
        bool member;
        const char* dialog;  // or null
        const char* toast;   // or null
    } cases[] = {
        {"I kicked myself", kMe, kMe, false, "张三 使用踢人卡把您踢出了房间，请返回大厅", nullptr},
        {"I kicked myself, member room", kMe, kMe, true, "您被踢出了房间，请返回大厅", nullptr},
        {"another kicked me", 100, kMe, false, "您被踢出了房间，请返回大厅", nullptr},
        {"I kicked another", kMe, 100, false, nullptr, "您把其他玩家踢出了桌子"},
        {"others", 100, 101, false, nullptr, "有玩家被踢出了房间"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.director()->replaceScene(CTabelScene::scene());
        h.step(0);
        game = h.findByType<CZorVanGame>(h.director()->getRunningScene());
        SignIn(kMe, kGbkName);
        MemberRoom(c.member);
        SeatAll(0);
        // Set to 0 first so that the 1 below can only come from the message.
        global->SetKickAllowed(0);
        Msg(160, Words({{4, c.kicker}, {4, c.kicked}}));
        EXPECT_EQ(1, global->IsKickAllowed());
        CTipsDialog* dialog = h.findByType<CTipsDialog>(game);
        if (c.dialog) {
            ASSERT_NE(nullptr, dialog);
            EXPECT_EQ(c.dialog, dialog->GetText());
        } else {
            EXPECT_EQ(nullptr, dialog);
        }
        // Comparing whole lists also catches a second toast, and a null entry demands that there
        // be none.
        EXPECT_EQ(c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{}, Toasts());
        // The kicked user's seat stays until its 4/121.
        EXPECT_NE(nullptr, game->GetMyPlayer());
    }
}

TEST_F(SeatMsgTest, TheKickNoticeButtonLeavesTheTable) {
    SignIn();
    // No one is seated here: a signed-in user is all the notice needs.
    Msg(160, Words({{4, 100}, {4, kMe}}));
    CTipsDialog* dialog = h.findByType<CTipsDialog>(game);
    ASSERT_NE(nullptr, dialog);
    static_cast<CCMenuItem*>(dialog->GetOkItem())->activate();
    const auto sent = Sent(1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(12, sent[0].packet.subCmd);
}

// The flag has to be set before the handler looks for a user. Otherwise a message arriving without
// one would leave kicking switched off.
TEST_F(SeatMsgTest, KickedWithoutAUserOnlyAllowsTheNextKick) {
    global->SetKickAllowed(0);
    Msg(160, Words({{4, 100}, {4, kMe}}));
    EXPECT_EQ(1, global->IsKickAllowed());
    EXPECT_EQ(nullptr, h.findByType<CTipsDialog>(game));
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(SeatMsgTest, KickCardResultCodes) {
    // What each code needs besides its number. Code 2 names the target and stays silent if it is
    // not seated. Code 4 names the kicker when the target is me, otherwise the target. The kick
    // card is mentioned only outside a member room and when the kicker's VIP level equals mine; an
    // unseated kicker leaves a gap where the name would be. Code 32 speaks of member levels only
    // if the kicker is seated with a level above 0.
    const struct {
        const char* what;
        uint32_t kicker, target;
        int32_t code;
        uint8_t kickerVip;  // seat 101's VIP level; mine is 2
        bool member;
        const char* toast;  // or null
        uint8_t kickedAfterGame;
    } cases[] = {
        {"no target", kMe, 999, 1, 2, false, "系统错误，目标用户不存在", 0},
        {"higher member", kMe, 101, 2, 2, false, "p1 会员等级比您高", 0},
        {"higher member, absent", kMe, 999, 2, 2, false, nullptr, 0},
        {"me after the round, kick card", 101, kMe, 4, 2, false, "本局结束后，您将被 p1使用踢人卡 请出桌子", 1},
        {"me after the round, member room", 101, kMe, 4, 2, true, "本局结束后，您将被 p1 请出桌子", 1},
        {"me after the round, other level", 101, kMe, 4, 3, false, "本局结束后，您将被 p1 请出桌子", 1},
        {"me after the round, absent kicker", 999, kMe, 4, 2, false, "本局结束后，您将被  请出桌子", 1},
        {"another after the round", kMe, 102, 4, 2, false, "p2 本局结束后将被踢出桌子", 0},
        {"another after the round, absent", kMe, 999, 4, 2, false, nullptr, 0},
        {"owner", kMe, 101, 8, 2, false, "您不能踢出桌主", 0},
        {"same member level", 101, 102, 32, 2, false, "会员等级相同，请升级您的会员", 0},
        {"same level, no member", 101, 102, 32, 0, false, "玩家级别相同,请升级会员", 0},
        {"same level, absent kicker", 999, 102, 32, 2, false, "玩家级别相同,请升级会员", 0},
        {"unknown code", kMe, 101, 16, 2, false, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.director()->replaceScene(CTabelScene::scene());
        h.step(0);
        game = h.findByType<CZorVanGame>(h.director()->getRunningScene());
        SignIn(kMe, "me", 2);
        MemberRoom(c.member);
        SeatAll(0, 2);
        // Changed after seating, so the handler has to take the level from the seated player at
        // the time of the message.
        game->GetPlayer(1)->SetVipLevel(c.kickerVip);
        global->SetKickAllowed(0);
        Msg(161, Words({{4, c.kicker}, {4, c.target}, {4, static_cast<uint32_t>(c.code)}}));
        EXPECT_EQ(1, global->IsKickAllowed());
        EXPECT_EQ(c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{}, Toasts());
        // Set by code 4 alone, and only with me as the target.
        EXPECT_EQ(c.kickedAfterGame, game->IsKickedAfterGame());
    }
}

// Unlike 4/160, which is content with a signed-in user, the result needs my seat. Allowing the
// next kick again comes before that check.
TEST_F(SeatMsgTest, KickCardResultWithoutMySeatShowsNothing) {
    SignIn();
    global->SetKickAllowed(0);
    Msg(161, Words({{4, 100}, {4, kMe}, {4, 4}}));
    EXPECT_EQ(1, global->IsKickAllowed());
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(0, game->IsKickedAfterGame());
}

// --- 4/180 and 4/210 ---

TEST_F(SeatMsgTest, VoiceNoticeShowsTheIconAndGoesToTheQuickChat) {
    struct Note {
        IQuickChat* chat;
        uint32_t user;
        int32_t file;
        uint16_t length;
        std::string nickname;
        uint16_t head;
    };
    std::vector<Note> notes;
    // Both voice seams only record their arguments, so no sound is fetched or played here.
    GetTableSeams().addVoiceNote = [&](IQuickChat* q, uint32_t user, int32_t file, uint16_t length,
                                       const std::string& nickname, uint16_t head) {
        notes.push_back({q, user, file, length, nickname, head});
    };
    std::vector<std::pair<uint32_t, int32_t>> played;
    GetTableSeams().playOrRequestVoice = [&](CCNode*, uint32_t user, int32_t file) { played.push_back({user, file}); };
    SignIn();
    SeatAll(0);
    CZorVanHead* head = game->GetPlayer(2)->GetHead();
    EXPECT_FALSE(head->GetVoiceIcon()->isVisible());
    Msg(180, Words({{4, 999}, {4, 31}, {2, 4}}));  // nobody's
    EXPECT_TRUE(notes.empty());
    // Ten bytes are read and the four after them are ignored: here a longer body is accepted,
    // unlike 4/100 and 4/121, which want their exact length.
    Msg(180, Words({{4, 102}, {4, 31}, {2, 4}, {4, 0xABCDEF}}));
    EXPECT_TRUE(head->GetVoiceIcon()->isVisible());
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ(chat, notes[0].chat);
    EXPECT_EQ(102u, notes[0].user);
    EXPECT_EQ(31, notes[0].file);
    EXPECT_EQ(4, notes[0].length);
    EXPECT_EQ("p2", notes[0].nickname);
    EXPECT_EQ(3, notes[0].head);
    // Tapping the icon asks for that file.
    static_cast<CCMenuItem*>(head->GetVoiceIcon())->activate();
    // The icon has to remember user and file from the message, since the tap itself carries
    // neither. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<std::pair<uint32_t, int32_t>>{{102, 31}}), played);
}

TEST_F(SeatMsgTest, ChatPhraseOverTheSeatOfTheChair) {
    SignIn();
    SeatAll(1);
    Msg(210, Words({{2, 9}, {2, 0}, {4, 1}}));  // no such chair
    // Chair 2 seen from my chair 1 is local seat (2 + 3 - 1) % 3 = 1, so the bubble belongs over
    // seat 1 and not over seat 2.
    Msg(210, Words({{2, 2}, {2, 0xFFFF}, {4, 1}}));
    EXPECT_NE(nullptr, game->GetPlayer(1)->GetHead()->GetChatBubble());
    EXPECT_EQ(nullptr, game->GetPlayer(2)->GetHead()->GetChatBubble());
    EXPECT_EQ(nullptr, game->GetMyPlayer()->GetHead()->GetChatBubble());
}

// Bodies shorter than what the handler reads are dropped whole.
TEST_F(SeatMsgTest, ShortBodiesAreIgnored) {
    int notes = 0;
    GetTableSeams().addVoiceNote = [&](IQuickChat*, uint32_t, int32_t, uint16_t, const std::string&, uint16_t) {
        ++notes;
    };
    SignIn();
    SeatAll(0);
    const std::vector<uint8_t> kick = Words({{4, 101}, {4, kMe}});
    const std::vector<uint8_t> result = Words({{4, 101}, {4, kMe}, {4, 4}});
    const std::vector<uint8_t> voice = Words({{4, 102}, {4, 31}, {2, 4}});
    const std::vector<uint8_t> phrase = Words({{2, 1}, {2, 0}, {4, 1}});
    global->SetKickAllowed(0);
    // Each length is one byte less than the handler needs: 7 of 8, 11 of 12, 9 of 10 and 7 of 8.
    // The missing byte is there in memory, so only the length can tell that the body is short.
    game->OnTableMsg(4, 160, kick.data(), 7);
    game->OnTableMsg(4, 161, result.data(), 11);
    game->OnTableMsg(4, 180, voice.data(), 9);
    game->OnTableMsg(4, 210, phrase.data(), 7);
    game->OnTableMsg(4, 160, nullptr, 0);
    // The length is checked before kicking is allowed again, so even that part of a short message
    // is dropped.
    EXPECT_EQ(0, global->IsKickAllowed());
    EXPECT_EQ(nullptr, h.findByType<CTipsDialog>(game));
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(0, game->IsKickedAfterGame());
    EXPECT_EQ(0, notes);
    EXPECT_FALSE(game->GetPlayer(2)->GetHead()->GetVoiceIcon()->isVisible());
    EXPECT_EQ(nullptr, game->GetPlayer(1)->GetHead()->GetChatBubble());
    // The same bodies whole are taken.
    Msg(161, result);
    EXPECT_EQ(1, game->IsKickedAfterGame());
    Msg(180, voice);
    EXPECT_EQ(1, notes);
    Msg(210, phrase);
    EXPECT_NE(nullptr, game->GetPlayer(1)->GetHead()->GetChatBubble());
}

TEST_F(SeatMsgTest, MessagesComeThroughThePump) {
    SignIn();
    ASSERT_TRUE(server.SendMerged({{4, 120, SitBody(7, 0, kMe, "me")}, {4, 120, SitBody(7, 1, 101, "p1", 3)},
                                   {4, 999, {1, 2, 3}}, {4, 121, TableUserBody(7, 1, 101)}}));
    // All four have to be queued before the first step. A step that found the queue empty would
    // put the checks below one message out.
    ASSERT_TRUE(WaitQueued(4));
    h.step(1.0f / 30);
    EXPECT_NE(nullptr, game->GetMyPlayer());
    h.step(1.0f / 30);
    ASSERT_NE(nullptr, game->GetPlayer(1));
    EXPECT_TRUE(game->GetPlayer(1)->GetSeatInfo().Ready);
    // The unknown message still uses up a frame of its own, so the leave behind it is handled only
    // in the fourth step.
    h.step(1.0f / 30);  // an unknown sub is dropped
    EXPECT_NE(nullptr, game->GetPlayer(1));
    h.step(1.0f / 30);
    EXPECT_EQ(nullptr, game->GetPlayer(1));
}
