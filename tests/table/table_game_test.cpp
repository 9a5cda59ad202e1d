/*
 * Checks the table layer as a whole: how its scene is built and torn down, which handler a main
 * command gets, how chairs map to local seats, and what the return, continue, voice and charge
 * actions do. Results are read from the layer's getters, from the packets that reach the test
 * server, from the sound engine's history and from replaceable hooks for the charge tip and
 * recharge. Requests are often counted once at the end of a test, so an extra one sent by an
 * earlier step fails it too.
 */
#include <cstring>

#include "table/background/CZorVanBK.h"
#include "table/background/CZorVanRuleTip.h"
#include "table/background/CZorVanUI.h"
#include "table/effects/CZorvanAnimPlayer.h"
#include "table/headmenu/CZorvanHeadMenu.h"
#include "table/help/CZorVanHelp.h"
#include "table/top/CZorVanTop.h"
#include "tests/table/TableFixture.h"
#include "ui/dialogs/CGamingExitComfirm.h"
#include "ui/keypad/CCKeyPadVectorNode.h"
#include "ui/layers/CCMainLayer.h"

using namespace cocos2d;
using tabletest::TableTest;

TEST_F(TableTest, SceneAndChildrenInOrder) {
    EXPECT_EQ(CTabelScene::kSceneTag, scene->getTag());
    EXPECT_EQ(game, global->GetTableLayer());
    // The back key goes to the entry on top of this stack, so the table has to be there as soon as
    // the scene is up.
    EXPECT_EQ(static_cast<int>(game->m_uID), CCKeyPadVectorNode::GetInstance()->Top());
    EXPECT_EQ("zorvan_background.mp3", CocosDenshion::SimpleAudioEngine::sharedEngine()->currentBackgroundMusic());
    bool looped = false;
    // The engine reports only which music is playing, so whether it loops has to be taken from the
    // recorded call.
    for (const auto& e : CocosDenshion::SimpleAudioEngine::history()) {
        if (e.op == "playBackgroundMusic") looped = e.loop;
    }
    EXPECT_TRUE(looped);

    // Siblings with the same z are drawn in the order they were added, later ones on top, so this
    // list fixes what covers what.
    std::vector<CCNode*> expected = {game->GetBackground(), game->GetTopBar(), game->GetOverlay(),
                                     game->GetCardLayer(), game->GetSpeakerLayer(), game->GetMainLayer(),
                                     game->GetMatchLayer(), game->GetMemberLayer(), game->GetHelp(),
                                     game->GetEffectsLayer(), game->GetRuleTip(), game->GetQuickChat(),
                                     game->GetAnimPlayer()};
    std::vector<CCNode*> children;
    for (CCObject* o : game->getChildren()->data()) children.push_back(static_cast<CCNode*>(o));
    // An assertion, because the loop below indexes both lists up to the expected size.
    ASSERT_EQ(expected.size(), children.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(nullptr, expected[i]) << i;
        EXPECT_EQ(expected[i], children[i]) << i;
    }
    EXPECT_EQ(CZorVanGame::kQuickChatZ, game->GetQuickChat()->getZOrder());
    EXPECT_FALSE(game->GetQuickChat()->isVisible());
    // Hiding a layer in cocos2d does not stop its touches, so the hidden chat must have them
    // switched off as well.
    EXPECT_FALSE(static_cast<CCLayer*>(game->GetQuickChat())->isTouchEnabled());
    EXPECT_FLOAT_EQ(769.0f, game->GetQuickChat()->getPosition().y);
    EXPECT_EQ(CZorVanGame::kAnimPlayerZ, game->GetAnimPlayer()->getZOrder());
    EXPECT_EQ(CZorVanGame::kInitialRoomFlags, game->GetHelp()->GetRoomMode());
    EXPECT_EQ(0xFFFF, game->GetBlackDigChair());
}

TEST_F(TableTest, LeavingTheSceneClearsTheTableLayerAndTheBackKeyEntry) {
    // Read before the scene is replaced, since the game goes away with it and must not be used
    // after the step.
    const int id = static_cast<int>(game->m_uID);
    h.director()->replaceScene(CCScene::create());
    h.step(0);
    EXPECT_EQ(nullptr, global->GetTableLayer());
    EXPECT_NE(id, CCKeyPadVectorNode::GetInstance()->Top());
    EXPECT_FALSE(CocosDenshion::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying());
}

TEST_F(TableTest, HandlersByMain) {
    // A null handler means that the main command is not handled. The neighbours of handled
    // numbers, such as 81 beside 82 and 101 beside 100, make sure that only exact values match.
    const struct {
        uint16_t main;
        CZorVanGame::Handler handler;
    } routes[] = {
        {0, &CZorVanGame::OnBroadcastMsg}, {2, &CZorVanGame::OnFreeGoldMsg}, {3, &CZorVanGame::OnRoomMsg},
        {4, &CZorVanGame::OnTableMsg},     {5, &CZorVanGame::OnUserMsg},     {50, &CZorVanGame::OnTaskMsg},
        {51, &CZorVanGame::OnItemMsg},     {53, &CZorVanGame::OnCurrencyMsg}, {82, &CZorVanGame::OnMatchMsg},
        {100, &CZorVanGame::OnGameMsg},    {1, nullptr},                      {80, nullptr},
        {81, nullptr},                     {101, nullptr},
    };
    for (const auto& r : routes) EXPECT_TRUE(CZorVanGame::HandlerOf(r.main) == r.handler) << r.main;
}

TEST_F(TableTest, OneMessagePerFrameInArrivalOrder) {
    // The match information is 16 bytes: 20 are accepted and the first 16 kept, 15 are refused.
    // Each body has its own fill byte, so the stored copy tells which one it came from.
    std::vector<uint8_t> first(16, 0x11), second(20, 0x22), shortBody(15, 0x33);
    ASSERT_TRUE(server.SendMerged({{77, 1, {1, 2}}, {82, 102, first}, {82, 102, shortBody}, {82, 102, second}}));
    ASSERT_TRUE(WaitQueued(4));
    // A message without a handler still takes its frame, so the match information can't be there
    // yet.
    h.step(1.0f / 30);  // 77/1 is dropped
    EXPECT_EQ(0, game->HasMatchInfo());
    h.step(1.0f / 30);
    ASSERT_EQ(1, game->HasMatchInfo());
    EXPECT_EQ(0, std::memcmp(first.data(), game->GetMatchInfo(), 16));
    h.step(1.0f / 30);  // shorter than the information: ignored
    EXPECT_EQ(0, std::memcmp(first.data(), game->GetMatchInfo(), 16));
    h.step(1.0f / 30);
    EXPECT_EQ(0, std::memcmp(second.data(), game->GetMatchInfo(), 16));
}

TEST_F(TableTest, LocalSeatForEveryChairAndMyChair) {
    // Seat 0 is mine, and the numbers go up with the chairs and wrap around: with my chair 1,
    // chair 2 is seat 1 and chair 0 is seat 2.
    const uint16_t expected[3][3] = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};  // [my chair][chair]
    for (uint16_t mine = 0; mine < 3; ++mine) {
        for (uint16_t chair = 0; chair < 3; ++chair) {
            EXPECT_EQ(expected[mine][chair], CZorVanGame::LocalSeatOfChair(chair, mine)) << mine << " " << chair;
        }
    }
}

TEST_F(TableTest, SeatingDrawsMySeatAboveTheOthers) {
    for (uint16_t mine = 0; mine < 3; ++mine) {
        SCOPED_TRACE(mine);
        h.director()->replaceScene(CTabelScene::scene());
        h.step(0);
        game = h.findByType<CZorVanGame>(h.director()->getRunningScene());
        ASSERT_NE(game, nullptr);
        // My seat is filled before the others on purpose, so that it can't end up last just by
        // being added last.
        ASSERT_EQ(1, game->SeatPlayer(Record(mine, 100 + mine, "me"), 0));
        for (uint16_t chair = 0; chair < 3; ++chair) {
            if (chair == mine) continue;
            const uint16_t seat = CZorVanGame::LocalSeatOfChair(chair, mine);
            ASSERT_EQ(1, game->SeatPlayer(Record(chair, 100 + chair, "other"), seat));
            EXPECT_EQ(game->GetPlayer(seat), game->FindPlayerByChair(chair));
            EXPECT_EQ(game->GetPlayer(seat), game->FindPlayerBySeat(seat));
        }
        EXPECT_EQ(game->GetMyPlayer(), game->FindPlayerByChair(mine));
        // Seat 1 is taken and seat 3 does not exist. Both calls must return 0 and add no node,
        // which the count of three below confirms.
        EXPECT_EQ(0, game->SeatPlayer(Record(mine, 9, "again"), 1));
        EXPECT_EQ(0, game->SeatPlayer(Record(mine, 9, "none"), 3));
        CCArray* seats = game->GetCardLayer()->getChildren();
        ASSERT_EQ(3u, seats->count());
        // The last child is drawn on top, so the neighbours can't cover my seat.
        EXPECT_EQ(game->GetMyPlayer(), seats->lastObject());
        EXPECT_EQ(ccp(79, 290), game->GetMyPlayer()->GetHeadPosition());
        EXPECT_EQ(ccp(943.5f, 525), game->GetPlayer(1)->GetHeadPosition());
        EXPECT_EQ(ccp(79, 525), game->GetPlayer(2)->GetHeadPosition());
    }
}

TEST_F(TableTest, RoomFlagBitsAreZeroOrOne) {
    // 0x26 is binary 100110. The getters have to return 1 and not the masked bit, which would be
    // 2, 4 or 32; 0x01 sets none of the bits they look at.
    game->SetRoomFlags(0x26);
    EXPECT_EQ(1, game->IsBombRoom());
    EXPECT_EQ(1, game->IsBombDoublingRoom());
    EXPECT_EQ(1, game->IsDoublingRoom());
    game->SetRoomFlags(0x01);
    EXPECT_EQ(0, game->IsBombRoom());
    EXPECT_EQ(0, game->IsBombDoublingRoom());
    EXPECT_EQ(0, game->IsDoublingRoom());
}

TEST_F(TableTest, ReturnLeavesOrAsksWhileAGameRuns) {
    // While a game runs, returning only asks. The single request counted at the end shows that
    // this first call sent nothing.
    game->SetGameRunning(1);
    game->OnReturn();
    h.step(0);
    EXPECT_NE(nullptr, h.findByType<CGamingExitComfirm>(game));
    game->SetGameRunning(0);
    game->GetTopBar()->OnReturnClicked(nullptr);
    const auto sent = Sent(1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(3, sent[0].packet.mainCmd);
    EXPECT_EQ(12, sent[0].packet.subCmd);
    EXPECT_TRUE(sent[0].packet.body.empty());
}

TEST_F(TableTest, ChangeTableAsksForAnyTableWithNineBytes) {
    // The change of table has to work with no end panel present.
    game->SetEndPanel(nullptr);
    game->ChangeTable();
    const auto sent = Sent(1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(3, sent[0].packet.mainCmd);
    EXPECT_EQ(11, sent[0].packet.subCmd);
    // Compared byte for byte because the length counts too: the four 0xFF bytes start at offset 2,
    // and three zeros fill the body up to nine.
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0}), sent[0].packet.body);
}

TEST_F(TableTest, ContinueWaysOff) {
    // Without my seat: any table.
    game->Continue();
    // Kicked after the game: leave.
    game->SetKickedAfterGame(1);
    // This call also has to clear the flag, or the next one would ask to leave again instead of
    // reporting ready.
    game->Continue();
    EXPECT_EQ(0, game->IsKickedAfterGame());
    // Seated: ready.
    ASSERT_EQ(1, game->SeatPlayer(Record(1, 7, "me"), 0));
    game->Continue();
    // The three requests are read together, and their order tells which call sent which: 3/11,
    // then 3/12, then 4/10.
    const auto sent = Sent(3);
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ(3, sent[0].packet.mainCmd);
    EXPECT_EQ(11, sent[0].packet.subCmd);
    EXPECT_EQ(9u, sent[0].packet.body.size());
    EXPECT_EQ(3, sent[1].packet.mainCmd);
    EXPECT_EQ(12, sent[1].packet.subCmd);
    EXPECT_EQ(4, sent[2].packet.mainCmd);
    EXPECT_EQ(10, sent[2].packet.subCmd);
    EXPECT_TRUE(sent[2].packet.body.empty());
}

TEST_F(TableTest, BackKeyLeavesOrAsksOnlyWhenOnTop) {
    // With a game running the first press opens the exit dialog, which then takes the key in the
    // table's place. Only the press after the game has ended may send the leave request.
    game->SetGameRunning(1);
    h.advanceClock(1.0);
    h.backKey();
    h.step(0);
    CGamingExitComfirm* confirm = h.findByType<CGamingExitComfirm>(game);
    ASSERT_NE(nullptr, confirm);
    // The dialog is on top now: the next press closes it and the table does nothing with it.
    h.advanceClock(1.0);
    h.backKey();
    h.step(0);
    EXPECT_TRUE(h.findAllByType<CGamingExitComfirm>(game).empty());
    EXPECT_TRUE(Others().empty());
    game->SetGameRunning(0);
    h.advanceClock(1.0);
    h.backKey();
    h.step(0);
    const auto sent = Sent(1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(12, sent[0].packet.subCmd);
}

TEST_F(TableTest, VoicesFollowTheSwitchAndTheRoom) {
    // Returns the effects played since the last call and clears the history, so each check sees
    // only its own sounds. Background music is left out.
    auto voices = [] {
        std::vector<std::string> out;
        for (const auto& e : CocosDenshion::SimpleAudioEngine::history()) {
            if (e.op == "playEffect") out.push_back(e.path);
        }
        CocosDenshion::SimpleAudioEngine::clearHistory();
        return out;
    };
    CocosDenshion::SimpleAudioEngine::clearHistory();
    // With the voices off, passing and pushing still make their plain sounds, but nothing is
    // spoken.
    global->SetVoiceOn(0);
    game->PlayPassVoice();
    const uint8_t pairOf2s[] = {0xC1, 0xC2};
    game->PlayPushVoice(pairOf2s, 2, 0);
    EXPECT_EQ((std::vector<std::string>{"pass.mp3", "push.mp3"}), voices());
    global->SetVoiceOn(1);
    // The same pair is spoken from another recording once 0x20 is set. The number in the name is
    // 100 plus the card's high four bits: 0xC1 gives 112, and 0x31 further down gives 103.
    game->SetRoomFlags(0);
    game->PlayPushVoice(pairOf2s, 2, 0);
    EXPECT_EQ((std::vector<std::string>{"push.mp3", "dui112_not_multi.mp3"}), voices());
    game->SetRoomFlags(0x20);
    game->PlayPushVoice(pairOf2s, 2, 0);
    EXPECT_EQ((std::vector<std::string>{"push.mp3", "dui112.mp3"}), voices());
    const uint8_t four[] = {0x51, 0x52, 0x53, 0x54};
    game->PlayPushVoice(four, 4, 1);
    EXPECT_EQ((std::vector<std::string>{"push.mp3", "biggest_card_multi.mp3"}), voices());
    // The same four cards and the same last argument as before: adding 0x02 to the flags is what
    // turns the voice into the bomb.
    game->SetRoomFlags(0x22);
    game->PlayPushVoice(four, 4, 1);
    EXPECT_EQ((std::vector<std::string>{"push.mp3", "bomb.mp3"}), voices());
    const uint8_t single[] = {0x31};
    game->PlayPushVoice(single, 1, 0);
    EXPECT_EQ((std::vector<std::string>{"push.mp3", "103.mp3"}), voices());
    game->PlayPassVoice();
    const auto pass = voices();
    ASSERT_EQ(1u, pass.size());
    // One of four recordings may be played. Their names differ in a single digit, so comparing
    // strings is enough to check the range.
    EXPECT_TRUE(pass[0] >= "buyao1.mp3" && pass[0] <= "buyao4.mp3") << pass[0];
}

TEST_F(TableTest, ChargeTipActions) {
    struct Made {
        int mode = -1, lowStakes = -1;
        int32_t amount = 0, shortfall = 0;
        ChargeTipActions actions;
    } made;
    std::vector<int32_t> recharged;
    // The actions are copied along with the numbers, so the test can call them later as the tip's
    // buttons would.
    GetTableSeams().makeChargeTip = [&](int mode, int lowStakes, int32_t amount, int32_t shortfall,
                                        const ChargeTipActions& actions) {
        made = {mode, lowStakes, amount, shortfall, actions};
        return static_cast<CCNode*>(CCLayer::create());
    };
    GetTableSeams().quickRecharge = [&](int32_t need) { recharged.push_back(need); };
    game->ShowChargeTip(1, 0, 250, 30000);
    EXPECT_EQ(1, made.mode);
    EXPECT_EQ(0, made.lowStakes);
    EXPECT_EQ(250, made.amount);
    EXPECT_EQ(30000, made.shortfall);
    // At 100 to the ingot, 250 is rounded up to 3, and a need of 0 still asks for 1.
    made.actions.recharge(0);    // a need of at least 1
    made.actions.recharge(250);  // whole ingots, rounded up
    EXPECT_EQ((std::vector<int32_t>{1, 3}), recharged);
    made.actions.lowStakes(250);
    made.actions.exchange(250);  // no user: leave
    // Four callbacks were run and four leave requests are expected, so both recharges leave the
    // table as well.
    const auto sent = Sent(4);
    ASSERT_EQ(4u, sent.size());
    for (const auto& m : sent) EXPECT_EQ(12, m.packet.subCmd);
}

TEST_F(TableTest, HeadMenuOnceAndKickOnlyBetweenSeatedUsers) {
    // The argument is a chair, not a local seat: once somebody sits at chair 1, which is local
    // seat 0 here, the same call opens a menu.
    game->ShowHeadMenu(1);  // nobody there
    EXPECT_EQ(nullptr, game->GetHeadMenu());
    ASSERT_EQ(1, game->SeatPlayer(Record(1, 7, "me"), 0));
    game->ShowHeadMenu(1);
    CCNode* first = static_cast<CCNode*>(game->GetHeadMenu());
    ASSERT_NE(nullptr, first);
    // Asking again while the menu is open has to keep the first one and not put a second on top.
    game->ShowHeadMenu(1);
    EXPECT_EQ(first, static_cast<CCNode*>(game->GetHeadMenu()));
    game->PlayItemEffect(7, 99);  // not seated: nothing, no crash
}
