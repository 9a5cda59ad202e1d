/*
 * Exercises the person page itself: its tabs in both modes, the profile rows, nickname editing,
 * the head chooser and the log. The page builds a tab's content during a later frame and only when
 * a user is signed in, so the tests advance time after a tab change before they read the panels.
 * Pointers to the info panel and avatar go null when that tab is left. Edits travel as messages,
 * and the stored profile is left for the server's answer to change.
 */
#include <string>
#include <vector>

#include "social/person/CCChangeHeadPhoto.h"
#include "social/person/CCPersonInfo_log_unit.h"
#include "tests/social/PersonFixture.h"
#include "ui/avatar/CHeadPhoto.h"
#include "ui/carousel/CCDraggingLayer.h"
#include "ui/scroll/CCScrollViewVertical.h"
#include "ui/tabs/CCTabEventGroup.h"
#include "ui/tabs/CCTabEventImageButton.h"
#include "ui/text/CCCursorTextField.h"

namespace persontest {
namespace {

using testsupport::EngineHarness;

// The body expected in the single 2/13 message that mode 0 sends when the page opens.
const std::vector<uint8_t> kPersonalPage = {2, 0, 0, 0};

// Adds lookups for what may appear over the page: message boxes and the head chooser. Both search
// the live tree, so they reflect its state at the moment of the call.
class PersonPageTest : public PersonTest {
protected:
    // Gives one string for each open box, its texts joined with "|", so a test can count the boxes
    // and search their wording together.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (CMessageBox* b : EngineHarness::findAllByType<CMessageBox>(person)) {
            std::string all;
            for (const std::string& t : texts(b)) all += t + "|";
            out.push_back(all);
        }
        return out;
    }
    // Gives nullptr while no chooser is open.
    CCChangeHeadPhoto* Chooser() const { return EngineHarness::findByType<CCChangeHeadPhoto>(person); }
    // The tab's x in the screen.
    static float TabX(CCTabEventImageButton* tab) { return tab->getPosition().x; }
};

TEST_F(PersonPageTest, ModeZeroShowsThreeTabsStartsOnTheInformationAndAnnouncesItselfOnce) {
    SignIn();
    Connect();
    Open(0);
    CCTabEventGroup* tabs = person->GetTabGroup();
    ASSERT_NE(nullptr, tabs);
    ASSERT_EQ(3, tabs->GetCount());
    // The tabs stand 192 points apart: 512, 704, 896.
    EXPECT_FLOAT_EQ(512, TabX(tabs->GetTab(1)));
    EXPECT_FLOAT_EQ(704, TabX(tabs->GetTab(2)));
    EXPECT_FLOAT_EQ(896, TabX(tabs->GetTab(3)));
    EXPECT_TRUE(tabs->GetTab(1)->IsTabSelected());
    EXPECT_FALSE(tabs->GetTab(2)->IsTabSelected());
    ASSERT_NE(nullptr, person->GetInfoPanel());
    ASSERT_NE(nullptr, person->GetBagPage());
    // The bag page is made at once, whichever tab comes first, and is only hidden here; bagsMade
    // confirms that it is made a single time.
    EXPECT_FALSE(person->GetBagPage()->isVisible());
    EXPECT_EQ(1, bagsMade);
    // Half a second of frames passes first, so that an announcement repeated by the update would
    // show up as a second message.
    h->advance(0.5f);
    Flush();
    EXPECT_EQ(std::vector<std::vector<uint8_t>>{kPersonalPage}, SentOf(2, 13));
    snap("person_info_tab");
}

TEST_F(PersonPageTest, ModeOneShowsTheBagAndLogTabsStartsOnTheBagAndSendsNothing) {
    SignIn();
    Connect();
    Open(1);
    CCTabEventGroup* tabs = person->GetTabGroup();
    ASSERT_EQ(2, tabs->GetCount());
    EXPECT_FLOAT_EQ(512, TabX(tabs->GetTab(1)));
    EXPECT_FLOAT_EQ(704, TabX(tabs->GetTab(2)));
    // Without the information tab the others move up: the bag becomes tab 1 and the log tab 2.
    EXPECT_EQ(person->GetBagTab(), tabs->GetTab(1));
    EXPECT_TRUE(tabs->GetTab(1)->IsTabSelected());
    EXPECT_TRUE(person->GetBagPage()->isVisible());
    EXPECT_EQ(nullptr, person->GetInfoPanel());
    Flush();
    EXPECT_TRUE(SentOf(2, 13).empty());
    // No avatar to update: the head answer does nothing.
    person->SetHeadIndex(3);
    snap("person_bag_tab");
}

TEST_F(PersonPageTest, TabsWaitForASignedInUserAndBuildOnceOneExists) {
    // The page opens before anybody signs in. It must keep waiting through the frames and build
    // its content on its own once the user exists.
    Open(0);
    h->advance(0.5f);
    EXPECT_EQ(nullptr, person->GetInfoPanel());
    EXPECT_EQ(nullptr, person->GetContent());
    SignIn();
    h->advance(0.1f);
    ASSERT_NE(nullptr, person->GetInfoPanel());
    cocos2d::CCNode* content = person->GetContent();
    // Further frames must not build the content again; the same pointer shows that it was kept.
    h->advance(0.5f);
    EXPECT_EQ(content, person->GetContent());  // built once per click
}

TEST_F(PersonPageTest, TheInformationRowsShowTheProfile) {
    SignIn();
    Open(0);
    cocos2d::CCNode* panel = person->GetInfoPanel();
    ASSERT_NE(nullptr, panel);
    // These texts are looked up anywhere in the panel. "无" is the expiry of a player without
    // membership, and 37.50% of 8 games stands for 3 wins.
    const struct {
        const char* text;
    } expected[] = {{"昵称 : "}, {"玩家类型:"}, {"到期时间:"}, {"无"},      {"最大倍数"}, {"5"},  {"Lv.2"},
                    {"(120/500)"}, {"金币"},  {"30000"},     {"元宝"},  {"12"},       {"魅力"}, {"77"},
                    {"小J"},       {"8"},     {"总局"},      {"8"},     {"胜率"},     {"37.50%"}};
    for (const auto& e : expected) EXPECT_TRUE(hasText(panel, e.text)) << e.text;
    // The nickname sits in an editable field, so it is read from the field and not searched for
    // among the labels.
    EXPECT_STREQ("Lumi", person->GetNicknameField()->getString());
    EXPECT_TRUE(hasText(person->GetContent(), "I D : "));
    EXPECT_TRUE(hasText(person->GetContent(), "4711"));
    ASSERT_NE(nullptr, person->GetVipBadge());
    // The texture cache returns the same object for the same file, so comparing pointers tells
    // which picture the badge uses.
    EXPECT_EQ(cocos2d::CCTextureCache::sharedTextureCache()->addImage("public_asset_vip_null.png"),
              person->GetVipBadge()->getTexture());
    ASSERT_NE(nullptr, person->GetHeadPhoto());
    EXPECT_EQ(0, person->GetHeadPhoto()->GetVipKind());
}

TEST_F(PersonPageTest, AMemberSeesTheBadgeOfTheKindAndTheExpiryDate) {
    UserProfile profile = Profile();
    profile.vipLevel = 2;
    SignIn(profile);
    Open(0);
    EXPECT_TRUE(hasText(person->GetInfoPanel(), "2014-3-7"));
    EXPECT_FALSE(hasText(person->GetInfoPanel(), "无"));
    ASSERT_NE(nullptr, person->GetVipBadge());
    // Returns 1 when a badge is shown and 0 when the kind has none.
    EXPECT_EQ(1, person->ShowVipBadge(4));
    // The previous badge goes: one badge at a time.
    int badges = 0;
    for (cocos2d::CCSprite* s : EngineHarness::findAllByType<cocos2d::CCSprite>(person->GetInfoPanel())) {
        // Badges are recognised among the panel's sprites by their anchor, (0, 0.8). A changed
        // anchor would make this count 0.
        if (s->getAnchorPoint().equals(cocos2d::ccp(0, 0.8f))) ++badges;
    }
    EXPECT_EQ(1, badges);
    // Kind 5 has no badge, and the earlier one must still be taken away.
    EXPECT_EQ(0, person->ShowVipBadge(5));
    EXPECT_EQ(nullptr, person->GetVipBadge());
}

TEST_F(PersonPageTest, WithoutALevelTableEntryForTheNextLevelTheExperienceReadsZero) {
    UserProfile profile = Profile();
    // The experience needed comes from the entry of the next level. The table has none for level
    // 4, so both numbers read 0.
    profile.level = 3;
    SignIn(profile);
    Open(0);
    EXPECT_TRUE(hasText(person->GetInfoPanel(), "Lv.3"));
    EXPECT_TRUE(hasText(person->GetInfoPanel(), "(0/0)"));
}

TEST_F(PersonPageTest, FinishingTheNicknameSendsOnlyARealChange) {
    UserProfile profile = Profile();
    // Far wider than the field: it is filled cut.
    profile.nickname = "AVeryLongNicknameThatDoesNotFitTheField";
    SignIn(profile);
    Connect();
    Open(0);
    CCCursorTextField* field = person->GetNicknameField();
    ASSERT_NE(nullptr, field);
    // Copied into a string because the field's text changes below, while the array keeps pointing
    // into this copy.
    const std::string filled = field->getString();
    // Makes sure that the name really was cut. Otherwise two of the three unsent cases below would
    // be the same text.
    ASSERT_LT(filled.size(), profile.nickname.size());
    ASSERT_EQ(0u, profile.nickname.find(filled));

    // Three endings that must send nothing: an empty field, the cut text left untouched, and the
    // full stored name. Comparing with the stored name alone would take the cut text for a change
    // and shorten the player's name.
    const char* unsent[] = {"", filled.c_str(), profile.nickname.c_str()};
    for (const char* text : unsent) {
        field->setString(text);
        field->FinishEdit();
    }
    field->setString("Lumi");
    field->FinishEdit();
    ASSERT_TRUE(WaitForSent(5, 1));
    // Any further message is let through before the comparison, so the result proves that exactly
    // one was sent.
    Flush();
    const std::vector<uint8_t> body = {'L', 'u', 'm', 'i', 0};
    EXPECT_EQ(std::vector<std::vector<uint8_t>>{body}, SentOf(5, 13));
    // The page leaves the stored name to the server's answer.
    EXPECT_EQ(profile.nickname, CGlobalData::GetInstance()->GetUser()->GetNickname());
}

TEST_F(PersonPageTest, ATypedChineseNicknameGoesOutAsTyped) {
    SignIn();
    Connect();
    Open(0);
    person->GetNicknameField()->setString("小明");
    person->GetNicknameField()->FinishEdit();
    ASSERT_TRUE(WaitForSent(5, 1));
    const std::string typed = "小明";
    // The name leaves as the bytes that were typed, without conversion: two characters of three
    // bytes each in UTF-8, then a zero, seven in all.
    std::vector<uint8_t> body(typed.begin(), typed.end());
    body.push_back(0);
    EXPECT_EQ(body, SentOf(5, 13).at(0));
}

TEST_F(PersonPageTest, TappingTheNicknameRowOpensTheKeyboard) {
    SignIn();
    Open(0);
    person->OpenNicknameInput(nullptr);
    EXPECT_TRUE(person->GetNicknameField()->IsAttached());
}

TEST_F(PersonPageTest, TheHeadWhileDisconnectedAsksToLogInAgain) {
    SignIn();
    Open(0);
    // There is no Connect call in this test, so the page must show a single box instead of the
    // chooser.
    person->OnHeadClicked(nullptr);
    h->advance(0.1f);
    EXPECT_EQ(nullptr, Chooser());
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_NE(std::string::npos, Boxes()[0].find("亲，重新登录试试^_^"));
    EXPECT_NE(std::string::npos, Boxes()[0].find("确定"));
}

TEST_F(PersonPageTest, TheHeadInARoomAsksToLogInAgainToo) {
    SignIn();
    // A connection alone is not enough: in the room state the chooser stays closed as well.
    Connect(CGlobalData::kStateRoom);
    Open(0);
    person->OnHeadClicked(nullptr);
    EXPECT_EQ(nullptr, Chooser());
    EXPECT_EQ(1u, Boxes().size());
}

TEST_F(PersonPageTest, TheChooserOpensOverTheHiddenPanelAndOkSendsTheHeadAtOnce) {
    SignIn();
    Connect();
    Open(0);
    person->OnHeadClicked(nullptr);
    CCChangeHeadPhoto* chooser = Chooser();
    ASSERT_NE(nullptr, chooser);
    EXPECT_FALSE(person->GetInfoPanel()->isVisible());
    ASSERT_NE(nullptr, chooser->GetCarousel());
    // The 18 heads carry the tags 100 to 117, so tag 118 must not exist.
    ASSERT_EQ(18u, chooser->GetCarousel()->GetItems()->count());
    EXPECT_NE(nullptr, EngineHarness::findByTag(chooser, 100));
    EXPECT_NE(nullptr, EngineHarness::findByTag(chooser, 117));
    EXPECT_EQ(nullptr, EngineHarness::findByTag(chooser, 118));
    h->advance(0.1f);
    snap("person_head_chooser");

    // The carousel has not been moved, so OK sends the head it opened on, number 5.
    chooser->OnConfirm(nullptr);
    h->step(0);
    EXPECT_EQ(nullptr, Chooser());
    EXPECT_TRUE(person->GetInfoPanel()->isVisible());
    ASSERT_TRUE(WaitForSent(5, 1));
    EXPECT_EQ((std::vector<uint8_t>{5, 0}), SentOf(5, 14).at(0));
}

TEST_F(PersonPageTest, TheCarouselLoopsAroundAndOkSendsTheCentredHead) {
    UserProfile profile = Profile();
    // Starting at head 0 puts the seam of the loop right beside the middle card.
    profile.headId = 0;
    SignIn(profile);
    Connect();
    Open(0);
    person->OnHeadClicked(nullptr);
    CCChangeHeadPhoto* chooser = Chooser();
    ASSERT_NE(nullptr, chooser);
    h->advance(0.1f);
    // One card's width to the right brings the last card, before the first, to the middle.
    const cocos2d::CCPoint middle = chooser->GetPanel()->getPosition();
    const int finger = h->touchBegan(middle.x, middle.y);
    // Ten moves of 30 points drag the cards 300 points to the right, one card's width.
    for (int i = 1; i <= 10; ++i) h->touchMoved(finger, middle.x + 30 * i, middle.y);
    h->touchEnded(finger, middle.x + 300, middle.y);
    // The carousel needs time to come to rest, since OK sends the settled card. One step back from
    // 0 among 18 cards lands on 17.
    h->advance(1.0f);
    EXPECT_EQ(17, chooser->GetCarousel()->m_uSettledIndex);
    chooser->OnConfirm(nullptr);
    ASSERT_TRUE(WaitForSent(5, 1));
    EXPECT_EQ((std::vector<uint8_t>{17, 0}), SentOf(5, 14).at(0));
}

TEST_F(PersonPageTest, ATouchOutsideThePanelClosesTheChooserWithoutSending) {
    SignIn();
    Connect();
    Open(0);
    person->OnHeadClicked(nullptr);
    ASSERT_NE(nullptr, Chooser());
    h->tap(20, 384);  // left of the panel
    h->step(0);
    EXPECT_EQ(nullptr, Chooser());
    // The panel was hidden when the chooser opened, so closing without a choice must bring it back
    // too.
    EXPECT_TRUE(person->GetInfoPanel()->isVisible());
    Flush();
    EXPECT_TRUE(SentOf(5, 14).empty());
}

// Nobody is signed in, so create itself fails and gives nullptr.
TEST_F(PersonPageTest, TheChooserNeedsAUser) { EXPECT_EQ(nullptr, CCChangeHeadPhoto::create()); }

TEST_F(PersonPageTest, TheHeadAnswerReachesTheAvatarOfTheInformationTab) {
    SignIn();
    Open(0);
    ASSERT_NE(nullptr, person->GetHeadPhoto());
    cocos2d::CCTexture2D* before = person->GetHeadPhoto()->GetHead()->getTexture();
    // The server's answer changes only the picture; the old texture is kept above so that the
    // change can be seen.
    person->SetHeadIndex(9);
    ASSERT_NE(nullptr, person->GetHeadPhoto()->GetHead());
    EXPECT_NE(before, person->GetHeadPhoto()->GetHead()->getTexture());
}

TEST_F(PersonPageTest, AWealthUpdateSwitchesToTheBagTabShortlyAfter) {
    SignIn();
    Open(0);
    ASSERT_NE(nullptr, person->GetInfoPanel());
    // Refresh only notes the switch, and a later frame carries it out. That is why the panel is
    // still there on the next line and gone after the advance.
    person->Refresh();
    EXPECT_NE(nullptr, person->GetInfoPanel());  // not at once
    h->advance(0.1f);
    EXPECT_EQ(nullptr, person->GetInfoPanel());
    EXPECT_EQ(nullptr, person->GetHeadPhoto());
    EXPECT_TRUE(person->GetBagPage()->isVisible());
    EXPECT_TRUE(person->GetBagTab()->IsTabSelected());
    EXPECT_FALSE(person->GetTabGroup()->GetTab(1)->IsTabSelected());
}

TEST_F(PersonPageTest, ARefreshBeforeTheTabsExistDoesNothing) {
    SignIn();
    // The page is created by hand, without Open, so that Refresh runs before a frame has built the
    // tabs. The early call must be dropped and not remembered: the page then starts on the
    // information tab and not on the bag.
    person = CCPersonInfoLogViewEX::create(0);
    page->addChild(person);
    person->Refresh();
    h->advance(0.2f);
    ASSERT_NE(nullptr, person->GetInfoPanel());
}

TEST_F(PersonPageTest, TheReturnArrowTellsTheParentAndCloses) {
    SignIn();
    Open(0);
    // The id is read before closing, for comparison with what the parent was told.
    const int id = static_cast<int>(person->m_uID);
    // Closing takes the page out of its parent, which gives up its reference. The extra one keeps
    // the object alive for the checks below and is given back at the end.
    person->retain();
    person->OnReturn(nullptr);
    EXPECT_EQ(std::vector<int>{id}, page->closed);
    EXPECT_EQ(nullptr, person->getParent());
    EXPECT_EQ(nullptr, CCPersonInfoLogViewEX::GetCurrent());
    person->release();
}

// The name is the other player or the recharged goods, depending on the type, and itemId 0 means
// that no item is involved.
PersonLogEntry LogEntry(int32_t type, const std::string& name, int32_t itemId, int32_t time, int32_t num) {
    PersonLogEntry e;
    e.logtype = type;
    e.name = name;
    e.itemId = itemId;
    e.time = time;
    e.num = num;
    return e;
}

// The texts of one log row, its pieces in order with the date last.
std::string RowText(cocos2d::CCNode* row) {
    std::string all;
    // Each label adds its text and a "|", so an empty label still shows as two bars in a row.
    for (cocos2d::CCLabelTTF* l : EngineHarness::findAllByType<cocos2d::CCLabelTTF>(row)) all += std::string(l->getString()) + "|";
    return all;
}

TEST_F(PersonPageTest, TheLogListsEveryTypeNewestFirstAndSkipsUnknownItems) {
    SignIn();
    std::deque<PersonLogEntry>& log = CLocalLogMgr::GetInstance()->personLogs;
    // Entries are added oldest first, so the rows run the other way. The times are chosen around
    // midnight at UTC+8: 1394121600 is 16:00 UTC, already the next day there, and 1420041599 is
    // one second before that day changes.
    log.push_back(LogEntry(0, "", 42, 1394121600, 1));          // oldest
    log.push_back(LogEntry(1, "Ann", 43, 1394121600, 1));
    log.push_back(LogEntry(2, "Bob", 42, 1394121600, 1));
    // This is the only entry to be dropped, so nine entries give eight rows. An itemId of 0 is a
    // different case and keeps its row.
    log.push_back(LogEntry(0, "", 999, 1394121600, 1));         // not in the item table: no row
    // The sign-in type shows one more than the stored number, so 3 reads as 4 days. The recharge
    // type below shows its number unchanged.
    log.push_back(LogEntry(3, "", 0, 1416412800, 3));
    log.push_back(LogEntry(4, "金币", 0, 1420041599, 2));
    log.push_back(LogEntry(5, "", 42, 1412438400, 1));
    log.push_back(LogEntry(0, "", 0, 1412438400, 1));           // no item: an empty name
    log.push_back(LogEntry(9, "", 0, 1412438400, 1));           // unknown type: the date only
    Open(0);
    // The log is tab 3 in mode 0 and tab 2 in mode 1.
    person->OnLogTab(person->GetTabGroup()->GetTab(3));
    h->advance(0.1f);
    ASSERT_NE(nullptr, person->GetLogContainer());
    EXPECT_EQ(nullptr, person->GetInfoPanel());
    EXPECT_TRUE(person->GetTabGroup()->GetTab(3)->IsTabSelected());
    std::vector<CCPersonInfo_log_unit*> rows =
        EngineHarness::findAllByType<CCPersonInfo_log_unit>(person->GetLogContainer());
    ASSERT_EQ(8u, rows.size());
    // Newest first, so this table runs against the order of the entries above.
    const char* expected[] = {
        "2014.10.05|",
        "[道具]  您使用了 ||2014.10.05|",
        "[道具]  您申请兑换了 |玫瑰|2014.10.05|",
        "[充值]  你充值了 |金币|  x 2|2014.12.31|",
        "[签到]  您连续签到| 4 |天|2014.11.20|",
        "[道具]  |Bob |对您| 使用了 |玫瑰|2014.03.07|",
        "[道具]  您对 |Ann| 使用了 |Egg|2014.03.07|",
        "[道具]  您使用了 |玫瑰|2014.03.07|",
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(expected[r], RowText(rows[r])) << r;
        // Rows are 42 points apart. The dropped entry leaves no gap, so the last of the eight lies
        // at -294.
        EXPECT_FLOAT_EQ(-42.0f * static_cast<float>(r), rows[r]->getPosition().y) << r;
    }
    // The pieces follow one another.
    std::vector<cocos2d::CCLabelTTF*> pieces = EngineHarness::findAllByType<cocos2d::CCLabelTTF>(rows[3]);
    ASSERT_EQ(4u, pieces.size());
    // In the recharge row the first piece starts at 28 and each next one where the one before it
    // ends. The date does not follow them; it stands at a fixed 825.
    EXPECT_FLOAT_EQ(28, pieces[0]->getPositionX());
    EXPECT_FLOAT_EQ(pieces[0]->getPositionX() + pieces[0]->getContentSize().width, pieces[1]->getPositionX());
    EXPECT_EQ((cocos2d::ccColor3B{0, 252, 255}), pieces[1]->getColor());
    EXPECT_FLOAT_EQ(825, pieces[3]->getPositionX());
    EXPECT_EQ((cocos2d::ccColor3B{181, 231, 255}), pieces[3]->getColor());
    snap("person_log_tab");
}

TEST_F(PersonPageTest, TheLogScrollsOnlyFromTheFifteenthRow) {
    SignIn();
    std::deque<PersonLogEntry>& log = CLocalLogMgr::GetInstance()->personLogs;
    // One entry a day, so the last, fourteen days after the first, must come out on top.
    for (int i = 0; i < 15; ++i) log.push_back(LogEntry(3, "", 0, 1394121600 + i * 86400, i));
    Open(1);
    person->OnLogTab(person->GetTabGroup()->GetTab(2));
    h->advance(0.1f);
    EXPECT_FALSE(person->GetBagPage()->isVisible());
    CCScrollViewVertical* list = EngineHarness::findByType<CCScrollViewVertical>(person->GetContent());
    ASSERT_NE(nullptr, list);
    // The newest entry is on top.
    std::vector<CCPersonInfo_log_unit*> rows =
        EngineHarness::findAllByType<CCPersonInfo_log_unit>(person->GetLogContainer());
    ASSERT_EQ(15u, rows.size());
    EXPECT_NE(std::string::npos, RowText(rows[0]).find("2014.03.21"));
    // Dragged as far as it goes: 62.5 points for 15 rows.
    list->ScrollBy(1000);
    // The push of 1000 is far beyond the end, so the offset shows the limit.
    EXPECT_FLOAT_EQ(62.5f, list->GetOffset().y);

    log.pop_back();
    // The log itself does not update the open tab; pressing the tab again rebuilds the rows from
    // what is left.
    person->OnLogTab(person->GetTabGroup()->GetTab(2));
    h->advance(0.1f);
    // The list is looked up again, because the earlier pointer belongs to the content that has
    // been replaced.
    list = EngineHarness::findByType<CCScrollViewVertical>(person->GetContent());
    list->ScrollBy(1000);
    // One row fewer lowers the limit by one row height: 62.5 - 42 = 20.5.
    EXPECT_FLOAT_EQ(20.5f, list->GetOffset().y);
}

} // namespace
} // namespace persontest
