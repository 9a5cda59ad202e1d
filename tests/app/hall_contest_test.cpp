// The hall's handling of mains 80 (mini-game results) and 81 (the voice contest): real and cut
// bodies from the hall server over loopback, what reaches the roulette and contest seams, the
// toasts, and the purchase of the contest's sign-up fee with the channel's goods.
#include "tests/app/LoginFixture.h"

#include <algorithm>

#include "app/login/HallGameSeams.h"
#include "core/PacketBuffer.h"
#include "core/user/IUser.h"
#include "data/config/CSoundMatchStateMgr.h"
#include "hall/lobby/CCGameHallView.h"
#include "include/Agent/AgentGoods.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/overlay/CTopTip.h"

using namespace logintest;
using testsupport::EngineHarness;

namespace {

const int kPageTag = 8100;  // + page number, on the pages the seam makes
const char kGbkName[] = "\xd5\xc5\xc8\xfd";  // a contestant's name as the server sends it

// Copies the buffer's content, so the result can outlive the buffer.
std::vector<uint8_t> Bytes(const PacketBuffer& b) { return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetSize()); }

// A body of int32 values in a row, four bytes each: Words({3, 77}) is 8 bytes long.
std::vector<uint8_t> Words(std::initializer_list<int32_t> values) {
    PacketBuffer b;
    for (int32_t v : values) b.AppendI32(v);
    return Bytes(b);
}

// Drops bytes from the end to imitate a message that was cut off. The body must hold at least that
// many, since the unsigned subtraction would wrap around. It is taken by value, so the caller's
// copy stays whole.
std::vector<uint8_t> Cut(std::vector<uint8_t> body, size_t drop = 1) {
    body.resize(body.size() - drop);
    return body;
}

// Adds one byte, for handlers that must refuse a body longer than its format as well as a shorter
// one.
std::vector<uint8_t> Grow(std::vector<uint8_t> body) {
    body.push_back(0x5A);
    return body;
}

// 80/120: the result code and the 16 bytes the roulette reads.
std::vector<uint8_t> MiniGameResult(int32_t code) {
    // 4 bytes of code and 16 of data make the 20 that the hall insists on. The data bytes all
    // differ, 0xA0 to 0xAF, so a lost or moved one shows up in a comparison.
    PacketBuffer b;
    b.AppendI32(code);
    for (int i = 0; i < 16; ++i) b.AppendU8(static_cast<uint8_t>(0xA0 + i));
    return Bytes(b);
}

// With telecomsOper left at 0 the goods are offered to the test's user; the fee table below uses 1
// for goods of another operator.
AgentGoods Goods(int id, int price, int telecomsOper = 0) {
    AgentGoods g;
    g.id = id;
    g.price = price;
    g.telecomsOper = telecomsOper;
    g.name = "goods" + std::to_string(id);
    return g;
}

// What the seams were handed, in order; the pages they make are real nodes with tags.
struct ContestSeamLog {
    // One line per call, made of a word for the seam and its arguments, so a test compares a whole
    // sequence at once. isContestPageOpen and openRankingPage only answer and leave no line.
    std::vector<std::string> calls;
    std::vector<std::vector<uint8_t>> bodies;  // bodies handed to the roulette or the lists
    bool rouletteOpen = true;
    // The page numbers reported as already open.
    std::vector<int> openPages;
    // Whether the lookup finds the contestant; when it doesn't, the name is left untouched.
    bool listed = true;
    // The ranking page handed to the hall, or null for none. A test that sets it also retains it,
    // and TearDown releases it.
    cocos2d::CCNode* ranking = nullptr;
    // Target and handler of the last join callback, kept so that a test can fire it as the page
    // would.
    cocos2d::CCObject* joinTarget = nullptr;
    cocos2d::SEL_CallFunc joinHandler = nullptr;

    // The lambdas capture this object and sit in global seams, so they must be cleared before the
    // log goes; TearDown does that.
    void Install() {
        HallGameSeams& seams = GetHallGameSeams();
        seams.rouletteSpinResult = [this](CCGameHallView* hall, const uint8_t* body, uint16_t length) {
            calls.push_back(std::string("roulette ") + (hall ? "hall " : "null ") + std::to_string(length));
            // Copies the bytes, since the pointer is only handed over for the call.
            bodies.emplace_back(body, body + length);
            return rouletteOpen;
        };
        seams.setContestListVersion = [this](int32_t v) { calls.push_back("version " + std::to_string(v)); };
        seams.contestListMsg = [this](uint16_t sub, const uint8_t* body, uint16_t length) {
            calls.push_back("list " + std::to_string(sub) + " " + std::to_string(length));
            bodies.emplace_back(body, body + length);
        };
        seams.findContestEntry = [this](int32_t userId, std::string& gbkName) {
            calls.push_back("find " + std::to_string(userId));
            if (listed) gbkName = kGbkName;
            return listed;
        };
        seams.isContestPageOpen = [this](int page) {
            return std::find(openPages.begin(), openPages.end(), page) != openPages.end();
        };
        seams.createContestPage = [this](int page) -> cocos2d::CCNode* {
            calls.push_back("page " + std::to_string(page));
            cocos2d::CCNode* view = cocos2d::CCNode::create();
            view->setTag(kPageTag + page);
            return view;
        };
        seams.setJoinCallback = [this](cocos2d::CCNode* page, cocos2d::CCObject* target, cocos2d::SEL_CallFunc handler) {
            // The page number is read back from the tag: 8102 - 8100 = 2.
            calls.push_back("join " + std::to_string(page->getTag() - kPageTag));
            joinTarget = target;
            joinHandler = handler;
        };
        seams.openRankingPage = [this] { return ranking; };
    }
};

class HallContestTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        CSoundMatchStateMgr::DestroyInstance();
        // The seams are in place before the login, so that anything the login sends through them
        // lands in the log, which is then emptied below for the test itself.
        seams.Install();
        loginToHall();
        user = CGlobalData::GetInstance()->GetUser();
        ASSERT_NE(user, nullptr);
        hall = EngineHarness::findByType<CCGameHallView>(layer);
        ASSERT_NE(hall, nullptr);
        seams.calls.clear();
        seams.bodies.clear();
    }
    void TearDown() override {
        // Gives back the reference a test took. A test that sets this to null must release the
        // page itself.
        if (seams.ranking) seams.ranking->release();
        // Empty seams replace the installed ones, whose lambdas point into this fixture. It
        // happens before the base class takes the hall scene down.
        GetHallGameSeams() = HallGameSeams();
        CSoundMatchStateMgr::DestroyInstance();
        LoginTest::TearDown();
    }

    // Sends the message, then a 3/120 behind it: once the state word is 9 the message was handled.
    void deliver(uint16_t mainCmd, uint16_t subCmd, const std::vector<uint8_t>& body) {
        // Must come first: the state may still be 9 from an earlier delivery, and the wait would
        // then end before this message was handled.
        CGlobalData::GetInstance()->SetState(CGlobalData::kStateHall);
        ASSERT_TRUE(HallServer().Send(mainCmd, subCmd, body));
        ASSERT_TRUE(HallServer().Send(3, 120, {}));
        ASSERT_TRUE(frames([&] { return state() == 9; }));
    }
    static std::vector<std::string> Toasts(cocos2d::CCNode* parent) {
        std::vector<std::string> out;
        if (!parent) return out;
        // The search can find tips deeper in the tree, so the parent is compared too. A toast on a
        // page inside the scene doesn't count as one on the scene.
        for (CTopTip* tip : EngineHarness::findAllByType<CTopTip>(parent))
            if (tip->getParent() == parent) out.push_back(tip->GetLabel()->getString());
        return out;
    }
    // The hall view leaves as every screen closes itself: the login layer takes the contest
    // pages then.
    void closeHallView() {
        CCMainLayer::ClosePopup(hall);
        // The view is closed, so the pointer is cleared to keep it from being used again; the
        // assertion confirms that the layer has none left.
        hall = nullptr;
        ASSERT_EQ(EngineHarness::findByType<CCGameHallView>(layer), nullptr);
    }
    // The sign-up price in "SoundMatch.xml", read at the state's first use.
    void setSignupPrice(int32_t price) {
        // A living instance would keep the price it has already read. Once it is dropped, the next
        // use reads the file written here.
        CSoundMatchStateMgr::DestroyInstance();
        writeFile("SoundMatch.xml", "<SoundMatch><state signupPrice=\"" + std::to_string(price) + "\"/></SoundMatch>");
    }

    ContestSeamLog seams;
    // Borrowed from the global data, so it is no longer valid after ClearUser.
    IUser* user = nullptr;
    CCGameHallView* hall = nullptr;
};

TEST_F(HallContestTest, RouletteSpinGoesUnchangedToTheOpenRoulette) {
    const std::vector<uint8_t> body = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    deliver(80, 110, body);
    ASSERT_EQ(seams.calls, (std::vector<std::string>{"roulette hall 11"}));
    EXPECT_EQ(seams.bodies[0], body);

    // The result format is the roulette's: a short body reaches it as it came.
    seams.calls.clear();
    deliver(80, 110, {7});
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"roulette hall 1"}));
}

TEST_F(HallContestTest, MiniGameResultOfTheRouletteIsTakenOnlyAtTwentyBytes) {
    deliver(80, 120, MiniGameResult(1000));
    ASSERT_EQ(seams.calls, (std::vector<std::string>{"roulette hall 20"}));
    EXPECT_EQ(seams.bodies[0], MiniGameResult(1000));

    seams.calls.clear();
    // The first three bodies have 19, 21 and 0 bytes and fail by length. The fourth has the right
    // length but another code, and the last is a good result under another sub-command.
    deliver(80, 120, Cut(MiniGameResult(1000)));
    deliver(80, 120, Grow(MiniGameResult(1000)));
    deliver(80, 120, {});
    deliver(80, 120, MiniGameResult(200));  // another game's result: not the hall's
    deliver(80, 121, MiniGameResult(1000));
    EXPECT_TRUE(seams.calls.empty());
}

TEST_F(HallContestTest, MiniGameResultsWithoutTheHallViewAreDropped) {
    // These results have no second receiver: without the hall view the login layer doesn't pass
    // them on, unlike a contest page, which it takes itself.
    closeHallView();
    deliver(80, 110, {1, 2, 3});
    deliver(80, 120, MiniGameResult(1000));
    EXPECT_TRUE(seams.calls.empty());
}

TEST_F(HallContestTest, ContestPageStoresTheVersionAndOpensThePageOnTheHallView) {
    // The first word is the page and the second the list version. The version is stored before the
    // page is made.
    deliver(81, 100, Words({3, 77}));
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"version 77", "page 3"}));
    cocos2d::CCNode* page = hall->getChildByTag(kPageTag + 3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getZOrder(), 1);
    EXPECT_EQ(layer->getChildByTag(kPageTag + 3), nullptr);
}

TEST_F(HallContestTest, ContestPageAlreadyOpenOrUnknownOnlyStoresTheVersion) {
    // Page 3 is reported as open, while 4 and -1 lie outside the pages 0 to 3. None of them is
    // created, yet each version is still taken over.
    seams.openPages = {3};
    deliver(81, 100, Words({3, 78}));
    deliver(81, 100, Words({4, 79}));
    deliver(81, 100, Words({-1, 80}));
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"version 78", "version 79", "version 80"}));
}

TEST_F(HallContestTest, ContestPageOfAnotherLengthChangesNothing) {
    // 7, 9 and 0 bytes in place of 8: the body is refused as a whole, so not even the version is
    // stored.
    deliver(81, 100, Cut(Words({1, 5})));
    deliver(81, 100, Grow(Words({1, 5})));
    deliver(81, 100, {});
    EXPECT_TRUE(seams.calls.empty());
    EXPECT_EQ(hall->getChildByTag(kPageTag + 1), nullptr);
}

TEST_F(HallContestTest, EventPageOnTheHallViewJoinsThroughTheHallView) {
    // Page 2 gets a join callback, whereas page 3 above was opened without one.
    deliver(81, 100, Words({2, 1}));
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"version 1", "page 2", "join 2"}));
    EXPECT_EQ(seams.joinTarget, hall);
    EXPECT_NE(hall->getChildByTag(kPageTag + 2), nullptr);
}

TEST_F(HallContestTest, EventPageWithoutTheHallViewGoesToTheLoginLayerAndBuysTheFee) {
    closeHallView();
    deliver(81, 100, Words({2, 1}));
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"version 1", "page 2", "join 2"}));
    ASSERT_NE(layer->getChildByTag(kPageTag + 2), nullptr);
    EXPECT_EQ(layer->getChildByTag(kPageTag + 2)->getZOrder(), 1);
    ASSERT_EQ(seams.joinTarget, layer);
    ASSERT_NE(seams.joinHandler, nullptr);

    // The callback is the login layer's purchase of the fee.
    setSignupPrice(4000);
    // With nothing in hand the whole 4000 is missing, which counts as 40 in goods prices. 6 and 30
    // fall short, so the goods at 98 are bought.
    user->SetYuanbao(0);
    agent.SetGoods({Goods(1, 6), Goods(2, 30), Goods(3, 98)}, false);
    (seams.joinTarget->*seams.joinHandler)();
    EXPECT_EQ(agent.pays, (std::vector<std::string>{"3 x1 at 98"}));
}

TEST_F(HallContestTest, SignedUpToastsOnTheRunningSceneWhateverTheBody) {
    deliver(81, 110, {});
    deliver(81, 110, {1, 2, 3});
    EXPECT_EQ(Toasts(running()), (std::vector<std::string>{"恭喜您参赛成功!", "恭喜您参赛成功!"}));
}

TEST_F(HallContestTest, ListMessagesGoToTheContestListsAsTheyCame) {
    PacketBuffer lists;
    // The bodies have the form of real messages, but the hall doesn't read them; what counts is
    // that the same bytes arrive.
    for (int32_t v : {9, 1, 0, 4242, 12, 3}) lists.AppendI32(v);
    lists.AppendString(kGbkName);
    const std::vector<uint8_t> votes = Words({1, 4242, 13});
    PacketBuffer piece;
    for (uint32_t v : {4242u, 3u, 2u}) piece.AppendU32(v);
    for (uint16_t v : {1, 0, 2}) piece.AppendU16(v);
    piece.AppendU8(0x11);
    piece.AppendU8(0x22);

    deliver(81, 120, Bytes(lists));
    deliver(81, 130, votes);
    deliver(81, 150, Bytes(piece));
    ASSERT_EQ(seams.calls, (std::vector<std::string>{"list 120 " + std::to_string(lists.GetSize()), "list 130 12",
                                                     "list 150 " + std::to_string(piece.GetSize())}));
    EXPECT_EQ(seams.bodies[0], Bytes(lists));
    EXPECT_EQ(seams.bodies[1], votes);
    EXPECT_EQ(seams.bodies[2], Bytes(piece));

    // A cut body is the lists' to refuse (they read it bounds-checked); an empty one reaches nobody.
    seams.calls.clear();
    // Three words less one byte make 11, and the length is passed on as it is. The three empty
    // bodies after it leave no line.
    deliver(81, 130, Cut(votes));
    deliver(81, 120, {});
    deliver(81, 130, {});
    deliver(81, 150, {});
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"list 130 11"}));
}

// kind is the second word of 81/140; increase is the text that ends the toast, empty for a kind
// without a number.
struct VoteCase {
    int32_t kind;
    const char* increase;
};

TEST_F(HallContestTest, VoteAcceptedToastsTheNameAndTheIncreaseOnTheRankingPage) {
    seams.ranking = cocos2d::CCNode::create();
    seams.ranking->retain();
    // Only 0, 3 and 4 carry a number. 7 and 1 still toast the success and the name, with nothing
    // after it.
    const VoteCase cases[] = {{0, "+1"}, {3, "+5"}, {4, "+10"}, {7, ""}, {1, ""}};
    std::vector<std::string> expected;
    for (const VoteCase& c : cases) {
        deliver(81, 140, Words({4242, c.kind}));
        // The name comes from the seam in GBK bytes and must appear in the toast as UTF-8, so this
        // also checks the conversion.
        expected.push_back(std::string("投票成功！张三人气") + c.increase);
    }
    EXPECT_EQ(Toasts(seams.ranking), expected);
    EXPECT_EQ(seams.calls.front(), "find 4242");
}

TEST_F(HallContestTest, VoteAcceptedShowsNothingWhenUnlistedWithoutRankingOrCut) {
    seams.ranking = cocos2d::CCNode::create();
    seams.ranking->retain();
    // 7 and 9 bytes are refused before the lookup, so no "find" is logged.
    deliver(81, 140, Cut(Words({4242, 0})));
    deliver(81, 140, Grow(Words({4242, 0})));
    EXPECT_TRUE(seams.calls.empty());

    // Now the lookup is made but fails, and no toast appears without a name.
    seams.listed = false;
    deliver(81, 140, Words({4242, 0}));
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"find 4242"}));
    EXPECT_TRUE(Toasts(seams.ranking).empty());

    seams.listed = true;
    // Taking the page out of the log stands for a closed ranking page, while the local pointer
    // still lets the old node be checked. TearDown then sees null, so the reference is given back
    // here.
    cocos2d::CCNode* page = seams.ranking;
    seams.ranking = nullptr;
    deliver(81, 140, Words({4242, 3}));
    EXPECT_TRUE(Toasts(page).empty());
    // The toast doesn't move to the scene when the ranking page is missing; it is dropped.
    EXPECT_TRUE(Toasts(running()).empty());
    page->release();
}

TEST_F(HallContestTest, VoteRefusedToastsTheReasonsTextAndNothingForOthers) {
    // Reasons 1, 2 and 4 have a text. 3 has none, and the cut and empty bodies are refused, so six
    // messages leave three toasts.
    deliver(81, 141, Words({1}));
    deliver(81, 141, Words({2}));
    deliver(81, 141, Words({4}));
    deliver(81, 141, Words({3}));
    deliver(81, 141, Cut(Words({1})));
    deliver(81, 141, {});
    EXPECT_EQ(Toasts(running()), (std::vector<std::string>{"亲，投票道具不足哦。", "亲，投票用户错误哦，请重新打开排行榜。",
                                                           "亲，根据比赛规则，您的投票次数已经达到上限了。"}));
}

// One purchase: the price and the ingots in hand give the missing amount, from which the goods and
// the count are chosen. Both are in hundredths of a goods price, so 5000 less 1000 is 40 missing.
struct FeeCase {
    const char* name;
    int32_t signupPrice;
    int32_t yuanbao;
    std::vector<AgentGoods> goods;
    // Whether one payment may carry a count above 1.
    bool multiBuy;
    // The payments expected, in the agent's own wording; empty when nothing may be bought.
    std::vector<std::string> pays;
};

TEST_F(HallContestTest, BuyContestFeeBuysTheGoodsThatCoverTheMissingAmount) {
    const std::vector<AgentGoods> shop = {Goods(1, 6), Goods(2, 30), Goods(3, 98)};
    // The first goods in list order whose price covers the missing amount are bought once. If none
    // does, the last usable goods are taken, and with multi-buy the count is a whole-number
    // division: 200 / 98 = 2 and 200 / 30 = 6, with the remainder dropped. Prices of zero or less
    // are passed over; otherwise a zero price would cover a missing amount of 0.
    const FeeCase cases[] = {
        {"40 missing: the first goods of at least 40", 5000, 1000, shop, false, {"3 x1 at 98"}},
        {"30 missing: a price equal to it is enough", 3000, 0, shop, true, {"2 x1 at 30"}},
        {"200 missing with multi-buy: 200 / 98", 20000, 0, shop, true, {"3 x2 at 98"}},
        {"200 missing without multi-buy: once", 20000, 0, shop, false, {"3 x1 at 98"}},
        {"enough ingots: the first goods once", 1000, 5000, shop, true, {"1 x1 at 6"}},
        {"a zero price is skipped", 0, 0, {Goods(1, 0), Goods(2, 6)}, true, {"2 x1 at 6"}},
        {"a zero or negative last price is skipped", 20000, 0, {Goods(1, 6), Goods(2, 30), Goods(3, 0), Goods(4, -5)},
         true, {"2 x6 at 30"}},
        {"only zero prices: nothing", 20000, 0, {Goods(1, 0), Goods(2, 0)}, true, {}},
        {"goods of another operator are not offered", 5000, 0, {Goods(1, 6), Goods(2, 98, 1), Goods(3, 30)}, true,
         {"3 x1 at 30"}},
        {"no goods: nothing", 5000, 0, {}, true, {}},
    };
    for (const FeeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All inputs and the payment log are set afresh, because the rounds share one layer and
        // one agent.
        setSignupPrice(c.signupPrice);
        user->SetYuanbao(c.yuanbao);
        agent.SetGoods(c.goods, c.multiBuy);
        agent.pays.clear();
        layer->BuyContestFee();
        EXPECT_EQ(agent.pays, c.pays);
    }
}

TEST_F(HallContestTest, BuyContestFeeWithoutAUserBuysNothing) {
    setSignupPrice(5000);
    agent.SetGoods({Goods(1, 6), Goods(2, 98)}, true);
    // Price and goods are ready for a purchase: 50 would be missing and the goods at 98 would
    // cover it. Only the absent user keeps the payment from being made.
    CGlobalData::GetInstance()->ClearUser();
    user = nullptr;
    layer->BuyContestFee();
    EXPECT_TRUE(agent.pays.empty());
}

} // namespace
