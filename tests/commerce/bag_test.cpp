/*
 * Checks the backpack from its grid to the messages it sends: slot layout, the rules for using an
 * item, the exchange form, the detail dialog and the page that hosts the bag. Most tests open a
 * bag with a given item list, select a cell with OnUnitClicked and then call the action, since the
 * actions work on the selected item. A sent request puts up a busy overlay, and the tests end it
 * with a result call or by letting time pass. Server answers are played by calling the bag's
 * result methods directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commerce/bag/CCBackPackUnit.h"
#include "commerce/bag/CCBackPcakSure.h"
#include "commerce/bag/CCBackpackView.h"
#include "commerce/bag/CCBagHostPage.h"
#include "commerce/exchange/CCExchangeDlg.h"
#include "core/PacketReader.h"
#include "tests/commerce/BagFixture.h"
#include "ui/buttons/CButton.h"

USING_NS_CC;
using namespace commercetest;

namespace {

// Matches part of a text, so a test can give just the telling words of a box. An empty list gives
// false.
bool Contains(const std::vector<std::string>& all, const std::string& text) {
    for (const std::string& s : all) {
        if (s.find(text) != std::string::npos) return true;
    }
    return false;
}

// The tests index this list by slot, so they depend on the cells being added in slot order.
std::vector<CCBackPackUnit*> Cells(CCBackpackView* bag) {
    return testsupport::EngineHarness::findAllByType<CCBackPackUnit>(bag->GetCellsNode());
}

TEST_F(BagTest, GridOfSevenColumnsSkipsItemsTheTableLacks) {
    // Nine entries go in, but 999 is not in the item table, so eight cells come out.
    OpenBag({{41, 1}, {999, 3}, {42, 2}, {43, 1}, {44, 1}, {45, 1}, {46, 1}, {47, 1}, {48, 9}});
    ASSERT_TRUE(WaitForSent(2, 1));
    // The opening notice is message 2/13, and its four bytes are the number 3 with the low byte
    // first.
    EXPECT_EQ(13, Sent(2)[0].first);
    EXPECT_EQ((std::vector<uint8_t>{3, 0, 0, 0}), Sent(2)[0].second);
    EXPECT_EQ(bag, CCBackpackView::GetCurrent());
    EXPECT_EQ(7, bag->GetColumns());
    // 28 squares are four full rows of seven. The grid is filled up with empty squares, as there
    // are just eight items.
    EXPECT_EQ(28u, bag->GetSquaresNode()->getChildrenCount());
    EXPECT_EQ(28u, bag->GetSidesNode()->getChildrenCount());
    // The squares, the cells and the borders, in that drawing order.
    EXPECT_LT(bag->GetSquaresNode()->getOrderOfArrival(), bag->GetCellsNode()->getParent()->getOrderOfArrival());
    EXPECT_LT(bag->GetCellsNode()->getParent()->getOrderOfArrival(), bag->GetSidesNode()->getOrderOfArrival());

    const std::vector<CCBackPackUnit*> cells = Cells(bag);
    ASSERT_EQ(8u, cells.size());
    // Item 999 takes no slot: 42 moves into the second one; the eighth starts the second row.
    EXPECT_EQ(42, cells[1]->GetItem().itemId);
    EXPECT_EQ(2, cells[1]->GetItem().count);
    EXPECT_EQ(bag->SlotPosition(1).x, cells[1]->getPositionX());
    EXPECT_EQ(48, cells[7]->GetItem().itemId);
    EXPECT_FLOAT_EQ(bag->SlotPosition(0).x, cells[7]->getPositionX());
    // The second row lies one row step of 145 below the first row's 550, at 405.
    EXPECT_FLOAT_EQ(550 - 145, cells[7]->getPositionY());
    EXPECT_EQ((std::vector<std::string>{"I48", "9"}), texts(cells[7]));
    // The grid sits centred on the screen: x0 = 512 - (6 * 133.5 + 101) / 2 + 50.5.
    EXPECT_FLOAT_EQ(512 - (6 * 133.5f + 101) / 2 + 50.5f, bag->SlotPosition(0).x);
}

TEST_F(BagTest, ColumnsFollowTheScreenShape) {
    EXPECT_EQ(7, CCBackpackView::ColumnsFor(1.0f, 1.0f));
    // The fraction is dropped: 8.69 gives 8 columns, as a ninth would not fit.
    EXPECT_EQ(8, CCBackpackView::ColumnsFor(1.25f, 1.0f));  // a 1280 x 768 screen: 8.69
}

TEST_F(BagTest, WithoutAUserOnlyTheNoticeIsSent) {
    Connect();
    // No SignIn comes before this, so the bag is created with no user to read items from.
    bag = CCBackpackView::create();
    page->addChild(bag);
    h->advance(0.1f);
    ASSERT_TRUE(WaitForSent(2, 1));
    EXPECT_EQ(nullptr, bag->GetSquaresNode());
    // The squares and cells were never built, so the result call must cope with null nodes and
    // must not build them either.
    bag->OnUseResult(1);  // nothing to rebuild
    EXPECT_EQ(nullptr, bag->GetCellsNode());
}

TEST_F(BagTest, UseRules) {
    struct Case {
        int32_t item;
        uint8_t vip;
        const char* box;    // null: none
        const char* toast;  // null: none
        bool sent;
    };
    const char* const cantUse = "抱歉，这个道具不能在这里用哦";
    // Item 39 appears twice to show that the answer depends on the user: with membership 2 it is
    // refused by a toast, with 0 it is sent. Items 11 and 22 are refused by a box whatever the
    // count held.
    const Case cases[] = {
        {11, 0, cantUse, nullptr, false},
        {22, 0, cantUse, nullptr, false},
        {39, 2, nullptr, "您已经是会员，不能再使用VIP体验卡", false},
        {39, 0, nullptr, nullptr, true},
        {41, 0, nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Clears the page first, so boxes and toasts of the previous row cannot satisfy this one.
        page->removeAllChildrenWithCleanup(true);
        OpenBag({{c.item, 2}}, c.vip);  // on a connection of its own
        // Through the bag's own selection, as its dialog's use button does.
        ASSERT_EQ(1u, Cells(bag).size());
        bag->OnUnitClicked(Cells(bag)[0]);
        bag->UseSelectedItem();
        h->step(0);
        // A row without a box searches for a dash instead, which must not turn up in a box. The
        // toast check works the same way.
        EXPECT_EQ(c.box != nullptr, Contains(Boxes(), c.box ? c.box : "-"));
        EXPECT_EQ(c.toast != nullptr, Contains(Toasts(), c.toast ? c.toast : "-"));
        EXPECT_EQ(c.sent, Busy());
        if (!c.sent) continue;
        ASSERT_TRUE(WaitForSent(51, 1));
        const auto sent = Sent(51).back();
        EXPECT_EQ(2, sent.first);
        // The request is three 32-bit numbers and one byte: 3 * 4 + 1 = 13. The count is 1
        // although two are held, because one use spends one item, and the target is the user's own
        // id.
        ASSERT_EQ(13u, sent.second.size());
        PacketReader r(sent.second.data(), sent.second.size());
        int32_t id = 0, count = 0, target = 0;
        r.ReadI32(id);
        r.ReadI32(count);
        r.ReadI32(target);
        EXPECT_EQ(c.item, id);
        EXPECT_EQ(1, count);
        EXPECT_EQ(kUserId, target);
        EXPECT_EQ(0, sent.second[12]);
        // The bag remembers which item it asked to use until the answer comes.
        EXPECT_EQ(c.item, bag->GetPendingItemId());
    }
}

TEST_F(BagTest, RefusedUseEndsTheWaitWithoutRebuildOrToast) {
    OpenBag({{41, 2}});
    bag->OnUnitClicked(Cells(bag)[0]);
    bag->UseSelectedItem();
    ASSERT_TRUE(Busy());
    bag->UseSelectedItem();  // a second overlay is never stacked
    // The overlay is found by its tag. Searching for CCNode returns nodes of every kind, so the
    // tag alone decides what is counted.
    EXPECT_EQ(1, [&] {
        int n = 0;
        for (CCNode* c : testsupport::EngineHarness::findAllByType<CCNode>(bag)) n += c->getTag() == CCBackpackView::kBusyTag;
        return n;
    }());
    CCBackPackUnit* cell = Cells(bag)[0];
    bag->OnUseResult(0);
    EXPECT_FALSE(Busy());
    // A rebuild would make new cells, so finding the same pointer shows that the grid was left
    // alone.
    EXPECT_EQ(cell, Cells(bag)[0]);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(BagTest, UseToastShowsOnceAfterTheRebuild) {
    OpenBag({{41, 2}});
    bag->OnUnitClicked(Cells(bag)[0]);
    bag->UseSelectedItem();
    // The pending result has to be set before OnUseResult, which reads it for the toast. The new
    // wealth must be in place by then too, because the rebuild takes the counts from the user: two
    // of item 41 become one.
    bag->SetPendingUseResult(41, 1);
    CGlobalData::GetInstance()->GetUser()->SetWealth([] {
        UserWealth w;
        w.items = {{41, 1}};
        return w;
    }());
    bag->OnUseResult(1);
    EXPECT_FALSE(Busy());
    ASSERT_EQ(1u, Cells(bag).size());
    EXPECT_EQ(1, Cells(bag)[0]->GetItem().count);
    EXPECT_EQ((std::vector<std::string>{"I41 使用成功"}), Toasts());
    // Later balance updates rebuild but toast no more.
    bag->OnUseResult(1);
    bag->OnUseResult(1);
    EXPECT_EQ(1u, Toasts().size());
}

TEST_F(BagTest, OverlaysTimeOutAfterFifteenSeconds) {
    OpenBag({{41, 2}});
    bag->OnUnitClicked(Cells(bag)[0]);
    bag->UseSelectedItem();
    // The two checks bracket the limit: at 14.5 seconds the overlay is still there, at 15.5 it is
    // gone.
    h->advance(14.5f);
    EXPECT_TRUE(Busy());
    h->advance(1.0f);
    EXPECT_FALSE(Busy());
}

TEST_F(BagTest, ExchangeOpensTheFormOnlyForAnOpenExchange) {
    OpenBag({{20, 1}, {23, 1}, {41, 1}, {11, 1}});
    struct Case {
        int index;
        bool form;
    };
    // Index 0 comes last on purpose. Its form stays open, so any row after it that expects no form
    // would fail, and the checks below read the request from that form.
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, false}, Case{0, true}}) {
        SCOPED_TRACE(c.index);
        bag->OnUnitClicked(Cells(bag)[c.index]);
        bag->ExchangeSelectedItem();
        h->step(0);
        EXPECT_EQ(c.form, testsupport::EngineHarness::findByType<CCExchangeDlg>(bag) != nullptr);
    }
    EXPECT_TRUE(Contains(Boxes(), "抱歉，这个道具不能在这里用哦"));  // the loudspeaker
    const ExchangeRequest& r = testsupport::EngineHarness::findByType<CCExchangeDlg>(bag)->GetRequest();
    EXPECT_EQ(20, r.itemId);
    // The table's value is wider than the field, so only its low 16 bits reach the request.
    EXPECT_EQ(0x2345, r.param1);  // cut to 16 bits
    EXPECT_EQ(7, r.param2);
}

TEST_F(BagTest, PhoneAndIdentityChecks) {
    struct Case {
        const char* phone;
        const char* identity;
        bool phoneOk, identityOk;
    };
    // A phone must be exactly 11 ASCII digits, an identity exactly 18 digits or letters. The check
    // digit is not verified: the same first 17 digits pass with X, x and 1 at the end. In the last
    // row the leading digit is a full-width character, which takes three bytes in UTF-8 and is not
    // an ASCII digit.
    const Case cases[] = {
        {"13800138000", "11010519491231002X", true, true},
        {"13800138000", "11010519491231002x", true, true},
        {"1380013800", "11010519491231002X", false, true},
        {"1380013800a", "1101", false, false},
        {"138001380000", "110105194912310021", false, true},
        {"13800138000", "1101051949123100211", true, false},
        {"13800138000", "11010519491231002-", true, false},
        {"１3800138000", "11010519491231002X", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phone) + " " + c.identity);
        EXPECT_EQ(c.phoneOk, CCBackpackView::IsValidPhone(c.phone));
        EXPECT_EQ(c.identityOk, CCBackpackView::IsValidIdentity(c.identity));
    }
}

TEST_F(BagTest, ExchangeFormAnswers) {
    OpenBag({{20, 1}});
    struct Case {
        const char* phone;
        const char* identity;
        const char* box;  // null: sent
    };
    // In the first row both fields are wrong and the phone's box appears, so the phone is checked
    // first. The second row's identity is one character short, at 17.
    const Case cases[] = {
        {"1380013800", "bad", "亲，输入电话号码错误，只能输入11位数字！"},
        {"13800138000", "11010519491231002", "亲，输入身份证号错误，只能输入18位数字或字母！"},
        {"13800138000", "11010519491231002X", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        bag->OnUnitClicked(Cells(bag)[0]);
        bag->ExchangeSelectedItem();
        h->step(0);
        CCExchangeDlg* form = testsupport::EngineHarness::findByType<CCExchangeDlg>(bag);
        ASSERT_NE(nullptr, form);
        form->SetPhoneText(c.phone);
        form->SetIdentityText(c.identity);
        form->OnConfirm(nullptr);
        h->step(0);
        // The form closes on every answer, even a refused one, so each row has to open a new one.
        EXPECT_EQ(nullptr, testsupport::EngineHarness::findByType<CCExchangeDlg>(bag));
        if (c.box) {
            EXPECT_TRUE(Contains(Boxes(), c.box));
            EXPECT_FALSE(Busy());
            // Takes the box away before the next row. The search returned a list of its own, so
            // removing children while walking it does no harm.
            for (CMessageBox* b : testsupport::EngineHarness::findAllByType<CMessageBox>(bag)) bag->removeChild(b, true);
            continue;
        }
        EXPECT_TRUE(Busy());
        ASSERT_TRUE(WaitForSent(51, 1));
        const auto sent = Sent(51).back();
        EXPECT_EQ(3, sent.first);
        // The phone field starts at byte 8 and the identity field at byte 32, which leaves 24
        // bytes for each: 8 + 24 + 24 = 56. Comparing them as C strings needs a zero byte after
        // each text.
        ASSERT_EQ(56u, sent.second.size());
        EXPECT_STREQ("13800138000", reinterpret_cast<const char*>(sent.second.data() + 8));
        EXPECT_STREQ("11010519491231002X", reinterpret_cast<const char*>(sent.second.data() + 32));
    }
    bag->OnExchangeResult();
    EXPECT_FALSE(Busy());
}

TEST_F(BagTest, DetailButtonsByItem) {
    OpenBag({{11, 1}, {1, 1}, {40, 1}, {20, 1}, {21, 1}, {41, 1}});
    struct Case {
        int32_t item;
        bool use, exchange, exchangeEnabled, cancel;
    };
    // Item 21 keeps its exchange button but disabled, while 41 has none at all. Where both use and
    // exchange are shown, there is no cancel button.
    const Case cases[] = {
        {11, false, false, false, true}, {1, false, false, false, true},  {40, false, false, false, true},
        {20, true, true, true, false},   {21, true, true, false, false}, {41, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CCBackPcakSure* d = OpenDetail(c.item);
        ASSERT_NE(nullptr, d);
        EXPECT_EQ(c.use, d->GetUseButton() != nullptr);
        EXPECT_EQ(c.exchange, d->GetExchangeButton() != nullptr);
        if (d->GetExchangeButton()) {
            EXPECT_EQ(c.exchangeEnabled, d->GetExchangeButton()->IsEnabled());
        }
        EXPECT_EQ(c.cancel, d->GetCancelButton() != nullptr);
        const float width = d->GetFrameNode()->getContentSize().width;
        if (!c.use) {
            // With no use button, cancel stands alone in the middle of the frame. A row with use
            // false therefore needs cancel true, or this would read a null button.
            EXPECT_FLOAT_EQ(0.5f * width, d->GetCancelButton()->getPositionX());
        }
        d->OnClose(nullptr);
        // The dialog must be gone at once, with no step in between, so that the next row's search
        // cannot find the old one.
        EXPECT_EQ(nullptr, testsupport::EngineHarness::findByType<CCBackPcakSure>(bag));
    }
}

TEST_F(BagTest, DetailUseRunsTheBagAndCloses) {
    OpenBag({{41, 1}});
    CCBackPcakSure* d = OpenDetail(41);
    ASSERT_NE(nullptr, d);
    tapOn(d->GetUseButton());
    EXPECT_EQ(nullptr, testsupport::EngineHarness::findByType<CCBackPcakSure>(bag));
    EXPECT_TRUE(Busy());
    // Using an item closes the dialog alone. The page the bag lies on stays open.
    EXPECT_TRUE(page->closed.empty());
}

TEST_F(BagTest, PanelHeightForOneToFiveLines) {
    // The steps are 35, 35, 36 and 35, so the line height is not a whole number: a flat 35 would
    // give 401 for four lines instead of 402.
    const int expected[] = {296, 331, 366, 402, 437};
    for (int lines = 1; lines <= 5; ++lines) {
        SCOPED_TRACE(lines);
        EXPECT_EQ(expected[lines - 1], CCBackPcakSure::PanelHeightFor(lines));
    }
    OpenBag({{20, 1}});
    CCBackPcakSure* d = OpenDetail(20);  // "A<br>B": two lines
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(331, d->GetPanelHeight());
    EXPECT_FLOAT_EQ(331, d->GetFrameNode()->getContentSize().height);
    EXPECT_EQ("A\nB", std::string(d->GetTextLabel()->getString()));
}

TEST_F(BagTest, TimedItemTimeLeft) {
    ItemInfo timed;
    timed.type = 8;
    timed.desc = "T";
    struct Case {
        int64_t left;
        const char* text;
    };
    // 90000 seconds are 86400 + 3600, one day and one hour; 7300 are two hours with 100 seconds
    // dropped. Below 3600 no number is shown. From one day on the hours appear even when 0. At 0
    // or less the item counts as expired, and the line with the remaining gold is left out.
    const Case cases[] = {
        {90000, "T\n剩余时间:1天1小时\n剩余金币:55"},  {3599, "T\n剩余时间:小于1小时\n剩余金币:55"},
        {7300, "T\n剩余时间:2小时\n剩余金币:55"},     {86400, "T\n剩余时间:1天0小时\n剩余金币:55"},
        {0, "T\n剩余时间:已过期"},                     {-50, "T\n剩余时间:已过期"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        TimedItem t;
        t.expiry = static_cast<uint32_t>(kNow + c.left);
        t.remaining = 55;
        EXPECT_EQ(c.text, CCBackPcakSure::DetailText(timed, &t, kNow));
    }
    // Without a held timed item the text is the bare description.
    EXPECT_EQ("T", CCBackPcakSure::DetailText(timed, nullptr, kNow));
    // The dialog of a held timed item shows it; its panel keeps the description's one line.
    OpenBag({{40, 1}});
    TimedItem t;
    t.itemId = 40;
    // 90000 is exactly one day and one hour, so the text below holds only if the dialog takes kNow
    // as the time. One second later it would read 0 hours.
    t.expiry = static_cast<uint32_t>(kNow + 90000);
    t.remaining = 12;
    CGlobalData::GetInstance()->GetUser()->SetTimedItem(t);
    CCBackPcakSure* d = OpenDetail(40);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ("T\n剩余时间:1天1小时\n剩余金币:12", std::string(d->GetTextLabel()->getString()));
    EXPECT_EQ(296, d->GetPanelHeight());
}

TEST_F(BagTest, CurrentBagIsForgottenWhenItLeaves) {
    OpenBag({{41, 1}});
    // An answer is still pending when the bag leaves, and the current bag must be cleared even so,
    // or a later result would reach a bag that is gone.
    bag->SetPendingUseResult(41, 1);
    page->removeChild(bag, true);
    EXPECT_EQ(nullptr, CCBackpackView::GetCurrent());
}

TEST_F(BagTest, HostPageClosesWithItsBagOnReturn) {
    SignIn({{41, 1}});
    Connect();
    CCBagHostPage* host = CCBagHostPage::create();
    ASSERT_NE(nullptr, host);
    page->addChild(host);
    h->advance(0.1f);
    EXPECT_EQ(host->GetBag(), CCBackpackView::GetCurrent());
    // The id is read before the tap, since the return button closes the page and the pointer
    // should not be used after that.
    const int id = static_cast<int>(host->m_uID);
    tapOn(host->GetReturnButton());
    EXPECT_EQ(nullptr, CCBackpackView::GetCurrent());
    EXPECT_EQ((std::vector<int>{id}), page->closed);
}

TEST_F(BagTest, SnapshotsOfTheBagAndTheDetailDialog) {
    OpenBag({{41, 3}, {42, 12}, {11, 5}, {20, 1}, {43, 2}, {44, 1}, {45, 7}, {46, 1}, {39, 1}});
    h->step(0);
    // Checks that the picture could be taken. Its content is not compared here.
    EXPECT_TRUE(h->snapshot("bag_grid.png"));
    CCBackPcakSure* d = OpenDetail(20);
    ASSERT_NE(nullptr, d);
    h->step(0);
    EXPECT_TRUE(h->snapshot("bag_detail.png"));
}

} // namespace
