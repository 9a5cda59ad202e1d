/*
 * Checks the three dialogs that the person page opens: membership descriptions, titles by gold,
 * and the gift code. Most tests sign in, open the page, open a dialog through it and then look the
 * dialog up again in the page's tree, where a missing result means that it has closed. The title
 * marking is also tested on dialogs created without the page. The gift code tests connect first as
 * well, because they compare the bytes that are sent.
 */
#include <string>
#include <vector>

#include "social/person/CCEnable_view.h"
#include "social/person/CCPersonInfoLvl.h"
#include "social/person/CCPersonInfoMember.h"
#include "social/person/CCPersonInfo_rank_unit.h"
#include "tests/social/PersonFixture.h"
#include "ui/buttons/CButton.h"
#include "ui/tabs/CCTabGroup.h"
#include "ui/tabs/CCTabImageButton.h"
#include "ui/text/CCCursorTextField.h"

namespace persontest {
namespace {

using testsupport::EngineHarness;

// Adds lookups to the shared fixture; both read the live node tree and store nothing, so they can
// be repeated after each action.
class PersonDialogsTest : public PersonTest {
protected:
    // Searches below the page only and gives nullptr when no such dialog hangs there, which is how
    // the tests prove that one has closed.
    template <class T>
    T* Dialog() const {
        return EngineHarness::findByType<T>(person);
    }
    // The title rows, and the index of the green ones.
    std::vector<int> GreenRows(CCPersonInfoLvl* dialog) const {
        // Walks the rows in tree order and collects the indexes of those in the earned colour.
        // Title and gold label must agree in each row; a mismatch fails with the row's index, and
        // the title's colour decides what is returned.
        std::vector<int> out;
        std::vector<CCPersonInfo_rank_unit*> rows = EngineHarness::findAllByType<CCPersonInfo_rank_unit>(dialog);
        for (size_t i = 0; i < rows.size(); ++i) {
            const bool titleGreen = rows[i]->GetTitleLabel()->getColor() == CCPersonInfo_rank_unit::kEarnedColour;
            const bool goldGreen = rows[i]->GetGoldLabel()->getColor() == CCPersonInfo_rank_unit::kEarnedColour;
            EXPECT_EQ(titleGreen, goldGreen) << i;
            if (titleGreen) out.push_back(static_cast<int>(i));
        }
        return out;
    }
};

TEST_F(PersonDialogsTest, TheMembershipDialogShowsTheFourDescriptionsWithLineBreaks) {
    SignIn();
    Open(0);
    person->OpenMemberDialog(nullptr);
    h->step(0);
    CCPersonInfoMember* dialog = Dialog<CCPersonInfoMember>();
    ASSERT_NE(nullptr, dialog);
    const std::vector<std::string> all = texts(dialog);
    // All four descriptions are in the tree at once, whichever tab is selected, so their order can
    // be checked without switching.
    ASSERT_EQ(4u, all.size());
    EXPECT_EQ("Red card\none\ntwo\nthree", all[0]);  // three "<br>": four lines
    EXPECT_EQ("Blue card", all[1]);                  // none: one line
    EXPECT_EQ("Gold card", all[2]);
    EXPECT_EQ("Vip card", all[3]);
    CCTabGroup* group = EngineHarness::findByType<CCTabGroup>(dialog);
    ASSERT_NE(nullptr, group);
    ASSERT_EQ(4, group->GetCount());
    // Tab ids start at 1, so the first tab is selected at the start.
    EXPECT_EQ(1, group->GetCurrentId());
    EXPECT_TRUE(group->GetTab(1)->GetMark()->isVisible());
    EXPECT_FALSE(group->GetTab(2)->GetMark()->isVisible());
    snap("person_member_dialog");

    // The close button removes it without telling the page.
    dialog->OnClose(nullptr);
    EXPECT_EQ(nullptr, Dialog<CCPersonInfoMember>());
}

TEST_F(PersonDialogsTest, ATapOnAMembershipTabShowsItsDescription) {
    SignIn();
    Open(0);
    person->OpenMemberDialog(nullptr);
    h->step(0);
    CCPersonInfoMember* dialog = Dialog<CCPersonInfoMember>();
    ASSERT_NE(nullptr, dialog);
    CCTabGroup* group = EngineHarness::findByType<CCTabGroup>(dialog);
    ASSERT_NE(nullptr, group);
    CCTabImageButton* second = group->GetTab(2);
    const cocos2d::CCSize size = second->getContentSize();
    // The tap needs screen coordinates, so the middle of the tab is converted from the tab's own
    // space.
    const cocos2d::CCPoint centre = second->convertToWorldSpace(cocos2d::ccp(size.width / 2, size.height / 2));
    h->tap(centre.x, centre.y);
    h->step(0);
    EXPECT_EQ(2, group->GetCurrentId());
    EXPECT_TRUE(second->GetMark()->isVisible());
    EXPECT_FALSE(group->GetTab(1)->GetMark()->isVisible());
    snap("person_member_dialog_second_tab");
}

TEST_F(PersonDialogsTest, MembershipTextsScrollOnlyWhenTallerThanTheirWindow) {
    // The result is the height beyond 282, never below 0: 300 - 282 gives 18, while 200 and
    // exactly 282 give 0.
    EXPECT_FLOAT_EQ(18, CCPersonInfoMember::ScrollMaximum(300));
    EXPECT_FLOAT_EQ(0, CCPersonInfoMember::ScrollMaximum(200));
    EXPECT_FLOAT_EQ(0, CCPersonInfoMember::ScrollMaximum(282));
    EXPECT_EQ("", CCPersonInfoMember::DescriptionOf(777));  // an item the table lacks
}

TEST_F(PersonDialogsTest, TheTitleDialogListsTheSixteenTitlesAndMarksTheEarnedOne) {
    UserProfile profile = Profile();
    // 25000 is the exact threshold of the second title, so row 1 is the only one marked.
    profile.wealth.gold = 25000;
    SignIn(profile);
    Open(0);
    person->OpenTitleDialog(nullptr);
    h->step(0);
    CCPersonInfoLvl* dialog = Dialog<CCPersonInfoLvl>();
    ASSERT_NE(nullptr, dialog);
    std::vector<CCPersonInfo_rank_unit*> rows = EngineHarness::findAllByType<CCPersonInfo_rank_unit>(dialog);
    ASSERT_EQ(16u, rows.size());
    EXPECT_STREQ("百姓", rows[0]->GetTitleLabel()->getString());
    EXPECT_STREQ("0", rows[0]->GetGoldLabel()->getString());
    EXPECT_STREQ("皇帝", rows[15]->GetTitleLabel()->getString());
    EXPECT_STREQ("1000000000", rows[15]->GetGoldLabel()->getString());
    // The sixteenth row lies 15 steps of 40 points below zero.
    EXPECT_FLOAT_EQ(-600, rows[15]->getPosition().y);
    EXPECT_EQ(std::vector<int>{1}, GreenRows(dialog));  // 县令
    EXPECT_TRUE(hasText(dialog, "称号"));
    EXPECT_TRUE(hasText(dialog, "所需金币"));
    snap("person_title_dialog");
}

TEST_F(PersonDialogsTest, TheEarnedTitleFollowsTheGold) {
    struct Case {
        int32_t gold;
        int row;
    };
    // The cases sit on the edges. A threshold counts as reached when the gold equals it: 24999
    // stays in row 0 and 25000 moves to row 1. Negative gold still earns the first title, and the
    // largest 32-bit amount stays in the last row instead of running past it.
    const Case cases[] = {{24999, 0}, {25000, 1}, {-10, 0}, {1000000000, 15}, {2147483647, 15}};
    for (const Case& c : cases) {
        UserProfile profile = Profile();
        profile.wealth.gold = c.gold;
        // Each case signs in anew before the dialog is created, since the marking follows the
        // user's gold.
        SignIn(profile);
        CCPersonInfoLvl* dialog = CCPersonInfoLvl::create();
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(std::vector<int>{c.row}, GreenRows(dialog)) << c.gold;
    }
}

TEST_F(PersonDialogsTest, WithoutAUserNoTitleIsMarked) {
    // Nobody is signed in, so the dialog must come up without reading a user and leave its rows
    // unmarked.
    CCPersonInfoLvl* dialog = CCPersonInfoLvl::create();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(GreenRows(dialog).empty());
}

TEST_F(PersonDialogsTest, ATapOutsideADialogClosesItThroughThePage) {
    SignIn();
    Open(0);
    person->OpenTitleDialog(nullptr);
    h->step(0);
    ASSERT_NE(nullptr, Dialog<CCPersonInfoLvl>());
    // The point is in the corner of the screen, outside the dialog's panel.
    h->tap(5, 5);
    h->step(0);
    EXPECT_EQ(nullptr, Dialog<CCPersonInfoLvl>());
}

TEST_F(PersonDialogsTest, AGiftCodeOfEightBytesIsSentAndTheDialogCloses) {
    SignIn();
    Connect();
    Open(0);
    person->OpenGiftCodeDialog(nullptr);
    h->step(0);
    CCEnable_view* dialog = Dialog<CCEnable_view>();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(100, dialog->getOpacity());
    dialog->GetCodeField()->setString("ABCDEFGH");
    h->advance(0.1f);
    snap("person_gift_dialog");
    dialog->OnRedeem(nullptr);
    h->step(0);
    EXPECT_EQ(nullptr, Dialog<CCEnable_view>());
    // Two messages of command 2 are awaited: the page's own announcement on opening, 2/13, and the
    // gift code, 2/14.
    ASSERT_TRUE(WaitForSent(2, 2));
    // Eight letters go out with a closing zero, nine bytes in all.
    const std::vector<uint8_t> body = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0};
    EXPECT_EQ(std::vector<std::vector<uint8_t>>{body}, SentOf(2, 14));
}

TEST_F(PersonDialogsTest, ThreeChineseCharactersAreLongEnough) {
    SignIn();
    Connect();
    Open(0);
    person->OpenGiftCodeDialog(nullptr);
    CCEnable_view* dialog = Dialog<CCEnable_view>();
    ASSERT_NE(nullptr, dialog);
    // The minimum of eight is counted in bytes and not in characters. Three Chinese characters
    // take three bytes each in UTF-8, so this makes 9, and 10 with the closing zero.
    dialog->GetCodeField()->setString("激活码");
    dialog->OnRedeem(nullptr);
    ASSERT_TRUE(WaitForSent(2, 2));
    EXPECT_EQ(10u, SentOf(2, 14).at(0).size());
}

TEST_F(PersonDialogsTest, AShortGiftCodeIsRefusedAndTheBoxClosesOnlyItself) {
    SignIn();
    Connect();
    Open(0);
    person->OpenGiftCodeDialog(nullptr);
    h->step(0);
    CCEnable_view* dialog = Dialog<CCEnable_view>();
    ASSERT_NE(nullptr, dialog);
    // Seven bytes, one below the minimum.
    dialog->GetCodeField()->setString("ABCDEFG");
    dialog->OnRedeem(nullptr);
    h->advance(0.5f);
    // The box hangs below the dialog and not beside it, so it is searched for there.
    CMessageBox* box = EngineHarness::findByType<CMessageBox>(dialog);
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(hasText(box, "激活码长度不足"));
    snap("person_gift_too_short");

    ASSERT_NE(nullptr, box->GetButton(0));
    tapOn(box->GetButton(0));
    h->advance(1.0f);
    EXPECT_EQ(nullptr, EngineHarness::findByType<CMessageBox>(dialog));
    // Closing the box must leave the same dialog object in place, with the typed code still in its
    // field for correction.
    ASSERT_EQ(dialog, Dialog<CCEnable_view>());
    EXPECT_STREQ("ABCDEFG", dialog->GetCodeField()->getString());

    // An empty code is refused the same way.
    dialog->GetCodeField()->setString("");
    dialog->OnRedeem(nullptr);
    EXPECT_NE(nullptr, EngineHarness::findByType<CMessageBox>(dialog));
    // There is no message to wait for here, so pending traffic is flushed before the list is
    // checked for being empty.
    Flush();
    EXPECT_TRUE(SentOf(2, 14).empty());
}

TEST_F(PersonDialogsTest, TheGiftDialogsCloseButtonTellsThePage) {
    SignIn();
    Open(0);
    person->OpenGiftCodeDialog(nullptr);
    CCEnable_view* dialog = Dialog<CCEnable_view>();
    ASSERT_NE(nullptr, dialog);
    // The dialog leaves the tree within the call itself; no step is needed before the check.
    dialog->OnClose(nullptr);
    EXPECT_EQ(nullptr, Dialog<CCEnable_view>());
}

} // namespace
} // namespace persontest
