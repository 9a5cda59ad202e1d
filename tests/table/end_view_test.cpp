#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "engine/cocos2d.h"
#include "include/Agent/CAgentBase.h"
#include "table/cards/CPokerCard.h"
#include "table/result/CCOneGameEndView.h"
#include "table/result/EndViewHooks.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "ui/avatar/CHeadPhoto.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/labels/CCNumberLabelAtlas.h"

USING_NS_CC;
using testsupport::EngineHarness;

namespace {

// UTF-8 of what the panel shows.
const char kWonText[] = "\xe6\x82\xa8\xe8\xb5\xa2\xe4\xba\x86";    // 您赢了
const char kLostText[] = "\xe6\x82\xa8\xe8\xbe\x93\xe4\xba\x86";   // 您输了
const char kGold[] = "\xe9\x87\x91\xe5\xb8\x81";                   // 金币
// The colon and the space behind it belong to the caption, since labels are compared by their full
// text.
const char kGoldCaption[] = "\xe9\x87\x91\xe5\xb8\x81: ";          // 金币:
const char kBeautyCaption[] = "\xe7\xbe\x8e\xe4\xba\xba: ";        // 美人:
// GBK names as the seats hold them, and their UTF-8.
const char kNameA[] = "\xd5\xc5\xc8\xfd";  // 张三
// The same two characters take four bytes in GBK and six in UTF-8, so a name that reached its
// label unconverted would not match.
const char kNameAUtf8[] = "\xe5\xbc\xa0\xe4\xb8\x89";
const char kNameB[] = "bob";

// Only the answer about the guessing game matters here. The other overrides do nothing and are
// there to complete the interface.
class GuessAgent : public CAgentBase {
public:
    void ShowChannelCharge() override {}
    void OnAppExit() override {}
    void OnTopButton(int) override {}
    void OnEnterForeground() override {}
    int ApplyTokenResult() override { return 0; }
    bool IsSupportGameWinGuess() override { return allowGuess; }
    bool allowGuess = true;
};

// The game layer's side: records every action with its sender; may remove the panel as the real
// actions do.
class ActionProbe : public CCObject {
public:
    void onHall(CCObject* sender) { record("hall", sender); }
    void onChangeTable(CCObject* sender) { record("change", sender); }
    void onContinue(CCObject* sender) { record("continue", sender); }
    // A name and its sender share one index in the two lists. The senders are kept for comparing
    // addresses only; a button may be gone with its panel by the time a test looks, so they must
    // not be read through.
    void record(const char* name, CCObject* sender) {
        calls.push_back(name);
        senders.push_back(sender);
        // The call is recorded before the panel goes. Clearing the pointer keeps a later action
        // from removing the same panel twice; show sets it again for the next one.
        if (removeOnAction && panel) {
            panel->removeFromParentAndCleanup(true);
            panel = nullptr;
        }
    }
    std::vector<std::string> calls;
    std::vector<CCObject*> senders;
    CCNode* panel = nullptr;
    bool removeOnAction = false;
};

// Stands in for the card-guessing game and the charge view behind the hooks.
struct MiniGameProbe {
    // Counts requests, not games: it goes up before the refusal is looked at, so a refused game
    // counts as well. The -1 in the two fields below means that nothing has been asked for yet.
    int created = 0;
    int32_t stake = -1;
    int32_t kind = -1;
    bool refuse = false;
    CCNode* game = nullptr;
    CCObject* closeTarget = nullptr;
    SEL_MenuHandler closeAction = nullptr;
    std::vector<std::pair<CCNode*, size_t>> results;
    std::vector<int32_t> chargeAmounts;
    CCNode* chargeView = nullptr;

    // The functions hold a pointer to this probe, so it must outlive them. The fixture's
    // destructor replaces the hooks before its members are destroyed.
    EndViewHooks hooks() {
        EndViewHooks h;
        h.createGuessGame = [this](int32_t s, int32_t k) -> CCNode* {
            ++created;
            stake = s;
            kind = k;
            if (refuse) return nullptr;
            game = CCLayer::create();
            return game;
        };
        // Only the length of the message is kept; its bytes are not looked at.
        h.guessResult = [this](CCNode* g, const uint8_t*, size_t length) { results.push_back({g, length}); };
        h.setGuessCloseCallback = [this](CCNode*, CCObject* target, SEL_MenuHandler action) {
            closeTarget = target;
            closeAction = action;
        };
        h.createChargeQuickView = [this](int32_t amount) -> CCNode* {
            chargeAmounts.push_back(amount);
            chargeView = CCNode::create();
            return chargeView;
        };
        return h;
    }
    // Acts as the game does when it closes, calling the stored action on the stored target. It
    // needs a game that was opened before, since opening is what fills both.
    void close() { (closeTarget->*closeAction)(game); }
};

RoundResult threeRows(bool iWon) {
    RoundResult r;
    r.baseScore = 50;
    r.multiple = 6;
    r.myGoldBefore = 12000;
    r.names[0] = "me";
    r.names[1] = kNameA;
    r.names[2] = kNameB;
    r.headIds[0] = 3;
    r.headIds[1] = 5;
    r.headIds[2] = 7;
    r.vipLevels[1] = 2;
    r.lordFlags[iWon ? 0 : 1] = 1;
    // The loss is deliberately usable as a check on its own: 50 times 6 is 300, not 500, so a
    // panel that computed the gold from score and multiple would show the wrong number.
    const int32_t mine = iWon ? 600 : -500;
    r.goldChanges[0] = mine;
    r.goldChanges[1] = iWon ? -300 : 1000;
    r.goldChanges[2] = iWon ? -300 : -500;
    // The flags are taken from the signs at this moment, with 0 counting as not won. A test that
    // changes goldChanges afterwards keeps the old flags and has to choose iWon to suit.
    for (int i = 0; i < 3; ++i) r.winFlags[i] = r.goldChanges[i] > 0 ? 1 : 0;
    r.cardLists[0] = {0xB1, 0x72, 0x33};
    r.cardLists[1] = {0x41, 0x42, 0x43, 0x40, 0x51};
    r.cardLists[2] = {0x91, 0xA1};
    return r;
}

class EndViewTest : public ::testing::Test {
protected:
    // The members exist before this body runs, so the agent and the hooks can be handed over here.
    // The frame sheets are loaded and the scales set before a test can build a panel.
    EndViewTest() {
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("common_ui.plist");
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("poker.plist");
        CGlobalData::GetInstance()->SetScales(1.0f, 1.0f);
        CCOneGameEndView::SetAgent(&agent);
        SetEndViewHooks(games.hooks());
    }
    // This body runs while the members are still alive, so the global hooks and the agent pointer
    // are cleared before what they point to goes. The global data and the caches are dropped so
    // that nothing carries over into the next test.
    ~EndViewTest() override {
        SetEndViewHooks(EndViewHooks());
        CCOneGameEndView::SetAgent(nullptr);
        CGlobalData::DestroyInstance();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
    }

    // Builds the panel with the probe's actions on a running table layer and lets its timers start.
    CCOneGameEndView* show(const RoundResult& result, int kicked = 0) {
        CCOneGameEndView* view = CCOneGameEndView::create(result, kicked);
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // pointer, hence the expectation followed by a plain return.
        EXPECT_NE(view, nullptr);
        if (!view) return nullptr;
        view->SetHallCallback(&probe, menu_selector(ActionProbe::onHall));
        view->SetChangeTableCallback(&probe, menu_selector(ActionProbe::onChangeTable));
        view->SetContinueCallback(&probe, menu_selector(ActionProbe::onContinue));
        table = CCLayer::create();
        table->addChild(view);
        // The probe follows the newest panel, which matters in tests that show several in a row.
        probe.panel = view;
        h.runNode(table);
        h.step(0);  // the timers' first tick starts their clocks
        return view;
    }

    static std::vector<CCLabelTTF*> labels(CCOneGameEndView* view) {
        return EngineHarness::findAllByType<CCLabelTTF>(view->GetBackground());
    }
    // Positions are compared exactly. That works because the expected places are whole or half
    // numbers such as 450.5, which a float holds without rounding.
    static CCLabelTTF* labelWith(CCOneGameEndView* view, const std::string& text, float x, float y) {
        for (CCLabelTTF* l : labels(view)) {
            if (text == l->getString() && l->getPositionX() == x && l->getPositionY() == y) return l;
        }
        return nullptr;
    }
    // For texts whose place is not of interest, or which must not appear at any place.
    static bool hasText(CCOneGameEndView* view, const std::string& text) {
        for (CCLabelTTF* l : labels(view)) {
            if (text == l->getString()) return true;
        }
        return false;
    }
    static std::string total(CCOneGameEndView* view) { return view->GetTotalLabel()->getString(); }
    // The centre is taken in the button's own space and then converted, so the button's anchor,
    // scale and parents need no separate handling.
    void tap(CCNode* button) {
        const CCSize size = button->getContentSize();
        const CCPoint at = button->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
        h.tap(at.x, at.y);
    }
    // The cards on the background at one height, as (x, byte) in child order.
    static std::vector<std::pair<float, uint8_t>> cardsAt(CCOneGameEndView* view, float y) {
        // Each row of cards has a height of its own, so the exact y separates my cards from those
        // of the other seats.
        std::vector<std::pair<float, uint8_t>> out;
        for (CPokerCard* c : EngineHarness::findAllByType<CPokerCard>(view->GetBackground())) {
            if (c->getPositionY() == y) out.push_back({c->getPositionX(), c->GetCard()});
        }
        return out;
    }

    // Members are destroyed in reverse order, so the harness, being first, outlasts the files, the
    // agent and the probes.
    EngineHarness h;
    testsupport::EngineFiles files;
    GuessAgent agent;
    ActionProbe probe;
    MiniGameProbe games;
    CCLayer* table = nullptr;
};

TEST_F(EndViewTest, AWinShowsMyNumbersTheOtherRowsAndContinueWithGuess) {
    CCOneGameEndView* view = show(threeRows(true));
    // The stake is my own gold change, not the base score or the multiple.
    EXPECT_EQ(view->GetStake(), 600);
    EXPECT_EQ(view->GetMultiple(), 6);
    EXPECT_EQ(view->getOpacity(), 127);
    // The texture cache gives the same texture for the same file, so comparing pointers shows
    // which picture is in use.
    EXPECT_EQ(view->GetBackground()->getTexture(),
              CCTextureCache::sharedTextureCache()->addImage("zorvan_end_back_win.png"));

    // My numbers, then the result text.
    EXPECT_NE(labelWith(view, "50", 450.5f, 493.5f), nullptr);
    EXPECT_NE(labelWith(view, "6", 450.5f, 440), nullptr);
    CCLabelTTF* myGold = labelWith(view, "+600", 450.5f, 393.5f);
    ASSERT_NE(myGold, nullptr);
    EXPECT_TRUE(ccc3BEqual(myGold->getColor(), ccc3(255, 215, 0)));
    // Finding the label by text and place and comparing it with the getter's answer shows that
    // seat 0 is tied to the right label.
    EXPECT_EQ(view->GetBeautyLabel(0), labelWith(view, "0", 450.5f, 347));
    EXPECT_TRUE(hasText(view, std::string(kWonText) + "600" + kGold));

    // Rows 1 and 2, 200 points apart, with their names converted from GBK.
    EXPECT_NE(labelWith(view, kNameAUtf8, 635, 462.5f + 67.5f), nullptr);
    EXPECT_NE(labelWith(view, "-300", 852.5f, 462.5f + 20), nullptr);
    EXPECT_EQ(view->GetBeautyLabel(1), labelWith(view, "0", 852.5f, 462.5f - 20));
    EXPECT_NE(labelWith(view, kNameB, 635, 262.5f + 67.5f), nullptr);
    EXPECT_NE(labelWith(view, "-300", 852.5f, 262.5f + 20), nullptr);
    EXPECT_EQ(view->GetBeautyLabel(2), labelWith(view, "0", 852.5f, 262.5f - 20));
    EXPECT_NE(labelWith(view, kGoldCaption, 687.5f, 262.5f + 20), nullptr);
    EXPECT_NE(labelWith(view, kBeautyCaption, 687.5f, 262.5f - 20), nullptr);

    // Avatars: mine large, the rows' small, each with its head and VIP kind.
    std::vector<CHeadPhoto*> heads = EngineHarness::findAllByType<CHeadPhoto>(view->GetBackground());
    // The heads come in child order, mine first and then the rows from top to bottom.
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_TRUE(heads[0]->getPosition().equals(ccp(163, 417.5f)));
    EXPECT_TRUE(heads[1]->getPosition().equals(ccp(635, 462.5f)));
    EXPECT_EQ(heads[1]->GetVipKind(), 2);
    EXPECT_TRUE(heads[2]->getPosition().equals(ccp(635, 262.5f)));
    EXPECT_GT(heads[0]->getScale(), heads[1]->getScale());

    // The small cards of each row in list order.
    using Cards = std::vector<std::pair<float, uint8_t>>;
    // My cards start at 90 and stand 20 apart. Those of the rows start at 604.5 and stand 14.5
    // apart, so the fifth is at 604.5 + 4 x 14.5 = 662.5.
    EXPECT_EQ(cardsAt(view, 210), (Cards{{90, 0xB1}, {110, 0x72}, {130, 0x33}}));
    EXPECT_EQ(cardsAt(view, 462.5f - 78),
              (Cards{{604.5f, 0x41}, {619, 0x42}, {633.5f, 0x43}, {648, 0x40}, {662.5f, 0x51}}));
    EXPECT_EQ(cardsAt(view, 262.5f - 78), (Cards{{604.5f, 0x91}, {619, 0xA1}}));

    // Continue in the middle, guess on the right, no hall button.
    ASSERT_NE(view->GetChangeTableButton(), nullptr);
    ASSERT_NE(view->GetContinueButton(), nullptr);
    ASSERT_NE(view->GetGuessButton(), nullptr);
    EXPECT_EQ(view->GetHallButton(), nullptr);
    EXPECT_TRUE(view->GetChangeTableButton()->getPosition().equals(ccp(217, 97.5f)));
    EXPECT_TRUE(view->GetContinueButton()->getPosition().equals(ccp(495.5f, 97.5f)));
    EXPECT_TRUE(view->GetGuessButton()->getPosition().equals(ccp(775.5f, 97.5f)));
    EXPECT_TRUE(view->GetGuessButton()->isEnabled());
    EXPECT_TRUE(view->GetChangeTableButton()->isEnabled());
}

// Without the guess button the hall button takes the middle place, and continue moves from there
// to the right.
TEST_F(EndViewTest, ALossShowsTheLossLookTextAndHallWithContinue) {
    CCOneGameEndView* view = show(threeRows(false));
    EXPECT_EQ(view->GetBackground()->getTexture(),
              CCTextureCache::sharedTextureCache()->addImage("zorvan_end_back_lost.png"));
    EXPECT_NE(labelWith(view, "-500", 450.5f, 393.5f), nullptr);
    EXPECT_TRUE(hasText(view, std::string(kLostText) + "500" + kGold));
    EXPECT_NE(labelWith(view, "+1000", 852.5f, 462.5f + 20), nullptr);
    EXPECT_NE(labelWith(view, "-500", 852.5f, 262.5f + 20), nullptr);
    // The stake keeps its sign; the result text shows the same amount without one, as the word for
    // losing already says it.
    EXPECT_EQ(view->GetStake(), -500);
    EXPECT_EQ(view->GetGuessButton(), nullptr);
    ASSERT_NE(view->GetHallButton(), nullptr);
    EXPECT_TRUE(view->GetHallButton()->getPosition().equals(ccp(495.5f, 97.5f)));
    EXPECT_TRUE(view->GetContinueButton()->getPosition().equals(ccp(775.5f, 97.5f)));
}

TEST_F(EndViewTest, AnEmptyNameHidesItsRowAndTheNextTakesItsPlace) {
    RoundResult r = threeRows(true);
    // Hiding a row shifts places but not indexes. Seat 2 keeps index 2 for its values and labels
    // while it is drawn at the height of the first row, and index 1 has no label at all.
    r.names[1].clear();
    CCOneGameEndView* view = show(r);
    EXPECT_FALSE(hasText(view, kNameAUtf8));
    EXPECT_NE(labelWith(view, kNameB, 635, 462.5f + 67.5f), nullptr);
    EXPECT_EQ(EngineHarness::findAllByType<CHeadPhoto>(view->GetBackground()).size(), 2u);
    EXPECT_EQ(view->GetBeautyLabel(1), nullptr);
    EXPECT_EQ(view->GetBeautyLabel(2), labelWith(view, "0", 852.5f, 462.5f - 20));
    // These are the two cards of seat 2; the five of the hidden seat are not drawn, and the lower
    // row stays empty.
    EXPECT_EQ(cardsAt(view, 462.5f - 78).size(), 2u);
    EXPECT_TRUE(cardsAt(view, 262.5f - 78).empty());
    view->AddBeautyValue(1, 5);  // the hidden row has no label to show it
    EXPECT_EQ(view->GetBeautyValue(1), 5);
}

TEST_F(EndViewTest, NothingGainedShowsZeroAndACardThatIsNoCardLeavesAGap) {
    RoundResult r = threeRows(false);
    r.goldChanges[2] = 0;
    // The second and third entries make no card but still use up their steps, so the last one
    // stands at 90 + 3 x 20 = 150 and not at 110.
    r.cardLists[0] = {0xB1, 0x15 /* a suit the sheet lacks */, 0xE0 /* no card */, 0x72};
    CCOneGameEndView* view = show(r);
    EXPECT_NE(labelWith(view, "0", 852.5f, 262.5f + 20), nullptr);
    EXPECT_FALSE(hasText(view, "+0"));
    using Cards = std::vector<std::pair<float, uint8_t>>;
    EXPECT_EQ(cardsAt(view, 210), (Cards{{90, 0xB1}, {150, 0x72}}));
}

// The lord flag decides beside which avatar the icon stands and blackDig which picture it uses.
// Beside my large avatar it is drawn at 1.65, beside a row's small one at 0.8.
TEST_F(EndViewTest, LordIconMarksTheLordsRowInItsBlackDigVariant) {
    struct Case { int lordRow; uint8_t blackDig; const char* file; CCPoint at; float scale; };
    const Case cases[] = {
        {0, 0, "zorvan_lord_icon.png", ccp(225.5f, 485), 1.65f},
        {0, 1, "zorvan_lord_icon_black_dig.png", ccp(225.5f, 485), 1.65f},
        {2, 1, "zorvan_lord_icon_black_dig.png", ccp(667.5f, 262.5f + 32.5f), 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RoundResult r = threeRows(true);
        // threeRows(true) has already marked seat 0 as lord. Without clearing that, the case for
        // row 2 would have two lords.
        std::fill(std::begin(r.lordFlags), std::end(r.lordFlags), 0);
        r.lordFlags[c.lordRow] = 1;
        r.blackDig = c.blackDig;
        CCOneGameEndView* view = show(r);
        CCTexture2D* icon = CCTextureCache::sharedTextureCache()->addImage(c.file);
        std::vector<CCSprite*> found;
        // The panel has no getter for the icon, so it is looked for among the background's
        // children by its texture. Exactly one match also shows that no second row is marked.
        for (CCObject* o : view->GetBackground()->getChildren()->data()) {
            CCSprite* s = dynamic_cast<CCSprite*>(o);
            if (s && s->getTexture() == icon) found.push_back(s);
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_TRUE(found[0]->getPosition().equals(c.at));
        EXPECT_FLOAT_EQ(found[0]->getScale(), c.scale);
    }
}

// The guess button needs both a win and a channel that allows it. A kick leaves it in place but
// disables it, and the member-table room disables only the change-table button.
TEST_F(EndViewTest, ButtonsFollowTheWinTheChannelTheKickAndTheRoom) {
    struct Case {
        const char* name;
        bool won;
        bool allow;
        int kicked;
        int32_t roomType;
        bool guess;
        bool guessEnabled;
        bool changeEnabled;
    };
    const Case cases[] = {
        {"won, allowed", true, true, 0, 0, true, true, true},
        {"won, allowed, kicked", true, true, 1, 0, true, false, true},
        {"won, not allowed", true, false, 0, 0, false, false, true},
        {"lost, allowed", false, true, 0, 0, false, false, true},
        {"member-table room", false, true, 0, CGlobalData::kMemberTableRoomType, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        agent.allowGuess = c.allow;
        // A fresh record is set for every case, so the room type of the case before does not carry
        // over.
        ServerRecord server;
        server.type = c.roomType;
        CGlobalData::GetInstance()->SetServer(server);
        CCOneGameEndView* view = show(threeRows(c.won), c.kicked);
        EXPECT_EQ(view->GetGuessButton() != nullptr, c.guess);
        // The hall button is there exactly when the guess button is not.
        EXPECT_EQ(view->GetHallButton() == nullptr, c.guess);
        ASSERT_NE(view->GetContinueButton(), nullptr);
        if (c.guess) {
            EXPECT_EQ(view->GetGuessButton()->isEnabled(), c.guessEnabled);
        }
        EXPECT_EQ(view->GetChangeTableButton()->isEnabled(), c.changeEnabled);
    }
}

TEST_F(EndViewTest, EachButtonRunsItsActionWithItself) {
    CCOneGameEndView* lost = show(threeRows(false));
    // The probe does not remove the panel here, so one panel can take all three taps.
    tap(lost->GetChangeTableButton());
    tap(lost->GetHallButton());
    tap(lost->GetContinueButton());
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"change", "hall", "continue"}));
    EXPECT_EQ(probe.senders, (std::vector<CCObject*>{lost->GetChangeTableButton(), lost->GetHallButton(),
                                                     lost->GetContinueButton()}));

    // A disabled button does nothing; nor does an action never set.
    ServerRecord member;
    member.type = CGlobalData::kMemberTableRoomType;
    CGlobalData::GetInstance()->SetServer(member);
    probe.calls.clear();
    // Made without show, which would set the actions. The change-table button is disabled by the
    // room type, while the other two have no action to run.
    CCOneGameEndView* bare = CCOneGameEndView::create(threeRows(false), 0);
    ASSERT_NE(bare, nullptr);
    h.runNode(bare);
    tap(bare->GetChangeTableButton());
    tap(bare->GetHallButton());
    tap(bare->GetContinueButton());
    EXPECT_TRUE(probe.calls.empty());
}

TEST_F(EndViewTest, ChargeButtonOpensTheQuickChargeViewOverTheScene) {
    CCOneGameEndView* view = show(threeRows(false));
    CCNode* charge = nullptr;
    for (CCObject* o : view->GetBackground()->getChildren()->data()) {
        CCImageButton* b = dynamic_cast<CCImageButton*>(o);
        // The charge button has no getter, so it is found by its place on the background.
        if (b && b->getPosition().equals(ccp(440, 285))) charge = b;
    }
    ASSERT_NE(charge, nullptr);
    tap(charge);
    EXPECT_EQ(games.chargeAmounts, std::vector<int32_t>{1000});
    ASSERT_NE(games.chargeView, nullptr);
    // The view hangs on the running scene and not on the panel, so it is not a part of the panel's
    // own tree.
    EXPECT_EQ(games.chargeView->getParent(), h.director()->getRunningScene());

    SetEndViewHooks(EndViewHooks());  // no charge view yet: the tap does nothing
    tap(charge);
    EXPECT_EQ(games.chargeAmounts.size(), 1u);
}

// The total goes from 1000 to 1300 in one second, 75 for each quarter. The 50 beauty gained at
// half time does not alter the steps: 1225 follows as planned, and the last step lands on 1300 +
// 50 = 1350. A fifth step shows that the count has stopped.
TEST_F(EndViewTest, TotalCountsUpInOneSecondAndAddsBeautyGainedMeanwhile) {
    RoundResult r = threeRows(true);
    r.myGoldBefore = 1000;
    r.goldChanges[0] = 300;
    CCOneGameEndView* view = show(r);
    EXPECT_EQ(total(view), "1000");
    std::vector<std::string> seen;
    for (int i = 0; i < 2; ++i) {
        h.step(0.25f);
        seen.push_back(total(view));
    }
    view->AddBeautyValue(0, 50);
    EXPECT_EQ(view->GetBeautyLabel(0)->getString(), std::string("+50"));
    for (int i = 0; i < 3; ++i) {
        h.step(0.25f);
        seen.push_back(total(view));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1075", "1150", "1225", "1350", "1350"}));

    // Later beauty changes only its label.
    view->AddBeautyValue(0, 20);
    // The beauty is now 50 + 20 - 100 = -30. The count is over, so the total keeps the 50 that it
    // took in at its end.
    view->AddBeautyValue(0, -100);
    h.step(0.25f, 4);
    EXPECT_EQ(view->GetBeautyLabel(0)->getString(), std::string("-30"));
    EXPECT_EQ(total(view), "1350");
    view->AddBeautyValue(3, 10);  // no such seat
    // Seats run from 0 to 2. An index outside them is ignored and leaves the other values as they
    // are.
    view->AddBeautyValue(-1, 10);
    EXPECT_EQ(view->GetBeautyValue(0), -30);
}

TEST_F(EndViewTest, ALossCountsDownAndLargeTotalsShowInTenThousands) {
    struct Case { int32_t before; int32_t change; std::string first, half, last; bool mark; };
    // The form is chosen by the gold before the round, from 1000000 on, and kept while counting:
    // 999999 + 1 ends as 1000000 in full digits, while 2000000 falls to 10000 and shows 1 with the
    // mark. Fractions are cut off: half way from 1000000 to 1050000 is 102.5 ten thousands, shown
    // as 102.
    const Case cases[] = {
        {5000, -500, "5000", "4750", "4500", false},
        {999999, 1, "999999", "999999", "1000000", false},
        {1000000, 50000, "100", "102", "105", true},
        {2000000, -1990000, "200", "100", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // The sign of the change picks the variant, so that the flags and the lord agree with the
        // gold.
        RoundResult r = threeRows(c.change > 0);
        r.myGoldBefore = c.before;
        r.goldChanges[0] = c.change;
        CCOneGameEndView* view = show(r);
        EXPECT_EQ(total(view), c.first);
        h.step(0.5f);
        EXPECT_EQ(total(view), c.half);
        h.step(0.5f);
        EXPECT_EQ(total(view), c.last);
        CCSprite* mark = view->GetTenThousandsMark();
        EXPECT_EQ(mark != nullptr, c.mark);
        if (mark) {
            CCNumberLabelAtlas* label = view->GetTotalLabel();
            EXPECT_FLOAT_EQ(mark->getPositionX(), 265 + label->getContentSize().width);
            // The mark follows the number's right end. The number starts at 265 with 21 points a
            // digit, so 105 puts the mark at 328 and a single digit at 286; it has to move when a
            // digit is lost.
            EXPECT_FLOAT_EQ(mark->getPositionX(), 265 + 21.0f * static_cast<float>(c.last.size()));
            EXPECT_TRUE(mark->getAnchorPoint().equals(ccp(0, 0.5f)));
        }
    }
}

TEST_F(EndViewTest, LeftAloneForTenSecondsItTakesTheHallAction) {
    CCOneGameEndView* lost = show(threeRows(false));
    // The action removes the panel, so its button is kept for the comparison.
    const cocos2d::CCObject* hallButton = lost->GetHallButton();
    // Stops just short of the limit; the 0.3 s further down brings the time to 10.1 s and crosses
    // it.
    h.advance(9.8f, 0.1f);
    EXPECT_TRUE(probe.calls.empty());
    probe.removeOnAction = true;  // as the table's action does
    h.advance(0.3f, 0.1f);
    ASSERT_EQ(probe.calls, std::vector<std::string>{"hall"});
    EXPECT_EQ(probe.senders[0], hallButton);
    // Longer than another full wait, so a timer that had survived the panel or started again would
    // show up as a second call.
    h.advance(12, 0.5f);
    EXPECT_EQ(probe.calls.size(), 1u);

    // A panel without a hall button passes null.
    probe.calls.clear();
    probe.senders.clear();
    // A won panel has the guess button in place of the hall button, so there is no button to pass.
    // The timeout still takes the hall action.
    show(threeRows(true));
    h.advance(10.1f, 0.1f);
    ASSERT_EQ(probe.calls, std::vector<std::string>{"hall"});
    EXPECT_EQ(probe.senders[0], nullptr);
}

TEST_F(EndViewTest, TheGuessGameTakesMyWinningsHoldsOffTheHallAndClosesIntoContinue) {
    CCOneGameEndView* view = show(threeRows(true));
    const uint8_t body[12] = {};
    // Results may come in without a game on screen. They must not reach the hook, which would get
    // no game to pass them to.
    view->OnMiniGameResult(body, sizeof body);  // no game open: dropped
    EXPECT_TRUE(games.results.empty());

    tap(view->GetGuessButton());
    EXPECT_EQ(games.created, 1);
    EXPECT_EQ(games.stake, 600);
    EXPECT_EQ(games.kind, 0);
    ASSERT_NE(view->GetGuessGame(), nullptr);
    EXPECT_EQ(games.game->getParent(), view);
    EXPECT_EQ(games.closeTarget, view);
    // Called directly, past the button, to show that the panel itself refuses a second game while
    // one is open.
    view->OnGuess(nullptr);  // one game at a time
    EXPECT_EQ(games.created, 1);

    view->OnMiniGameResult(body, sizeof body);
    ASSERT_EQ(games.results.size(), 1u);
    EXPECT_EQ(games.results[0].first, games.game);
    EXPECT_EQ(games.results[0].second, sizeof body);

    h.advance(15, 0.5f);
    EXPECT_TRUE(probe.calls.empty());  // the 10 s passed while the game was open

    CCNode* game = games.game;
    // Closing takes the game off the panel, which may be its last owner. The extra reference lets
    // the test ask for its parent afterwards.
    game->retain();
    games.close();
    EXPECT_EQ(game->getParent(), nullptr);
    game->release();
    EXPECT_EQ(view->GetGuessGame(), nullptr);
    // Closing the game counts as continuing, with null for the sender because no button was
    // tapped.
    ASSERT_EQ(probe.calls, std::vector<std::string>{"continue"});
    EXPECT_EQ(probe.senders[0], nullptr);
}

TEST_F(EndViewTest, AGuessGameThatCannotBeMadeChangesNothing) {
    games.refuse = true;
    CCOneGameEndView* view = show(threeRows(true));
    tap(view->GetGuessButton());
    EXPECT_EQ(games.created, 1);
    EXPECT_EQ(view->GetGuessGame(), nullptr);
    // The refused request was made, but it must not hold off the timeout as an open game would:
    // the hall action still comes after ten seconds.
    h.advance(10.1f, 0.1f);
    EXPECT_EQ(probe.calls, std::vector<std::string>{"hall"});

    // With the hook itself unset, the tap has to end quietly without a game.
    SetEndViewHooks(EndViewHooks());  // the game not built at all
    CCOneGameEndView* other = show(threeRows(true));
    tap(other->GetGuessButton());
    EXPECT_EQ(other->GetGuessGame(), nullptr);
}

// Labels are scaled up against the background: at 0.75 a label gets 1 / 0.75, about 1.33, and the
// product is 1 again. Places are in the background's own space, so 450.5 and 393.5 stay the same
// at every scale.
TEST_F(EndViewTest, TextKeepsItsScreenSizeOnAScaledBackground) {
    CGlobalData::GetInstance()->SetScales(0.75f, 0.75f);
    CCOneGameEndView* view = show(threeRows(true));
    EXPECT_FLOAT_EQ(view->GetBackground()->getScale(), 0.75f);
    CCLabelTTF* gold = labelWith(view, "+600", 450.5f, 393.5f);
    ASSERT_NE(gold, nullptr);
    EXPECT_FLOAT_EQ(gold->getScale() * view->GetBackground()->getScale(), 1.0f);
    for (CCLabelTTF* l : labels(view)) {
        // The result text also holds the amount, so it is recognised by how it begins. It is drawn
        // at twice the size of the other text.
        if (std::string(l->getString()).find(kWonText) == 0) {
            EXPECT_FLOAT_EQ(l->getScale() * view->GetBackground()->getScale(), 2.0f);
        }
    }
}

TEST_F(EndViewTest, SnapshotsOfAWonAndALostPanel) {
    for (bool won : {true, false}) {
        RoundResult r = threeRows(won);
        r.myGoldBefore = won ? 1234567 : 25800;
        CCOneGameEndView* view = show(r);
        view->AddBeautyValue(1, 2);
        // Goes past the one second count, so the pictures show final totals: the won panel
        // (1234567 + 600) in ten thousands, which is 123 with the mark, and the lost one 25800 -
        // 500 = 25300 in full.
        h.step(1.1f);
        const std::string path = won ? "end_view_won.png" : "end_view_lost.png";
        EXPECT_TRUE(h.snapshot(path)) << path;
    }
}

} // namespace
