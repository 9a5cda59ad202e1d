/*
 * Tests the member table page: how its rows are ordered and placed, how a table is entered by
 * number or by clicking its row, and how a new one is created. Tables go into the global data, the
 * page builds its rows from them, and later updates move, replace or remove single rows. Entering
 * and creating first check the input and the gold, then show a busy overlay on the scene and send
 * one message whose bytes are compared in full. Dialogs and the overlay are looked up on the
 * scene, which therefore has to be registered as the hall layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/records/CreateTableRequest.h"
#include "core/records/EnterTableRequest.h"
#include "hall/tables/CCCreateTableDlg.h"
#include "hall/tables/CCGameTableView.h"
#include "hall/tables/CCInputTablePasswordDlg.h"
#include "hall/tables/CGameTableScrollUnit.h"
#include "hall/tables/MemberTableUi.h"
#include "hall/lobby/HallScreenSeams.h"
#include "tests/hall/HallViewFixture.h"
#include "ui/labels/FitLabelWidth.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/text/CCCursorTextField.h"
#include "ui/widgets/CCListBox.h"
#include "ui/windows/CMessageBox.h"

using namespace halltest;

namespace {

// Builds a table record with usable defaults. In stateFlags, 1 marks a table locked by a password
// and 4 a running one; 5 is both.
TableRecord Table(uint16_t id, uint16_t flags, int32_t base = 50, int32_t carry = 1000, uint16_t players = 1,
                  const std::string& name = "room") {
    TableRecord t;
    t.tableId = id;
    t.stateFlags = flags;
    t.baseScore = base;
    t.minCarry = carry;
    t.players = players;
    t.name = name;
    return t;
}


class MemberTablesTest : public HallViewTest {
protected:
    // The page on a scene that stands for the hall scene.
    CCGameTableView* OpenPage(const std::vector<TableRecord>& tables) {
        // The global data outlives a page, so it is emptied first. The tables have to be added
        // before create(), because the page takes its first rows from there.
        CGlobalData* global = CGlobalData::GetInstance();
        global->ClearTables();
        global->AddTables(tables);
        page = CCGameTableView::create();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result cannot do.
        EXPECT_NE(page, nullptr);
        scene = h.runNode(page);
        // The page puts its dialogs and the busy overlay on the hall layer, and Busy() and the
        // dialog searches look on this scene.
        global->SetHallLayer(scene);
        h.step(0.0f);
        return page;
    }
    // The global data must not keep a pointer to a scene that is about to go, and a replaced seam
    // would carry over into the next test. Both are put back before the base class takes the
    // environment down. HasInstance() keeps the cleanup from creating the global data just to
    // clear it.
    void TearDown() override {
        if (CGlobalData::HasInstance()) CGlobalData::GetInstance()->SetHallLayer(nullptr);
        GetHallScreenSeams() = HallScreenSeams();
        HallViewTest::TearDown();
    }

    // The table ids from top to bottom, which is how the tests state the expected order.
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (CGameTableScrollUnit* row : page->GetRows()) ids.push_back(row->GetRow().tableId);
        return ids;
    }
    // Each row sits at its place in the list.
    void ExpectRowsInPlace() const {
        // Rows are 60 units apart and run downwards from 0, so the third one sits at -120.
        // Checking this along with the ids catches a row that changed its index without being
        // moved on screen.
        const auto& rows = page->GetRows();
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_FLOAT_EQ(-60.0f * static_cast<float>(i), rows[i]->getPositionY()) << "row " << i;
        }
    }
    // The text of the newest message box on the node, "" when it has none.
    std::string BoxText(cocos2d::CCNode* on) {
        std::string text;
        // Earlier boxes stay on the node, so each match overwrites the one before and the last one
        // found counts. A box whose body is not a label is passed over.
        for (CMessageBox* box : h.findAllByType<CMessageBox>(on)) {
            if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(box->GetBody())) text = label->getString();
        }
        return text;
    }
    void Type(CCCursorTextField* field, const std::string& text) { field->setString(text.c_str()); }
    bool Busy() const { return scene->getChildByTag(membertables::kBusyTag) != nullptr; }
    // The bodies sent under one sub number, in sending order. Each entry of Sent(3) pairs the sub
    // number with the body.
    std::vector<std::vector<uint8_t>> SentSub(uint16_t sub) {
        std::vector<std::vector<uint8_t>> out;
        for (auto& m : Sent(3)) {
            if (m.first == sub) out.push_back(m.second);
        }
        return out;
    }
    // Returns once at least count messages have arrived. Tests that need an exact number compare
    // the size afterwards.
    bool WaitForSub(uint16_t sub, size_t count) {
        return testsupport::WaitUntil([&] { return SentSub(sub).size() >= count; });
    }

    CCGameTableView* page = nullptr;
    cocos2d::CCScene* scene = nullptr;
};

TEST(MemberTableBodies, EnterWithoutAndWithPassword) {
    EnterTableRequest open;
    open.tableId = 7;
    // Nine bytes: the table id stands low byte first at offset 2, the password's length at offset
    // 6, its bytes from offset 8, and a zero closes the body. An empty password leaves length 0
    // and just that closing zero.
    EXPECT_EQ((std::vector<unsigned char>{0x01, 0x00, 0x07, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00}), open.Encode());
    EnterTableRequest locked;
    locked.tableId = 7;
    locked.password = "abc";
    EXPECT_EQ((std::vector<unsigned char>{0x01, 0x00, 0x07, 0x00, 0xFF, 0xFF, 0x03, 0x00, 'a', 'b', 'c', 0x00}),
              locked.Encode());
    EnterTableRequest utf8;
    utf8.tableId = 0x1234;
    utf8.password = "密";  // three UTF-8 bytes, sent as typed
    const std::vector<unsigned char> body = utf8.Encode();
    // The length counts bytes and not characters: one character of three bytes gives 8 + 3 + 1 =
    // 12. The check is fatal because the lines below index into the body.
    ASSERT_EQ(12u, body.size());
    EXPECT_EQ(0x34, body[2]);
    EXPECT_EQ(0x12, body[3]);
    EXPECT_EQ(3, body[6]);
    EXPECT_EQ(std::string("密"), std::string(body.begin() + 8, body.begin() + 11));
}

TEST(MemberTableBodies, CreateIsByteExact) {
    CreateTableRequest request;
    request.baseScore = 100;
    request.minCarry = 2000;
    request.name = "abc";
    // Numbers go low byte first: 100 is 64 00 00 00 and 2000, or 0x07D0, is D0 07 00 00. Four zero
    // bytes follow, then the name and the password, each closed by a zero. The empty password is
    // thus one zero, and the body has 12 + 4 + 1 = 17 bytes.
    EXPECT_EQ((std::vector<unsigned char>{0x64, 0, 0, 0, 0xD0, 0x07, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c', 0, 0}),
              request.Encode());
    request.password = "pw";
    EXPECT_EQ(12u + 4 + 3, request.Encode().size());
}

TEST(MemberTableNumbers, BoundedParse) {
    struct Case {
        const char* text;
        bool ok;
        uint16_t value;
    };
    // The result has to fit 16 bits, so 65535 passes and 65536 does not. Leading zeros are
    // accepted, while empty text, a letter among the digits and numbers too long for the type are
    // refused rather than wrapped round.
    const Case cases[] = {{"0", true, 0},       {"65535", true, 65535}, {"65536", false, 0},
                          {"007", true, 7},     {"", false, 0},         {"123456", false, 0},
                          {"123456789012345678901234567890", false, 0}, {"1a", false, 0}};
    for (const Case& c : cases) {
        uint16_t value = 0;
        EXPECT_EQ(c.ok, membertables::ParseTableNumber(c.text, value)) << c.text;
        // The value is compared on success alone; what a refused text leaves in it is not laid
        // down here.
        if (c.ok) {
            EXPECT_EQ(c.value, value) << c.text;
        }
    }
}

TEST_F(MemberTablesTest, RowsSortByFlagsKeepingArrivalOrder) {
    OpenPage({Table(1, 4), Table(2, 0), Table(3, 1), Table(4, 0)});
    // Sorted by flags 0, 1, 4. Tables 2 and 4 both have 0 and stay in the order they came in.
    EXPECT_EQ((std::vector<int32_t>{2, 4, 3, 1}), Ids());
    ExpectRowsInPlace();
    // 29 is the lower bound of the scroll range. It holds for an empty page and up to six rows,
    // and a seventh row adds its 60 units to give 89.
    EXPECT_FLOAT_EQ(29.0f, page->GetScrollMaximum());
}

TEST_F(MemberTablesTest, StateImagesFollowFlags) {
    OpenPage({Table(1, 0), Table(2, 1), Table(3, 5), Table(4, 4)});
    EXPECT_STREQ("GameHall_member_table_wait.png", CGameTableScrollUnit::StateImageFor(0));
    EXPECT_STREQ("GameHall_member_table_lock.png", CGameTableScrollUnit::StateImageFor(1));
    // With both flags set the running image wins over the lock.
    EXPECT_STREQ("GameHall_member_table_play.png", CGameTableScrollUnit::StateImageFor(5));
    for (CGameTableScrollUnit* row : page->GetRows()) EXPECT_NE(nullptr, row->GetStateImage());
    EXPECT_STREQ("1/3", page->GetRows()[0]->GetPlayersLabel()->getString());
}

TEST_F(MemberTablesTest, StateChangeMovesTheRowOnlyWhenFlagsChange) {
    OpenPage({Table(1, 0), Table(2, 0), Table(3, 1), Table(4, 4)});
    // With unchanged flags the row keeps its exact place; it is not put behind the others of its
    // group.
    page->UpdateTableState(1, 0, 2);  // players only
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4}), Ids());
    EXPECT_STREQ("2/3", page->GetRows()[0]->GetPlayersLabel()->getString());
    page->UpdateTableState(1, 4, 3);  // rises: below every 0 and 1, above the 4 already there
    // The landing place among equals depends on the direction. Row 1 rises from 0 to 4 and stops
    // ahead of row 4, which has 4 already. Below, row 4 falls from 4 to 0 and stops behind row 2,
    // the last one with 0.
    EXPECT_EQ((std::vector<int32_t>{2, 3, 1, 4}), Ids());
    ExpectRowsInPlace();
    page->UpdateTableState(4, 0, 0);  // falls: below the last row with 0
    EXPECT_EQ((std::vector<int32_t>{2, 4, 3, 1}), Ids());
    ExpectRowsInPlace();
    page->UpdateTableState(99, 0, 0);  // unknown id
    EXPECT_EQ(4u, page->GetRows().size());
}

TEST_F(MemberTablesTest, UpdateAddsOrReplacesAndRemoveMovesRowsUp) {
    OpenPage({Table(1, 0), Table(2, 0), Table(3, 1), Table(4, 0), Table(5, 0), Table(6, 0)});
    EXPECT_FLOAT_EQ(29.0f, page->GetScrollMaximum());
    page->UpdateTable(Table(7, 0));
    EXPECT_EQ(7u, page->GetRows().size());
    EXPECT_FLOAT_EQ(89.0f, page->GetScrollMaximum());
    // The new row joins the end of the group with flags 0, so it lands ahead of table 3, which has
    // 1.
    EXPECT_EQ((std::vector<int32_t>{1, 2, 4, 5, 6, 7, 3}), Ids());
    page->UpdateTable(Table(2, 0, 100, 2000, 2, "new"));  // already listed: one row with the new data
    EXPECT_EQ(7u, page->GetRows().size());
    // Unlike a state change, a full update takes the row out and inserts it again: table 2 moves
    // behind 7 although its flags are the same.
    EXPECT_EQ((std::vector<int32_t>{1, 4, 5, 6, 7, 2, 3}), Ids());
    EXPECT_EQ("new", page->GetRows()[5]->GetRow().name);
    EXPECT_EQ(100, page->GetRows()[5]->GetRow().baseScore);
    page->RemoveTable(4);
    EXPECT_EQ((std::vector<int32_t>{1, 5, 6, 7, 2, 3}), Ids());
    ExpectRowsInPlace();
    // Back to six rows, so the range shrinks from 89 to its lower bound again.
    EXPECT_FLOAT_EQ(29.0f, page->GetScrollMaximum());
    page->RemoveTable(4);  // gone already
    EXPECT_EQ(6u, page->GetRows().size());
}

TEST_F(MemberTablesTest, EmptyListClearsOnlyAFilledPage) {
    OpenPage({});
    // Clearing a page that has no rows must do nothing and must not fail.
    page->SetTables({});
    EXPECT_TRUE(page->GetRows().empty());
    page->SetTables({Table(1, 0), Table(2, 0)});
    EXPECT_EQ(2u, page->GetRows().size());
    page->SetTables({});
    EXPECT_TRUE(page->GetRows().empty());
    // The row nodes have to leave the node tree too, not just the page's list of them.
    EXPECT_TRUE(h.findAllByType<CGameTableScrollUnit>(page).empty());
    EXPECT_FLOAT_EQ(29.0f, page->GetScrollMaximum());
}

TEST_F(MemberTablesTest, EnteringByNumber) {
    SignIn("Lumi", 1500);
    Connect();
    OpenPage({Table(7, 0, 50, 1000), Table(8, 1, 50, 1000000), Table(9, 0, 1000, 20000)});
    CCCursorTextField* field = page->GetNumberField();
    ASSERT_NE(nullptr, field);

    page->EnterByNumber();
    EXPECT_EQ("请预先输入房间号", BoxText(page));
    // 0 and 65535 parse but are not listed, while the other two do not parse. The player gets the
    // same message for both.
    for (const char* missing : {"0", "65535", "65536", "123456789012345678901234567890"}) {
        Type(field, missing);
        page->EnterByNumber();
        EXPECT_EQ("亲，没有这个房间号", BoxText(page)) << missing;
    }
    Type(field, "9");  // 1500 gold, carry 20000
    page->EnterByNumber();
    EXPECT_EQ("您的携带金币不足", BoxText(page));
    EXPECT_FALSE(Busy());

    Type(field, "8");  // locked: the prompt, whatever the gold
    page->EnterByNumber();
    CCInputTablePasswordDlg* prompt = h.findByType<CCInputTablePasswordDlg>(scene);
    ASSERT_NE(nullptr, prompt);
    EXPECT_EQ(8u, prompt->GetTableId());
    // Closing the prompt gives up the entry: no overlay remains, and the count at the end shows
    // that nothing was sent.
    prompt->OnClose(nullptr);
    EXPECT_FALSE(Busy());

    Type(field, "7");
    // Table 7 is open and its carry of 1000 is within the 1500 gold, so this is the first try to
    // get past the checks.
    page->EnterByNumber();
    EXPECT_TRUE(Busy());
    ASSERT_TRUE(WaitForSub(membertables::kSubEnterTable, 1));
    const auto sent = SentSub(membertables::kSubEnterTable);
    ASSERT_EQ(1u, sent.size());  // none of the refused tries went out
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 7, 0, 0xFF, 0xFF, 0, 0, 0}), sent[0]);
}

// The two ways in use different limits. A click on the row asks for 20 times the base score, here
// 200000, and refuses 150000 gold. The number field asks for the table's minimum carry, here
// 100000, and lets the same player in. Merging the two checks would change one of them.
TEST_F(MemberTablesTest, NumberAndRowCheckGoldDifferently) {
    SignIn("Lumi", 150000);
    Connect();
    OpenPage({Table(3, 0, 10000, 100000)});
    page->OnRowClicked(page->GetRows()[0]);  // 20 x 10000 > 150000
    EXPECT_EQ("您的携带金币不足", BoxText(page));
    EXPECT_FALSE(Busy());
    Type(page->GetNumberField(), "3");
    page->EnterByNumber();  // carry 100000 <= 150000
    EXPECT_TRUE(Busy());
    ASSERT_TRUE(WaitForSub(membertables::kSubEnterTable, 1));
    EXPECT_EQ(1u, SentSub(membertables::kSubEnterTable).size());
}

TEST_F(MemberTablesTest, LockedRowAsksThePasswordAndSendsItAsTyped) {
    SignIn("Lumi", 10);
    Connect();
    // 10 gold would fail either limit, so the prompt shows that a locked table is not checked for
    // gold on this side.
    OpenPage({Table(5, 5, 10000, 100000)});  // locked and running, far beyond the gold
    page->OnRowClicked(page->GetRows()[0]);
    CCInputTablePasswordDlg* prompt = h.findByType<CCInputTablePasswordDlg>(scene);
    ASSERT_NE(nullptr, prompt);
    h.step(0.0f);
    EXPECT_TRUE(h.snapshot("member_table_password.png"));
    // Confirming an empty password puts the message on the prompt itself, which stays open for
    // another try.
    prompt->OnConfirm(nullptr);
    EXPECT_EQ("亲，密码不能为空", BoxText(prompt));
    EXPECT_FALSE(Busy());
    Type(prompt->GetPasswordField(), "pä1");
    prompt->OnConfirm(nullptr);
    EXPECT_TRUE(Busy());
    EXPECT_EQ(nullptr, h.findByType<CCInputTablePasswordDlg>(scene));
    ASSERT_TRUE(WaitForSub(membertables::kSubEnterTable, 1));
    const auto sent = SentSub(membertables::kSubEnterTable);
    ASSERT_EQ(1u, sent.size());
    // The password has three characters but four bytes, as ä takes C3 A4 in UTF-8, so the length
    // field holds 4.
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 5, 0, 0xFF, 0xFF, 4, 0, 'p', 0xC3, 0xA4, '1', 0}), sent[0]);
}

// A table with these stakes was refused to a player with 150000 gold above. Without a user there
// is no gold to compare, and the request goes out at once.
TEST_F(MemberTablesTest, OpenRowEntersWithoutUser) {
    Connect();
    OpenPage({Table(4, 0, 10000, 100000)});
    page->OnRowClicked(page->GetRows()[0]);  // no user: no gold check
    ASSERT_TRUE(WaitForSub(membertables::kSubEnterTable, 1));
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 4, 0, 0xFF, 0xFF, 0, 0, 0}), SentSub(membertables::kSubEnterTable)[0]);
}

TEST_F(MemberTablesTest, CreateFormDefaultsAndGoldCheck) {
    SignIn("Lumi", 1500);
    Connect();
    OpenPage({Table(1, 0), Table(2, 1, 100, 2000, 2, "Zed的房间"), Table(3, 4, 1000, 20000, 3)});
    EXPECT_TRUE(h.snapshot("member_table_list.png"));
    page->ShowCreateTable();
    CCCreateTableDlg* form = h.findByType<CCCreateTableDlg>(scene);
    ASSERT_NE(nullptr, form);
    h.step(0.0f);
    EXPECT_TRUE(h.snapshot("member_table_create.png"));
    EXPECT_STREQ("Lumi的房间", form->GetNameField()->getString());
    EXPECT_EQ(0, form->GetBaseList()->GetSelectedIndex());
    {
        // A GBK nickname ("小明") reads as UTF-8 in the field, as the rest of the name.
        SignIn("\xD0\xA1\xC3\xF7", 1500);
        page->ShowCreateTable();
        const auto forms = h.findAllByType<CCCreateTableDlg>(scene);
        ASSERT_EQ(2u, forms.size());  // the first form stays as it is
        // The newest form comes last in the search, so back() is the one built for the second
        // nickname.
        ASSERT_NE(form, forms.back());
        EXPECT_STREQ("小明的房间", forms.back()->GetNameField()->getString());
        // The extra form is removed and the first user signed in again, so that the checks below
        // find just the first form and its 1500 gold.
        forms.back()->removeFromParentAndCleanup(true);
        SignIn("Lumi", 1500);
    }
    EXPECT_STREQ("1000", form->GetMinCarryLabel()->getString());

    // Choosing another base score rewrites the carry label, and confirming compares that carry:
    // 100000 is more than 1500.
    form->GetBaseList()->SetSelectedIndex(3);
    EXPECT_STREQ("100000", form->GetMinCarryLabel()->getString());
    form->OnConfirm(nullptr);
    EXPECT_EQ("亲，您的金币太少啦，不能创建房间哦", BoxText(form));
    // The fourth base score is still chosen and still too dear, yet the message is now about the
    // name: the name is checked before the gold.
    Type(form->GetNameField(), "");
    form->OnConfirm(nullptr);
    EXPECT_EQ("亲，房间名不能为空", BoxText(form));
    EXPECT_FALSE(Busy());

    // The first base score needs a carry of 1000, which 1500 gold covers.
    form->GetBaseList()->SetSelectedIndex(0);
    Type(form->GetNameField(), "abc");
    Type(form->GetPasswordField(), "xy");
    form->OnConfirm(nullptr);
    EXPECT_TRUE(Busy());
    EXPECT_EQ(nullptr, h.findByType<CCCreateTableDlg>(scene));
    ASSERT_TRUE(WaitForSub(membertables::kSubCreateTable, 1));
    const auto sent = SentSub(membertables::kSubCreateTable);
    ASSERT_EQ(1u, sent.size());
    // Base score 50, then the carry 1000 as E8 03, four zero bytes, and the name and password each
    // closed by a zero.
    EXPECT_EQ((std::vector<uint8_t>{50, 0, 0, 0, 0xE8, 0x03, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c', 0, 'x', 'y', 0}), sent[0]);
}

TEST_F(MemberTablesTest, TheHallForwardsListMessagesToItsPage) {
    // The hall builds its page through this seam, so the real view has to be set here before the
    // list is shown. TearDown puts the default back.
    GetHallScreenSeams().makeTableView = []() -> cocos2d::CCNode* { return CCGameTableView::create(); };
    Open();
    hall->ShowTableList();
    // Ids() and ExpectRowsInPlace() read this member, which OpenPage() sets in the other tests.
    // The scene member stays null here, so Busy() cannot be used.
    page = hall->ShownTableView();
    ASSERT_NE(nullptr, page);
    hall->SetTableList({Table(1, 0), Table(2, 4)});
    hall->UpdateTable(Table(3, 1));
    EXPECT_EQ((std::vector<int32_t>{1, 3, 2}), Ids());
    hall->UpdateTableState(1, 4, 2);  // stops above the row that had 4 already
    EXPECT_EQ((std::vector<int32_t>{3, 1, 2}), Ids());
    hall->RemoveTable(3);
    EXPECT_EQ((std::vector<int32_t>{1, 2}), Ids());
    ExpectRowsInPlace();
}

// The form takes its default name from the nickname, so without a user it does not open at all.
TEST_F(MemberTablesTest, CreateNeedsAUser) {
    OpenPage({});
    page->ShowCreateTable();
    EXPECT_EQ(nullptr, h.findByType<CCCreateTableDlg>(scene));
}

} // namespace

namespace {

// The row's label that shows the text, or null.
cocos2d::CCLabelTTF* RowLabel(CGameTableScrollUnit* row, const std::string& text) {
    // A node that never had a child returns null here, hence the test in the loop condition. Only
    // direct children are looked at.
    cocos2d::CCArray* children = row->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i));
        if (label && text == label->getString()) return label;
    }
    return nullptr;
}

} // namespace

TEST_F(MemberTablesTest, LongNamesStayInTheirColumnShortOfTheBaseScore) {
    Connect();
    OpenPage({Table(1, 0, 10000, 100000, 1, "\xe6\x96\xb0\xe6\x89\x8b\xe6\xa1\x8c"),  // a short name
              Table(2, 0, 10000, 100000, 2, "Player10001的房间"),
              Table(3, 0, 10000, 100000, 3, "Bartholomew the Magnificent的超级豪华房间")});
    EXPECT_TRUE(h.snapshot("member_table_long_names.png"));
    ASSERT_EQ(3u, page->GetRows().size());
    for (CGameTableScrollUnit* row : page->GetRows()) {
        SCOPED_TRACE(row->GetRow().name);
        cocos2d::CCLabelTTF* name = row->GetNameLabel();
        cocos2d::CCLabelTTF* base = RowLabel(row, "10000");
        ASSERT_NE(nullptr, name);
        ASSERT_NE(nullptr, base);
        // The name is placed by its left edge and the base score by its centre, so one adds the
        // full fitted width and the other takes off half. Both positions are in the row's own
        // coordinates and can be compared directly.
        const float nameRight = name->getPositionX() + FittedWidth(name, 1.0f);
        const float baseLeft = base->getPositionX() - base->getContentSize().width / 2;
        EXPECT_LT(nameRight, baseLeft);
        // The small allowance absorbs float rounding when a name is scaled to exactly the column
        // width.
        EXPECT_LE(FittedWidth(name, 1.0f), CGameTableScrollUnit::NameWidth() + 0.01f);
    }
    // A usual name shows whole (shrunk); only a much longer one is cut, with an ellipsis.
    EXPECT_STREQ("Player10001的房间", page->GetRows()[1]->GetNameLabel()->getString());
    const std::string cut = page->GetRows()[2]->GetNameLabel()->getString();
    EXPECT_EQ(0u, cut.find("Bartholomew"));
    // The ellipsis is one character of three bytes in UTF-8, so the last three bytes are compared.
    EXPECT_EQ("\xe2\x80\xa6", cut.substr(cut.size() - 3));
    EXPECT_STREQ("\xe6\x96\xb0\xe6\x89\x8b\xe6\xa1\x8c", page->GetRows()[0]->GetNameLabel()->getString());
    // A name that fits keeps its full size; shrinking is for the longer ones.
    EXPECT_FLOAT_EQ(1.0f, page->GetRows()[0]->GetNameLabel()->getScale());
}
