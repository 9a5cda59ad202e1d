// The contest's ranking page and its rows: the own line, the rows and scroll range, each button's
// road (vote, buy, recharge, play, canvass), vote updates, the effect volume; with snapshots.
#include <fstream>

#include "core/user/CUser.h"
#include "social/contest/CGoodVoiceView.h"
#include "social/contest/CGoodVoiceViewUnit.h"
#include "social/contest/CMatchRecordView.h"
#include "ui/scroll/CScrollViewVertical.h"
#include "ui/windows/CTipBox.h"
#include "tests/social/ContestFixture.h"

using namespace contesttest;
using testsupport::EngineHarness;

namespace {

// Holds what the page tests share: filling the bag, making lists and finding a row. A test
// prepares the store first (SignIn, Lists, then SetAnnouncedVersion with the same number) and
// calls Open last. If the announced version is ahead of the stored lists, the page starts empty
// and sends a request, which would upset the tests that count messages.
class ContestPageTest : public ContestTest {
protected:
    // EXPECT is used here because the ASSERT macros return void and cannot stand in a function
    // with a result. The three short steps run the page for a few frames before a test reads it.
    CGoodVoiceView* Open() {
        CGoodVoiceView* page = CGoodVoiceView::create();
        EXPECT_NE(nullptr, page);
        harness.runNode(page);
        harness.step(0.02f, 3);
        return page;
    }
    // Each entry holds user id, votes, voice number and name. Votes fall as ids rise, so the list
    // is already in ranking order: Entries(3) gives ids 100, 101, 102 with 50, 49, 48 votes.
    std::vector<Entry> Entries(int n) {
        std::vector<Entry> list;
        for (int i = 0; i < n; ++i) list.push_back({100 + i, 50 - i, 900 + i, "player" + std::to_string(i)});
        return list;
    }
    void Give(int32_t item, int32_t count) { global->GetUser()->AddItem({item, count}); }
    // Looks only through the rows of the full list, not today's, and gives nullptr for a player
    // who is not in it.
    CGoodVoiceViewUnit* Row(CGoodVoiceView* page, int32_t userId) {
        for (CGoodVoiceViewUnit* row : page->GetAllRows())
            if (row->GetEntry().userId == userId) return row;
        return nullptr;
    }
};

TEST_F(ContestPageTest, ShowsBothListsAndTheOwnLine) {
    const std::string singer = "\xB8\xE8\xCA\xD6";  // GBK, as the server sends names
    IUser* user = SignIn(singer);
    // Items 1, 29 and 3 feed the count labels 0, 1 and 2. Three different counts are given so that
    // swapped labels would show.
    Give(1, 3), Give(29, 2), Give(3, 1);
    std::vector<Entry> all = Entries(5);
    // The 48 votes tie with player2 (50 - 2). The expected order is 50, 49, player2's 48, then the
    // own 48, so the tie leaves the own row at index 3.
    all.push_back({kOwnId, 48, 77, singer});  // fourth by votes
    Lists(1, all, {{kOwnId, 9, 77, singer}, {100, 3, 900, "player0"}});
    (void)user;
    Store()->SetAnnouncedVersion(1);
    CGoodVoiceView* page = Open();
    ASSERT_EQ(6u, page->GetAllRows().size());
    ASSERT_EQ(2u, page->GetTodayRows().size());
    auto* rank = dynamic_cast<cocos2d::CCLabelTTF*>(page->GetOwnRankNode());
    ASSERT_NE(nullptr, rank);
    EXPECT_STREQ("第4位", rank->getString());
    // The four GBK bytes of the name must arrive in the label as two UTF-8 characters.
    EXPECT_STREQ("歌手", page->GetAllRows()[3]->GetNameLabel()->getString());
    EXPECT_STREQ("3", page->GetCountLabel(0)->getString());
    EXPECT_STREQ("2", page->GetCountLabel(1)->getString());
    EXPECT_STREQ("1", page->GetCountLabel(2)->getString());
    EXPECT_TRUE(Sent().empty());  // the cache was current
    EXPECT_TRUE(harness.snapshot("contest_ranking_page.png"));

    // Items change: the counts follow.
    global->GetUser()->RemoveItem({1, 3});
    // The three old items are gone by now, so the total is 5 and not 8. The label is read only
    // after RefreshItemCounts, which carries the new total to the open page.
    Give(1, 5);
    Store()->RefreshItemCounts();
    EXPECT_STREQ("5", page->GetCountLabel(0)->getString());
}

TEST_F(ContestPageTest, TheOwnRankIsAnIconAtTheTopAndUnlistedOtherwise) {
    SignIn();
    Lists(1, {{kOwnId, 99, 1, "me"}, {2, 1, 2, "b"}}, {});
    Store()->SetAnnouncedVersion(1);
    CGoodVoiceView* page = Open();
    EXPECT_EQ(nullptr, dynamic_cast<cocos2d::CCLabelTTF*>(page->GetOwnRankNode()));
    // The failed label cast above would also hold for a missing node; this line proves that a
    // sprite stands there instead.
    EXPECT_NE(nullptr, dynamic_cast<cocos2d::CCSprite*>(page->GetOwnRankNode()));
    page->Close();
    harness.step(0);

    // With 99 votes the own entry would lead, but the rank is taken from the full list alone, so a
    // place in today's list still reads as unlisted.
    Lists(1, {{2, 1, 2, "b"}}, {{kOwnId, 99, 1, "me"}});  // in today's list only
    page = Open();
    auto* rank = dynamic_cast<cocos2d::CCLabelTTF*>(page->GetOwnRankNode());
    ASSERT_NE(nullptr, rank);
    EXPECT_STREQ("未入榜", rank->getString());
}

TEST_F(ContestPageTest, ScrollsOnlyBeyondSevenRows) {
    SignIn();
    for (int n : {7, 8}) {
        Lists(1, Entries(n), {});
        Store()->SetAnnouncedVersion(1);
        CGoodVoiceView* page = Open();
        CScrollViewVertical* scroll = page->GetScroll(0);
        ASSERT_NE(nullptr, scroll);
        // Both pushes go far past the ends on purpose, so the offset read afterwards is the limit
        // itself. With eight rows the range runs from -33.5 to 101.5; with seven both limits are 0
        // and the list stays put.
        scroll->ScrollBy(1000);
        EXPECT_FLOAT_EQ(n == 7 ? 0.0f : 101.5f, scroll->GetOffset().y) << n;
        scroll->ScrollBy(-2000);
        EXPECT_FLOAT_EQ(n == 7 ? 0.0f : -33.5f, scroll->GetOffset().y) << n;
        page->Close();
        harness.step(0);
    }
}

TEST_F(ContestPageTest, ALongNameIsCutToFitWithoutAnEllipsis) {
    SignIn();
    const std::string name = "averyveryverylongcontestantname";
    Lists(1, {{5, 1, 1, name}}, {});
    Store()->SetAnnouncedVersion(1);
    CGoodVoiceView* page = Open();
    cocos2d::CCLabelTTF* label = page->GetAllRows()[0]->GetNameLabel();
    const std::string shown = label->getString();
    EXPECT_LT(shown.size(), name.size());
    // Position 0 means that the shown text is a plain prefix of the name, with nothing such as
    // dots added.
    EXPECT_EQ(0u, name.find(shown));
    EXPECT_LE(label->getContentSize().width, 160.0f);
    // One more character must overflow the 160 points, which proves that the cut keeps the longest
    // prefix that fits. The measurement has to use the same font and size as the row's label, or
    // the comparison means nothing. The name is plain ASCII, so one byte is one character.
    cocos2d::CCLabelTTF* longer = cocos2d::CCLabelTTF::create(name.substr(0, shown.size() + 1).c_str(), "Arial", 31);
    EXPECT_GT(longer->getContentSize().width, 160.0f);
}

// Walks one row through the three outcomes in turn: the item is in the bag (vote), it is missing
// but there is enough yuanbao (buy dialog), or both are short (recharge prompt). The openers are
// replaced by recorders before the page opens, so no real dialog appears.
TEST_F(ContestPageTest, AGiftVotesOrOffersTheBuyDialogOrTheRecharge) {
    SignIn();
    Lists(1, {{5, 1, 1, "b"}}, {});
    Store()->SetAnnouncedVersion(1);
    std::vector<std::pair<int32_t, int>> bought;
    CGlobalData::SetShopBuyOpener([&](cocos2d::CCScene*, int32_t item, int currency) { bought.push_back({item, currency}); });
    std::vector<std::string> prompts;
    std::function<void(int32_t)> promptRecharge;
    contest::SetRechargeTipFactory([&](const std::string& text, std::function<void(int32_t)> onRecharge) -> cocos2d::CCNode* {
        prompts.push_back(text);
        // Keeps the callback so that the test can press the prompt's recharge button itself later
        // on.
        promptRecharge = onRecharge;
        return cocos2d::CCNode::create();
    });
    std::vector<int32_t> recharges;
    contest::SetQuickRecharge([&](int32_t need) { recharges.push_back(need); });
    CGoodVoiceView* page = Open();
    CGoodVoiceViewUnit* row = Row(page, 5);
    ASSERT_NE(nullptr, row);

    // A single flower is enough for one vote and opens neither dialog.
    Give(1, 1);
    row->OnFlower(nullptr);
    auto sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(5, sent[0].subCmd);
    ASSERT_EQ(8u, sent[0].body.size());
    // The body is two 32-bit numbers: the contestant's id, then 0 for the flower. The id 5 only
    // happens to equal the sub command 5.
    EXPECT_EQ(5, I32At(sent[0].body, 0));
    EXPECT_EQ(0, I32At(sent[0].body, 4));

    global->GetUser()->SetYuanbao(12);
    row->OnBeer(nullptr);  // no item 29
    // The opener gets the missing item, 29, and 1 as the currency.
    EXPECT_EQ((std::vector<std::pair<int32_t, int>>{{29, 1}}), bought);

    // Item 3 was never given and 9 yuanbao do not cover it, so the buy dialog is passed over and
    // the prompt comes up.
    global->GetUser()->SetYuanbao(9);
    row->OnKiss(nullptr);
    ASSERT_EQ(1u, prompts.size());
    EXPECT_EQ("亲，道具不足。是否需要充值？", prompts[0]);
    promptRecharge(1);  // the prompt's recharge with max(1, amount 0)
    // The recharge receives 0 and not the 1 that was handed to the callback.
    EXPECT_EQ((std::vector<int32_t>{0}), recharges);
    // Sent also returns the earlier messages, so a count of 1 means that only the flower voted;
    // the buy and recharge roads sent nothing.
    EXPECT_EQ(1u, Sent().size());
}

TEST_F(ContestPageTest, PlayAsksForAMissingVoiceOnce) {
    SignIn();
    Lists(1, {{5, 1, 42, "b"}}, {});
    Store()->SetAnnouncedVersion(1);
    CGoodVoiceView* page = Open();
    CGoodVoiceViewUnit* row = Row(page, 5);
    row->OnPlay(nullptr);
    // The voice is not on disk yet. The second press must not repeat the request that the first
    // one has already made.
    row->OnPlay(nullptr);
    auto sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(6, sent[0].subCmd);
    ASSERT_EQ(8u, sent[0].body.size());
    EXPECT_EQ(5, I32At(sent[0].body, 0));
    // 42 is the entry's voice number; it goes out with the player id 5, and the same pair is later
    // handed to the recorder.
    EXPECT_EQ(42, I32At(sent[0].body, 4));
    // From here the voice counts as present, so the next press plays it instead of asking.
    recorder.onDisk = 1;
    row->OnPlay(nullptr);
    EXPECT_EQ((std::vector<std::pair<long, long>>{{5, 42}}), recorder.played);
}

TEST_F(ContestPageTest, TheOwnRecordingPlaysTheSubmittedNumber) {
    SignIn();
    CGoodVoiceView* page = Open();
    recorder.onDisk = 1;
    page->OnPlayOwn(nullptr);
    EXPECT_TRUE(recorder.played.empty());  // nothing submitted
    cocos2d::CCUserDefault::sharedUserDefault()->setIntegerForKey("goodvoiceSn", 1234);
    page->OnPlayOwn(nullptr);
    EXPECT_EQ((std::vector<std::pair<long, long>>{{kOwnId, 1234}}), recorder.played);
    // The user defaults are one shared object for the whole process, so the number is set back to
    // 0, or later tests would find a submitted recording.
    cocos2d::CCUserDefault::sharedUserDefault()->setIntegerForKey("goodvoiceSn", 0);
}

// The tip waits for the server's answer to the loudspeaker; a refusal shows none.
TEST_F(ContestPageTest, CanvassingSpendsALoudspeakerAndTipsOnlyWhenAccepted) {
    // The signed-in name differs from the listed "Ann", so the texts checked below show that the
    // message uses the user's own name, converted from GBK.
    SignIn("Ann\xB8\xE8");  // "Ann歌" in GBK
    Lists(1, {{kOwnId, 1, 1, "Ann"}}, {});
    Store()->SetAnnouncedVersion(1);
    std::vector<std::string> prompts;
    contest::SetRechargeTipFactory([&](const std::string& text, std::function<void(int32_t)>) -> cocos2d::CCNode* {
        prompts.push_back(text);
        return cocos2d::CCNode::create();
    });
    CGoodVoiceView* page = Open();
    Give(11, 2);
    page->OnCanvass(nullptr);
    // Canvassing goes out under command 51, apart from the contest's own messages.
    auto sent = Sent(51);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(2, sent[0].subCmd);
    EXPECT_EQ(11, I32At(sent[0].body, 0));
    EXPECT_EQ(1, I32At(sent[0].body, 4));
    EXPECT_EQ(kOwnId, I32At(sent[0].body, 8));
    // The text starts after three 32-bit numbers (item 11, count 1, own id), which is 12 bytes,
    // and the last byte of the body is left out.
    const std::string text(sent[0].body.begin() + 12, sent[0].body.end() - 1);
    EXPECT_EQ("大家好我是Ann歌我已参加好声音比赛,诚邀大家给我投票喔", text);
    EXPECT_EQ(nullptr, EngineHarness::findByType<CTipBox>(page));
    page->OnCanvassResult(0);
    EXPECT_EQ(nullptr, EngineHarness::findByType<CTipBox>(page));
    // The refusal has used up the first request, so a second press is needed before an accepting
    // answer can show the tip.
    page->OnCanvass(nullptr);
    page->OnCanvassResult(1);
    EXPECT_NE(nullptr, EngineHarness::findByType<CTipBox>(page));
    page->OnCanvassResult(1);  // answered once only
    EXPECT_EQ(1u, EngineHarness::findAllByType<CTipBox>(page).size());

    // Without loudspeakers the message is paid for in yuanbao: 50 is just enough and 49 is not.
    // The paid message also has a different wording from the one sent with an item.
    global->GetUser()->RemoveItem({11, 2});
    global->GetUser()->SetYuanbao(50);
    page->OnCanvass(nullptr);
    sent = Sent(51);
    // Two presses with an item and one with yuanbao make three messages, so the newest is at index
    // 2.
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ("大家好，我是Ann歌，我刚刚参加了好声音大赛，录制了一段我的声音，大家快来给我投票哦~",
              std::string(sent[2].body.begin() + 12, sent[2].body.end() - 1));
    global->GetUser()->SetYuanbao(49);
    page->OnCanvass(nullptr);
    EXPECT_EQ(3u, Sent(51).size());
    EXPECT_EQ((std::vector<std::string>{"亲，喇叭道具不足。是否需要充值？"}), prompts);
}

// Loudspeakers are in the bag here, so the missing place in the list is what stops the message.
TEST_F(ContestPageTest, AnUnlistedPlayerCannotCanvass) {
    SignIn();
    Give(11, 2);
    Lists(1, {{5, 1, 1, "b"}}, {});
    CGoodVoiceView* page = Open();
    page->OnCanvass(nullptr);
    EXPECT_TRUE(Sent(51).empty());
}

TEST_F(ContestPageTest, VoteCountsUpdateTheRowsOfBothTabs) {
    SignIn();
    Lists(1, {{5, 1, 1, "b"}, {6, 2, 2, "c"}}, {{5, 1, 1, "b"}});
    Store()->SetAnnouncedVersion(1);
    CGoodVoiceView* page = Open();
    PacketBuffer b;
    // The message holds a leading 1, then player 5 and the new total of 30. The total replaces the
    // old vote instead of being added to it, otherwise the label would read 31.
    b.AppendI32(1), b.AppendI32(5), b.AppendI32(30);
    const std::vector<uint8_t> body = Bytes(b);
    Store()->OnVoteCountsMsg(130, body.data(), static_cast<uint16_t>(body.size()));
    EXPECT_STREQ("30", Row(page, 5)->GetVotesLabel()->getString());
    EXPECT_STREQ("30", page->GetTodayRows()[0]->GetVotesLabel()->getString());
    // The rows keep their places until the next list.
    EXPECT_EQ(6, page->GetAllRows()[0]->GetEntry().userId);
}

TEST_F(ContestPageTest, AListMessageRebuildsTheOpenPage) {
    SignIn();
    // No lists are stored under version 2, so the page opens empty and asks for them.
    Store()->SetAnnouncedVersion(2);
    CGoodVoiceView* page = Open();
    EXPECT_TRUE(page->GetAllRows().empty());
    ASSERT_EQ(1u, Sent().size());  // 81/3
    Lists(2, Entries(3), Entries(1));
    EXPECT_EQ(3u, page->GetAllRows().size());
    // A second message with the same version must rebuild the rows too, and an empty list must
    // clear its tab.
    Lists(2, Entries(2), {});
    EXPECT_EQ(2u, page->GetAllRows().size());
    EXPECT_TRUE(page->GetTodayRows().empty());
}

// Both pages raise the effect volume to 1 while they are open, and the old 0.4 may return only
// when the last one goes. If each page simply kept the volume it found, the second would remember
// 1, so both closing orders are tried.
TEST_F(ContestPageTest, TheEffectVolumeIsRestoredWhicheverPageClosesLast) {
    SignIn();
    global->SetEffectVolume(0.4f);
    for (int order = 0; order < 2; ++order) {
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        harness.runScene(scene);
        CGoodVoiceView* page = CGoodVoiceView::create();
        scene->addChild(page);
        CMatchRecordView* record = CMatchRecordView::create();
        scene->addChild(record);
        harness.step(0.02f, 2);
        EXPECT_FLOAT_EQ(1.0f, global->GetEffectVolume());
        // One branch is cast to CCNode because the two page types have no common type for the
        // conditional operator.
        cocos2d::CCNode* first = order == 0 ? static_cast<cocos2d::CCNode*>(page) : record;
        cocos2d::CCNode* second = order == 0 ? static_cast<cocos2d::CCNode*>(record) : page;
        scene->removeChild(first, true);
        harness.step(0);
        // One page is still open, so the volume must not drop yet.
        EXPECT_FLOAT_EQ(1.0f, global->GetEffectVolume());
        scene->removeChild(second, true);
        harness.step(0);
        EXPECT_FLOAT_EQ(0.4f, global->GetEffectVolume()) << order;
    }
}

} // namespace
