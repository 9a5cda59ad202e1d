/*
 * Exercises the seven-day sign-in window: how the cards, the line about tomorrow and the item
 * boxes follow from the last signed day and the user's kind, and what claiming, closing and
 * renewing do. Open stores a user, creates the window on the page and waits for its opening
 * animation. Tests that need several windows call OnClose and then step(0) between them, so that
 * the old window is gone before the next one opens. Outgoing messages are looked up by number: 50
 * for the claim, 51 for a membership purchase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commerce/signin/CDailySignView.h"
#include "tests/commerce/MissionSignFixture.h"
#include "ui/buttons/CButton.h"
#include "ui/sprites/CSprite9Grid.h"

using namespace commercetest;
using cocos2d::CCNode;
using cocos2d::ccp;

namespace {

// Label colours on the cards: warm for the current and the next day, white for later days, grey
// for signed days.
const cocos2d::ccColor3B kWarm = {238, 197, 144};
const cocos2d::ccColor3B kWhite = {255, 255, 255};
const cocos2d::ccColor3B kGrey = {150, 150, 150};

// Compares texture pointers, which works because the texture cache returns the same object for the
// same file. The cast is unchecked, so node must be a sprite; a null node gives false.
bool ShowsImage(CCNode* node, const char* file) {
    cocos2d::CCTexture2D* texture = cocos2d::CCTextureCache::sharedTextureCache()->addImage(file);
    return node && texture && static_cast<cocos2d::CCSprite*>(node)->getTexture() == texture;
}

class DailySignTest : public MissionSignTest {
protected:
    // lastSigned is a day index from 0, with 0xFFFF for a user who has not signed yet. kind goes
    // into vipLevel and chooses the prize table and the membership card. The 0.4 s lets the frame
    // grow to full size, so taps and positions are checked on a window at rest.
    CDailySignView* Open(uint16_t lastSigned, uint8_t kind = 0, int32_t ingots = 0) {
        UserProfile p;
        p.infoE = lastSigned;
        p.vipLevel = kind;
        p.wealth.yuanbao = ingots;
        SetUser(p);
        view = CDailySignView::create();
        if (!view) return nullptr;
        page->addChild(view);
        h->advance(0.4f);
        return view;
    }
    // Searches the page instead of using view, which still holds the old address after the window
    // has closed.
    bool ViewOpen() const { return testsupport::EngineHarness::findByType<CDailySignView>(page) != nullptr; }
    std::vector<std::string> TomorrowLine() const {
        std::vector<std::string> out;
        for (cocos2d::CCLabelTTF* l : view->GetTomorrowLine()) out.push_back(l->getString());
        return out;
    }
    CDailySignView* view = nullptr;
};

TEST_F(DailySignTest, DaysFromTheLastSignedDay) {
    struct Case {
        uint16_t last;
        int current;
        int next;
    };
    // Days are indexes 0 to 6. current is the day after the last signed one and next the day after
    // that, both held at 6: last 4 gives 5 and 6, last 5 gives 6 and 6, and 40 gives the same.
    // 0xFFFF starts at 0 and 1.
    const Case cases[] = {{0xFFFF, 0, 1}, {0, 1, 2}, {4, 5, 6}, {5, 6, 6}, {6, 6, 6}, {40, 6, 6}};
    for (const Case& c : cases) {
        const CDailySignView::SignDays d = CDailySignView::DaysFrom(c.last);
        EXPECT_EQ(c.current, d.current) << c.last;
        EXPECT_EQ(c.next, d.next) << c.last;
    }
}

// The cards of each day for several last signed days: picture, scale, label colour, mark.
TEST_F(DailySignTest, DayCardsForEachSignedDay) {
    struct Case {
        uint16_t last;
        const char* looks;  // per day: C coloured 0.8, F coloured full size, g grey unsigned, m signed
        const char* tomorrowGold;
    };
    // With last 4, days 0 to 4 are marked as signed, day 5 is current (C) and day 6 is next (F).
    // From last 5 on, current and next are both day 6; the full-size look wins and no C is left.
    // The gold for tomorrow is (next + 1) * 100, so last 0 has next 2 and shows 300.
    const Case cases[] = {
        {0xFFFF, "CFggggg", "200"}, {0, "mCFgggg", "300"}, {4, "mmmmmCF", "700"},
        {5, "mmmmmmF", "700"},      {6, "mmmmmmF", "700"}, {200, "mmmmmmF", "700"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        ASSERT_NE(nullptr, Open(c.last));
        const auto& cards = view->GetDayCards();
        ASSERT_EQ(7u, cards.size());
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            const char look = c.looks[i];
            const bool coloured = look == 'C' || look == 'F';
            EXPECT_TRUE(ShowsImage(cards[i].card, coloured ? "sign_card.png" : "sign_card_gray.png"));
            EXPECT_FLOAT_EQ(look == 'F' ? 1.0f : 0.8f, cards[i].card->getScale());
            const cocos2d::ccColor3B colour = coloured ? kWarm : (look == 'm' ? kGrey : kWhite);
            EXPECT_TRUE(cards[i].day->getColor() == colour);
            EXPECT_TRUE(cards[i].gold->getColor() == colour);
            EXPECT_EQ(look == 'm', cards[i].mark != nullptr);
            EXPECT_EQ("第" + std::to_string(i + 1) + "天", cards[i].day->getString());
            EXPECT_EQ(std::to_string((i + 1) * 100), cards[i].gold->getString());
            // Cards stand 130 apart from x = 108, so day 1 is at 238, the column that the item box
            // test expects.
            EXPECT_EQ(ccp(130.0f * i + 108, 440), cards[i].card->getPosition());
        }
        // Label 0 is the opening text and label 1 the gold amount, hence at least two labels
        // before index 1 is read.
        ASSERT_GE(view->GetTomorrowLine().size(), 2u);
        EXPECT_EQ(c.tomorrowGold, TomorrowLine()[1]);
        view->OnClose();
        h->step(0);
    }
}

TEST_F(DailySignTest, TomorrowLineNamesEveryFurtherPrize) {
    ASSERT_NE(nullptr, Open(0xFFFF));
    // These are the prizes of day 1, the next day for a user who has not signed: 200 gold, then a
    // name and a count for each further prize. A prize whose name is not found is still listed,
    // under a general text.
    const std::vector<std::string> expected = {"明天继续签到将获得金币", "200", ",Flower", "x2", ",未知奖品", "x9",
                                               ",未知奖品", "x4"};
    EXPECT_EQ(expected, TomorrowLine());
    // Each label starts where the previous ends.
    const auto& line = view->GetTomorrowLine();
    EXPECT_FLOAT_EQ(70, line[0]->getPosition().x);
    // A label's x plus its width is the x of the next one, so a longer amount or name pushes the
    // rest of the line to the right.
    for (size_t i = 1; i < line.size(); ++i) {
        EXPECT_NEAR(line[i - 1]->getPosition().x + line[i - 1]->getContentSize().width, line[i]->getPosition().x, 0.01f);
    }
}

TEST_F(DailySignTest, ItemBoxesOnlyForItemPrizesKeepingTheirRows) {
    ASSERT_NE(nullptr, Open(0xFFFF));
    const auto& boxes = view->GetItemBoxes();
    // Rows are 49 apart and numbered by the prize's place in the day, not by the boxes drawn:
    // place 1 is at 319, place 2 at 270 and place 3 at 221. The item at place 3 therefore does not
    // move up into the empty row.
    ASSERT_EQ(2u, boxes.size());  // gold, item, charm, item: the charm's row (270) stays empty
    EXPECT_EQ(1, boxes[0].day);
    EXPECT_EQ(ccp(238 - 20, 319), boxes[0].box->getPosition());
    EXPECT_EQ(ccp(238 + 30, 319), boxes[0].count->getPosition());
    EXPECT_EQ(std::string("x2"), std::string(boxes[0].count->getString()));
    EXPECT_EQ(ccp(238 - 20, 221), boxes[1].box->getPosition());
    EXPECT_EQ(std::string("x4"), std::string(boxes[1].count->getString()));
}

TEST_F(DailySignTest, BadgeAndMembershipButtonByKind) {
    ASSERT_NE(nullptr, Open(0xFFFF, 0));
    EXPECT_TRUE(ShowsImage(view->GetBadge(), "sign_logo_0.png"));
    EXPECT_NE(texts(view->GetMembershipButton()), std::vector<std::string>());
    EXPECT_EQ("立即申请", texts(view->GetMembershipButton()).front());
    view->OnClose();
    h->step(0);
    ASSERT_NE(nullptr, Open(0xFFFF, 2));
    // Kind 2 wears the picture of its membership card, item 6, scaled down; kind 0 has a logo of
    // its own.
    EXPECT_TRUE(ShowsImage(view->GetBadge(), "item_6.png"));
    EXPECT_FLOAT_EQ(0.3f, view->GetBadge()->getScale());
    EXPECT_EQ("续费会员", texts(view->GetMembershipButton()).front());
}

TEST_F(DailySignTest, ClaimSendsTheSignInAndCloses) {
    Connect();
    ASSERT_NE(nullptr, Open(2));
    tapOn(view->GetClaimButton());
    EXPECT_FALSE(ViewOpen());
    const auto sent = SentSoon(50, 1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(1, sent[0].first);
    // The claim carries no body, so the message does not say which day is being signed.
    EXPECT_TRUE(sent[0].second.empty());
}

TEST_F(DailySignTest, CloseButtonTouchOutsideAndBackKeyClose) {
    ASSERT_NE(nullptr, Open(2));
    tapOn(view->GetCloseButton());
    EXPECT_FALSE(ViewOpen());
    ASSERT_NE(nullptr, Open(2));
    h->tap(1, 1);
    h->step(0);
    EXPECT_FALSE(ViewOpen());
    ASSERT_NE(nullptr, Open(2));
    h->advance(0.3f);
    view->keyBackClicked();
    h->step(0);
    EXPECT_FALSE(ViewOpen());
    EXPECT_TRUE(Sent(50).empty());
}

// Kind 2 renews with card 6 at 3000 ingots: strictly more ingots buy it at once; otherwise the
// quick recharge pays for the shortfall truncated to whole units of 100 ingots.
TEST_F(DailySignTest, RenewalAroundThePrice) {
    agent.SetGoods({6, 30, 100}, false);
    Connect();
    struct Case {
        int32_t ingots;
        bool buys;
    };
    // At 2999 the shortfall is 1 ingot, and 1 / 100 truncates to 0 units; at 3000 it is 0 anyway.
    // Both end in the quick recharge with need 0, so having exactly the price does not buy.
    const Case cases[] = {{2999, false}, {3000, false}, {3001, true}};
    // Sent messages and payments pile up over the loop, so each round compares with the totals
    // from before it.
    size_t bought = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ingots);
        const size_t paid = agent.payments.size();
        ASSERT_NE(nullptr, Open(0, 2, c.ingots));
        view->OnRenewMembership();
        h->step(0);
        // Renewing leaves the window open whether it buys or recharges.
        EXPECT_TRUE(ViewOpen());
        if (c.buys) {
            const auto sent = SentSoon(51, bought + 1);
            ASSERT_EQ(bought + 1, sent.size());
            EXPECT_EQ(1, sent.back().first);
            // Three 32-bit values with the low byte first: 1, 6 and 1, where 6 is the card.
            EXPECT_EQ(std::vector<uint8_t>({1, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0}), sent.back().second);
            ++bought;
            EXPECT_EQ(paid, agent.payments.size());
        } else {
            // need 0: the first goods covers it, paid once.
            ASSERT_EQ(paid + 1, agent.payments.size());
            EXPECT_EQ(101, agent.payments.back().goodsId);
            EXPECT_EQ(1, agent.payments.back().count);
        }
        view->OnClose();
        h->step(0);
    }
    // A larger shortfall picks goods by whole units: kind 0 renews with card 5 at 1000.
    ASSERT_NE(nullptr, Open(0, 0, 0));
    // 1000 ingots short make 1000 / 100 = 10 units.
    view->OnRenewMembership();
    ASSERT_FALSE(agent.payments.empty());
    EXPECT_EQ(102, agent.payments.back().goodsId);  // need 10 > 6: the next goods (30)
    EXPECT_EQ(30, agent.payments.back().unitPrice);
    EXPECT_EQ(bought, Sent(51).size());
}

TEST_F(DailySignTest, RenewalOfAnUnknownKindOrCardDoesNothing) {
    // Goods and a connection are there on purpose, so that only the missing card can hold back a
    // payment or a purchase.
    agent.SetGoods({6}, false);
    Connect();
    ASSERT_NE(nullptr, Open(0, 4, 0));  // kind 4 has no membership card
    view->OnRenewMembership();
    // The new table knows only item 42, so card 5 has no entry to take a price from.
    items()->Load(Write("no_cards.xml", "<items><item sno=\"42\" type=\"4\" name=\"Flower\"/></items>"));
    view->OnRenewMembership();  // kind 4 still; and card 5 of kind 0 is unknown now
    ASSERT_NE(nullptr, Open(0, 0, 0));
    view->OnRenewMembership();
    h->step(0);
    EXPECT_TRUE(agent.payments.empty());
    EXPECT_TRUE(Sent(51).empty());
}

// A vip.xml that lists fewer days, no days, or no record for the kind.
TEST_F(DailySignTest, ShortVipTable) {
    // Seven cards are drawn although the table has two days; the days it lacks show 0 gold. Last 4
    // makes day 6 the next one, which is not listed, so tomorrow's amount is 0 too.
    ASSERT_NE(nullptr, Open(4, 2));  // two days listed
    auto cards = view->GetDayCards();
    ASSERT_EQ(7u, cards.size());
    EXPECT_EQ(std::string("2000"), std::string(cards[0].gold->getString()));
    EXPECT_EQ(std::string("3000"), std::string(cards[1].gold->getString()));
    for (int i = 2; i < 7; ++i) EXPECT_EQ(std::string("0"), std::string(cards[i].gold->getString())) << i;
    EXPECT_EQ((std::vector<std::string>{"明天继续签到将获得金币", "0"}), TomorrowLine());
    view->OnClose();
    h->step(0);

    ASSERT_NE(nullptr, Open(0xFFFF, 3));  // the kind lists no day
    cards = view->GetDayCards();
    ASSERT_EQ(7u, cards.size());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(std::string("0"), std::string(cards[i].gold->getString())) << i;
    EXPECT_TRUE(view->GetItemBoxes().empty());
    view->OnClose();
    h->step(0);

    // Without a record there are no cards at all, unlike a record with no days, which still gives
    // seven. The line about tomorrow and the claim button remain.
    ASSERT_NE(nullptr, Open(0xFFFF, 4));  // no record of kind 4
    EXPECT_TRUE(view->GetDayCards().empty());
    EXPECT_EQ((std::vector<std::string>{"明天继续签到将获得金币", "0"}), TomorrowLine());
    EXPECT_NE(nullptr, view->GetClaimButton());
}

TEST_F(DailySignTest, WithoutAUserAnEmptyModalWindow) {
    // No user was set. create still succeeds, but the frame, the cards and the claim button are
    // missing, so code using these getters has to expect null.
    view = CDailySignView::create();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(nullptr, view->GetClaimButton());
    EXPECT_EQ(nullptr, view->GetFrame());
    EXPECT_TRUE(view->GetDayCards().empty());
}

TEST_F(DailySignTest, FramePopsInFromSeventyPercent) {
    UserProfile p;
    p.infoE = 1;
    SetUser(p);
    // Does not go through Open, which would let 0.4 s pass before the starting scale could be
    // read.
    view = CDailySignView::create();
    ASSERT_NE(nullptr, view);
    const cocos2d::CCSize screen = cocos2d::CCDirector::sharedDirector()->getWinSize();
    EXPECT_FLOAT_EQ(0.7f, view->GetFrame()->getScale());
    EXPECT_NEAR(0.47f * screen.height, view->GetFrame()->getPosition().y, 0.01f);
    page->addChild(view);
    h->advance(0.4f);
    EXPECT_FLOAT_EQ(1.0f, view->GetFrame()->getScale());
}

TEST_F(DailySignTest, Snapshots) {
    ASSERT_NE(nullptr, Open(0xFFFF, 0));
    Snap("daily_sign_new");
    view->OnClose();
    h->step(0);
    // Last signed day 3 makes index 4 the current one, which is the fifth day.
    ASSERT_NE(nullptr, Open(3, 2));
    Snap("daily_sign_member_day5");
}

} // namespace
