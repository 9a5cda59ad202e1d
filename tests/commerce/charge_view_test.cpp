/*
 * Follows a goods list from its bytes to the buttons on the charge page and on to a payment.
 * GoodsList builds the message body; the ChargeItemsTest cases parse it with ReadChargeItems,
 * while the ChargeViewTest cases hand it to an open page and look at its buttons, badges and
 * payments. The agent numbers goods by position, so prices {6, 12, 30} become ids 101, 102 and
 * 103. In the page tests open must run before list, which uses the view that open stored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "commerce/charge/CChargeBtn.h"
#include "commerce/charge/CChargeView.h"
#include "commerce/charge/ChargeItem.h"
#include "core/PacketBuffer.h"
#include "core/PacketReader.h"
#include "core/util/TextUtil.h"
#include "tests/commerce/ChargeFixture.h"

USING_NS_CC;
using namespace commercetest;

namespace {

struct Entry {
    int32_t goodsId;
    int32_t firstCharge;
    std::vector<ChargeReward> rewards;  // empty: m = 0 and one record that is skipped
};

ChargeReward Reward(int32_t kind, int32_t amount) {
    ChargeReward r;
    r.kind = kind;
    r.amount = amount;
    return r;
}

// Layout: the entry count, then per entry goodsId, firstCharge and m, then records of four 32-bit
// values. One entry with two rewards takes 4 + 12 + 2 * 16 = 48 bytes.
std::vector<uint8_t> GoodsList(const std::vector<Entry>& entries) {
    PacketBuffer b;
    b.AppendU32(static_cast<uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        b.AppendI32(e.goodsId);
        b.AppendI32(e.firstCharge);
        // m counts e.rewards, not records, so an entry without rewards says 0 and is still
        // followed by a 16-byte filler record.
        b.AppendU32(static_cast<uint32_t>(e.rewards.size()));
        std::vector<ChargeReward> records = e.rewards;
        if (records.empty()) records.push_back(Reward(77, 77));  // filler, never read
        for (const ChargeReward& r : records) {
            b.AppendI32(r.kind);
            b.AppendI32(r.amount);
            b.AppendI32(r.itemId);
            b.AppendI32(0);
        }
    }
    return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetLength());
}

TEST(ChargeItemsTest, ReadsEntriesAndSkipsTheEmptyRecord) {
    PayAgent agent;
    agent.SetGoods({6, 12}, false);
    // The entry without rewards comes first on purpose: if the reader did not step over its
    // filler, it would take the filler's 77 for the goodsId of the second entry.
    const std::vector<uint8_t> body = GoodsList({{101, 1, {}}, {102, 1, {Reward(0, 50000), Reward(1, 10)}}});
    std::vector<ChargeItem> items;
    ASSERT_TRUE(ReadChargeItems(&agent, body.data(), body.size(), items));
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(101, items[0].goodsId);
    EXPECT_TRUE(items[0].firstChargeRewards.empty());
    EXPECT_EQ(102, items[1].goodsId);
    EXPECT_EQ(12, items[1].price);
    EXPECT_EQ("G102", items[1].name);
    ASSERT_EQ(2u, items[1].firstChargeRewards.size());
    EXPECT_EQ(50000, items[1].firstChargeRewards[0].amount);
}

TEST(ChargeItemsTest, DropsUnknownGoodsAndListsPastTheirBody) {
    PayAgent agent;
    agent.SetGoods({6, 12}, false);
    std::vector<ChargeItem> items;
    // One unknown id rejects the whole list: 101 is known, yet it does not reach items either.
    const std::vector<uint8_t> unknown = GoodsList({{101, 0, {}}, {999, 0, {}}});
    EXPECT_FALSE(ReadChargeItems(&agent, unknown.data(), unknown.size(), items));
    EXPECT_TRUE(items.empty());
    const std::vector<uint8_t> good = GoodsList({{101, 1, {Reward(0, 1), Reward(0, 2)}}});
    // The full body is 48 bytes, so this tries the lengths 0 to 47; a list cut at whatever point
    // has to be refused.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        EXPECT_FALSE(ReadChargeItems(&agent, good.data(), cut, items)) << cut;
    }
    std::vector<uint8_t> huge = good;
    // Bytes 0-3 hold the entry count, 4-7 goodsId and 8-11 firstCharge, so m starts at byte 12.
    huge[12] = 0xff;  // m far past the body
    huge[13] = 0xff;
    EXPECT_FALSE(ReadChargeItems(&agent, huge.data(), huge.size(), items));
}

TEST(ChargeBtnBadgeTest, NamesTheFirstReward) {
    // part is what stands between the fixed opening and ending of the badge. 50000 is written out,
    // 200000 is shortened to 20 and a unit, kind 4 shows no amount and an unknown kind adds
    // nothing. Some literals are split in two because a digit right after an escape such as \xd2
    // would be read as part of that escape.
    const struct {
        int32_t kind, amount;
        const char* part;  // GBK
    } cases[] = {
        {0, 50000, "\xbd\xf0\xb1\xd2" "50000"},
        {0, 200000, "\xbd\xf0\xb1\xd2" "20\xcd\xf2"},
        {1, 10, "\xd4\xaa\xb1\xa6" "10"},
        {2, 5, "\xd0\xa1J5"},
        {3, 7, "\xbe\xad\xd1\xe9" "7"},
        {4, 9, "\xb5\xc0\xbe\xdf"},
        {9, 9, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GbkToUtf8(std::string("\xca\xd7\xb3\xe4\xcb\xcd") + c.part + "\xba\xc3\xc0\xf1"),
                  CChargeBtn::BadgeText(Reward(c.kind, c.amount)))
            << c.kind;
    }
}

class ChargeViewTest : public ChargeTest {
protected:
    // hidden is an index into prices, not a goods id; -1 hides nothing. Goods, user and connection
    // are ready before the page is created, because the page asks for its goods without further
    // prompting.
    CChargeView* open(const std::vector<int>& prices, int hidden = -1) {
        agent.SetGoods(prices, false);
        if (hidden >= 0) agent.goods()[static_cast<size_t>(hidden)].hide = true;
        SignIn({});
        Connect();
        view = CChargeView::create();
        EXPECT_NE(nullptr, view);
        if (view) page->addChild(view, 20);
        h->advance(0.1f);  // the page builds and its own veil goes
        return view;
    }
    // Gives the body straight to the page's handler instead of sending it over the connection, so
    // a test decides when the answer arrives.
    void list(const std::vector<Entry>& entries) {
        const std::vector<uint8_t> body = GoodsList(entries);
        view->OnGoodsList(body.data(), body.size());
        h->step(0);
    }
    CChargeView* view = nullptr;
};

TEST_F(ChargeViewTest, AsksForTheVisibleGoods) {
    open({6, 12, 30}, 1);
    ASSERT_TRUE(WaitForSent(2, 1));
    const auto sent = Sent(2);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(16, sent[0].first);
    // Three 32-bit values: the count 2 and the ids 101 and 103. Index 1 is hidden, so 102 is left
    // out of the count as well.
    ASSERT_EQ(12u, sent[0].second.size());
    PacketReader r(sent[0].second.data(), sent[0].second.size());
    uint32_t n = 0;
    int32_t a = 0, b = 0;
    ASSERT_TRUE(r.ReadU32(n) && r.ReadI32(a) && r.ReadI32(b));
    EXPECT_EQ(2u, n);
    EXPECT_EQ(101, a);
    EXPECT_EQ(103, b);
    EXPECT_TRUE(view->IsBusy());
}

TEST_F(ChargeViewTest, TheBusyOverlayEndsAfterFifteenSeconds) {
    open({6});
    // open has already used 0.1 s, so this looks at 14.6 s and the next check at 15.6 s, on either
    // side of the limit.
    h->advance(14.5f);
    EXPECT_TRUE(view->IsBusy());
    h->advance(1.0f);
    EXPECT_FALSE(view->IsBusy());
    list({{101, 0, {}}});  // a late list still shows
    EXPECT_EQ(1u, view->GetButtons().size());
}

TEST_F(ChargeViewTest, AListWithAnUnknownIdShowsNothing) {
    open({6, 12});
    list({{101, 0, {}}, {555, 0, {}}});
    // A refused list still counts as an answer: the overlay ends although no button appears, not
    // even for the known 101.
    EXPECT_FALSE(view->IsBusy());
    EXPECT_TRUE(view->GetButtons().empty());
}

TEST_F(ChargeViewTest, ASecondListReplacesTheFirst) {
    open({6, 12, 30});
    list({{101, 0, {}}, {102, 0, {}}, {103, 0, {}}});
    ASSERT_EQ(3u, view->GetButtons().size());
    list({{103, 0, {}}});
    ASSERT_EQ(1u, view->GetButtons().size());
    // Counts the buttons in the node tree too, since a replaced button could have left the page's
    // list and still be drawn and tappable.
    EXPECT_EQ(1u, testsupport::EngineHarness::findAllByType<CChargeBtn>(view).size());
    tapOn(view->GetButtons()[0]);
    ASSERT_EQ(1u, agent.payments.size());  // one tap, one payment
    EXPECT_EQ(103, agent.payments[0].goodsId);
    EXPECT_EQ(1, agent.payments[0].count);
    EXPECT_EQ(30, agent.payments[0].unitPrice);
}

TEST_F(ChargeViewTest, FiveItemsMakeTwoColumnsAndOneItemIsCentred) {
    open({1, 2, 3, 4, 5});
    list({{101, 0, {}}, {102, 0, {}}, {103, 0, {}}, {104, 0, {}}, {105, 0, {}}});
    const std::vector<CChargeBtn*>& b = view->GetButtons();
    ASSERT_EQ(5u, b.size());
    // Buttons fill row by row: 0 and 1, then 2 and 3, then 4. Columns are 400 apart and rows 340,
    // so even indexes share the left column.
    EXPECT_FLOAT_EQ(b[0]->getPositionX(), b[2]->getPositionX());
    EXPECT_FLOAT_EQ(b[0]->getPositionX(), b[4]->getPositionX());
    EXPECT_FLOAT_EQ(b[0]->getPositionX() + 400, b[1]->getPositionX());
    EXPECT_FLOAT_EQ(b[0]->getPositionY() - 340, b[2]->getPositionY());
    // (992 - 700) / 2 puts the left column at 146, and the right one at 546.
    EXPECT_FLOAT_EQ(b[0]->getPositionX(), (992 - 700) / 2.0f);
    EXPECT_FLOAT_EQ(-20 - 300, b[0]->getPositionY());

    list({{102, 0, {}}});
    ASSERT_EQ(1u, view->GetButtons().size());
    const CCPoint centre = centreOf(view->GetButtons()[0]);
    const CCPoint frame = view->GetFrame()->getPosition();
    EXPECT_NEAR(frame.x, centre.x, 0.5f);
    EXPECT_NEAR(frame.y, centre.y, 0.5f);
}

TEST_F(ChargeViewTest, TheBadgeFollowsTheFirstChargeFlag) {
    open({6, 12, 30});
    // A badge needs both the flag and a reward: 101 has both, 102 only the flag, 103 only a
    // reward.
    list({{101, 1, {Reward(0, 50000)}}, {102, 1, {}}, {103, 0, {Reward(1, 5)}}});
    const std::vector<CChargeBtn*>& b = view->GetButtons();
    ASSERT_EQ(3u, b.size());
    EXPECT_NE(nullptr, b[0]->GetBadge());
    EXPECT_EQ(nullptr, b[1]->GetBadge());  // flag set, no rewards
    EXPECT_EQ(nullptr, b[2]->GetBadge());
    PacketBuffer record;
    record.AppendI32(1);
    record.AppendI32(101);
    view->OnFirstChargeUsed(record.GetData(), static_cast<size_t>(record.GetLength()));
    EXPECT_EQ(nullptr, b[0]->GetBadge());
    // The button kept its reward while the flag was 0, so setting the flag alone is enough to
    // bring the badge up.
    b[2]->SetFirstCharge(1);
    EXPECT_NE(nullptr, b[2]->GetBadge());
    EXPECT_TRUE(h->snapshot("charge_view.png"));
}

// The close button's target.
class CloseTarget : public CCObject {
public:
    void Closed() { ++closes; }
    int closes = 0;
};

TEST_F(ChargeViewTest, TheCloseButtonRemovesThePageAndRunsTheCallback) {
    open({6});
    list({{101, 0, {}}});
    CloseTarget target;
    view->SetCloseCallback(&target, callfunc_selector(CloseTarget::Closed));
    tapOn(view->GetCloseButton());
    // Closing runs the callback once and leaves no current page; the tap must not reach a goods
    // button and pay.
    EXPECT_EQ(1, target.closes);
    EXPECT_EQ(nullptr, CChargeView::GetCurrent());
    EXPECT_TRUE(agent.payments.empty());
}

TEST_F(ChargeViewTest, NoGoodsSendsNothing) {
    open({});
    h->step(0);
    // Without goods no request goes out at all, not even one with a count of 0.
    EXPECT_TRUE(Sent(2).empty());
}

} // namespace
