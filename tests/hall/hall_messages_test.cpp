/*
 * Feeds message bodies straight into the hall's handlers and checks what they cause: a toast, an
 * entry in the local log, or a call to the open page through the screen seams. Bodies are built
 * field by field, so a test can claim more rewards than it sends or cut off the end. A body that
 * does not hold what its counts claim must leave no trace. The pages must be open before their
 * messages arrive, and opening one needs a connection.
 */
#include <climits>
#include <string>
#include <vector>

#include "core/PacketBuffer.h"
#include "data/locallog/CLocalLogMgr.h"
#include "tests/hall/RoomCardsFixture.h"
#include "ui/overlay/CTopTip.h"

using namespace halltest;
USING_NS_CC;

namespace {

struct Reward {
    int32_t kind, amount, item;
};

// 2/150: the 16-byte head {i32, goods id, count, i32}, the rewards (one empty place when there
// are none), the first-charge rewards. Counts may lie.
const int32_t kTrueCount = INT32_MIN;

std::vector<uint8_t> Recharge(const std::vector<Reward>& rewards, const std::vector<Reward>& first,
                              int32_t rewardCount = kTrueCount, int32_t firstCount = kTrueCount) {
    // Every field is four bytes and every reward takes four fields, so the shortest whole body is
    // 16 + 4 + 16 + 4 = 40 bytes. The goods id 301 matches the goods that SetUp registers.
    PacketBuffer b;
    b.AppendI32(7);
    b.AppendI32(301);
    b.AppendI32(6);
    b.AppendI32(0);
    // INT32_MIN stands for the real size, which leaves other negative numbers such as -2 free to
    // be sent as false counts.
    b.AppendI32(rewardCount == kTrueCount ? static_cast<int32_t>(rewards.size()) : rewardCount);
    for (const Reward& r : rewards) {
        b.AppendI32(r.kind);
        b.AppendI32(r.amount);
        b.AppendI32(r.item);
        b.AppendI32(0);
    }
    if (rewards.empty()) {
        for (int i = 0; i < 4; ++i) b.AppendI32(0);
    }
    // Unlike the first list, an empty list of first-charge rewards gets no placeholder.
    b.AppendI32(firstCount == kTrueCount ? static_cast<int32_t>(first.size()) : firstCount);
    for (const Reward& r : first) {
        b.AppendI32(r.kind);
        b.AppendI32(r.amount);
        b.AppendI32(r.item);
        b.AppendI32(0);
    }
    return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetLength());
}

} // namespace

class HallMessagesTest : public RoomCardsTest {
protected:
    void SetUp() override {
        RoomCardsTest::SetUp();
        AgentGoods goods;
        goods.id = 301;
        goods.name = "gold pack";
        goods.price = 6;
        agent.AddGoodsForTest(goods);
    }
    // Finds the first toast under the hall, so an older one has to be removed before the next is
    // read. "(none)" keeps a missing toast apart from an empty text.
    std::string Toast() {
        CTopTip* tip = Child<CTopTip>();
        return tip ? tip->GetLabel()->getString() : std::string("(none)");
    }
    void Recharged(const std::vector<uint8_t>& body) {
        hall->OnRechargeOk(body.data(), static_cast<uint16_t>(body.size()));
    }
};

TEST_F(HallMessagesTest, RechargeToastNamesTheRewardsInOrder) {
    Open();
    SignIn();
    CLocalLogMgr::GetInstance()->LoadForUser(4001);
    // Kind 0 is gold and is written with a plus sign; kind 4 is an item, named by its id 11 and
    // written with X and its number.
    Recharged(Recharge({{0, 5000, 0}, {4, 2, 11}}, {}));
    EXPECT_EQ(Toast(), "亲，充值成功了。获得了金币+5000，大喇叭X2");
    ASSERT_FALSE(CLocalLogMgr::GetInstance()->personLogs.empty());
    const PersonLogEntry& log = CLocalLogMgr::GetInstance()->personLogs.back();
    EXPECT_EQ(log.logtype, 4);
    EXPECT_EQ(log.name, "gold pack");
    EXPECT_EQ(log.num, 6);
}

TEST_F(HallMessagesTest, RechargeToastAddsTheFirstChargeRewards) {
    Open();
    Recharged(Recharge({{1, 30, 0}}, {{2, 5, 0}, {3, 40, 0}}));
    EXPECT_EQ(Toast(), "亲，充值成功了。获得了元宝+30\n首充奖励小J+5，经验+40");
}

TEST_F(HallMessagesTest, NoRewardsStillReadTheFirstChargeCountAfterThePlace) {
    Open();
    Recharged(Recharge({}, {}));
    EXPECT_EQ(Toast(), "亲，充值成功了。");
    hall->removeChild(Child<CTopTip>(), true);
    // The first-charge count stands at offset 36, after the head, the zero count and the 16-byte
    // empty place. A reader that skipped no place would take the zero at offset 20 for the count
    // and lose the 100 gold.
    Recharged(Recharge({}, {{0, 100, 0}}));
    EXPECT_EQ(Toast(), "亲，充值成功了。\n首充奖励金币+100");
}

TEST_F(HallMessagesTest, UnknownKindsAndItemsHaveTheirOwnWords) {
    // These calls are static and need no open hall. The fields are kind, amount and item, then one
    // that these texts do not show.
    EXPECT_EQ(CCGameHallView::FormatRewardText({9, 1, 0, 0}), "未知奖励");
    EXPECT_EQ(CCGameHallView::FormatRewardText({4, 3, 99999, 0}), "未知道具X3");
    EXPECT_EQ(CCGameHallView::FormatItemReward(11), "大喇叭");
}

// Short bodies and counts that run past the end are dropped whole: no toast, no log, no read past.
TEST_F(HallMessagesTest, ShortAndLyingRechargeBodiesAreDropped) {
    Open();
    SignIn();
    CLocalLogMgr::GetInstance()->LoadForUser(4001);
    const size_t logs = CLocalLogMgr::GetInstance()->personLogs.size();
    // For the overflowing row, 0x7fffffff * 16 wraps to -16 in 32 bits, so a size multiplied out
    // that way would seem to fit.
    std::vector<std::vector<uint8_t>> bodies = {
        std::vector<uint8_t>(20, 0),                // 20 bytes: too short
        Recharge({{0, 5, 0}}, {}, 5),               // five rewards claimed, one there
        Recharge({{0, 5, 0}}, {}, 0x7fffffff),      // a count whose size overflows
        Recharge({{0, 5, 0}}, {{0, 1, 0}}, kTrueCount, 3),  // three first-charge rewards claimed, one there
        Recharge({{0, 5, 0}}, {}, -2),              // a negative count
    };
    std::vector<uint8_t> noFirstCount = Recharge({{0, 5, 0}}, {});
    // This leaves 36 bytes, ending just after the only reward. The vector keeps its old storage
    // when it shrinks, which is why the loop sends a copy.
    noFirstCount.resize(noFirstCount.size() - 4);  // the first-charge count is missing
    bodies.push_back(noFirstCount);
    for (const auto& body : bodies) {
        SCOPED_TRACE(body.size());
        // Copied into a buffer of exactly its length: a read past it is a sanitizer's fault.
        std::vector<uint8_t> exact(body);
        hall->OnRechargeOk(exact.data(), static_cast<uint16_t>(exact.size()));
        EXPECT_EQ(Toast(), "(none)");
    }
    EXPECT_EQ(CLocalLogMgr::GetInstance()->personLogs.size(), logs);
}

TEST_F(HallMessagesTest, TheRechargePageGetsTheFirstChargeMarkAndOnlyWholeGoodsLists) {
    Open();
    std::vector<std::vector<uint8_t>> lists;
    int marks = 0;
    // The lambdas hold references to locals of this test. TearDown empties the seams before it
    // takes the hall down, so they are not called after those locals are gone.
    GetHallScreenSeams().chargeGoodsList = [&](const uint8_t* body, uint16_t length) {
        lists.emplace_back(body, body + length);
    };
    GetHallScreenSeams().chargeFirstChargeUsed = [&](const uint8_t*) { ++marks; };
    PacketBuffer good;
    good.AppendI32(2);
    for (int32_t rewards : {0, 2}) {  // a goods without rewards carries one empty place
        good.AppendI32(301);
        good.AppendI32(1);
        good.AppendI32(rewards);
        // The entries take 12 + 16 and 12 + 32 bytes, so the whole list is 4 + 28 + 44 = 76 bytes
        // and the cut one below has 75.
        for (int i = 0; i < (rewards ? rewards : 1) * 4; ++i) good.AppendI32(0);
    }
    hall->OnProductList(good.GetData(), static_cast<uint16_t>(good.GetLength()));
    EXPECT_TRUE(lists.empty());  // no recharge page
    hall->ShowRecharge();        // needs a connection
    SignIn();
    Connect();
    hall->ShowRecharge();
    ASSERT_NE(hall->GetChargePage(), nullptr);
    hall->OnProductList(good.GetData(), static_cast<uint16_t>(good.GetLength()));
    EXPECT_EQ(lists.size(), 1u);
    // The same list cut short by a byte, and one with a lying goods count.
    hall->OnProductList(good.GetData(), static_cast<uint16_t>(good.GetLength() - 1));
    PacketBuffer lying;
    lying.AppendI32(3);
    lying.AppendI32(301);
    hall->OnProductList(lying.GetData(), static_cast<uint16_t>(lying.GetLength()));
    EXPECT_EQ(lists.size(), 1u);

    const std::vector<uint8_t> recharge = Recharge({{0, 1, 0}}, {});
    Recharged(recharge);
    EXPECT_EQ(marks, 1);
}

TEST_F(HallMessagesTest, SynthesisResultIsLoggedOnlyOnSuccess) {
    Open();
    SignIn();
    Connect();
    CLocalLogMgr::GetInstance()->LoadForUser(4001);
    std::vector<std::vector<int32_t>> results;
    GetHallScreenSeams().synthesisResult = [&](int32_t recipe, int success, int32_t prize) {
        results.push_back({recipe, success, prize});
    };
    // The page has to be open for the results to reach the seam.
    hall->ShowSynthesis();
    ASSERT_NE(hall->GetSynthesisPage(), nullptr);
    const size_t logs = CLocalLogMgr::GetInstance()->synthesisLogs.size();
    auto body = [](uint8_t success) {
        PacketBuffer b;
        b.AppendI32(12);
        b.AppendU8(success);
        b.AppendU8(0);
        b.AppendU16(300);
        return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetLength());
    };
    const std::vector<uint8_t> failed = body(0);
    hall->OnSynthesisResult(failed.data(), static_cast<uint16_t>(failed.size()));
    EXPECT_EQ(CLocalLogMgr::GetInstance()->synthesisLogs.size(), logs);
    // Any success byte other than 0 counts as success: the 7 sent here reaches the page as 1. The
    // failed result is passed on to the page too, but not logged.
    const std::vector<uint8_t> won = body(7);
    hall->OnSynthesisResult(won.data(), static_cast<uint16_t>(won.size()));
    EXPECT_EQ(CLocalLogMgr::GetInstance()->synthesisLogs.size(), logs + 1);
    // A whole body is 4 + 1 + 1 + 2 = 8 bytes, so a length of 7 cuts into the prize.
    hall->OnSynthesisResult(won.data(), 7);  // short: dropped
    EXPECT_EQ(results, (std::vector<std::vector<int32_t>>{{12, 0, 300}, {12, 1, 300}}));
}

TEST_F(HallMessagesTest, TheContestPurchaseGoesToTheOneImplementation) {
    Open();
    hall->BuyContestFee();
    // Without a registered purchase the call only writes this line to the log; once one is set,
    // the same call runs it.
    EXPECT_TRUE(h.logged("Cocos2d: hall: no contest purchase registered"));
    int buys = 0;
    GetHallScreenSeams().buyContestFee = [&] { ++buys; };
    hall->BuyContestFee();
    EXPECT_EQ(buys, 1);
}
