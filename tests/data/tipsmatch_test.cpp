/*
 * Covers two small configuration readers: a list of tip texts and a match schedule with two times
 * and a price. Each test writes the XML into the writable folder first and then creates the
 * reader, either as a local object or through its singleton. A missing or broken file must leave
 * empty or zero values and raise no message box.
 */
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/config/CSoundMatchStateMgr.h"
#include "data/config/CTipTextMgr.h"
#include "core/util/TimeUtil.h"
#include "engine/files/CCMessageBox.h"
#include "tests/support/EngineFiles.h"

namespace {

class TipsAndMatchTest : public ::testing::Test {
protected:
    // The singletons outlive a test and would carry their contents into the next one. This body
    // runs before the member "files" is destroyed.
    ~TipsAndMatchTest() override {
        CTipTextMgr::DestroyInstance();
        CSoundMatchStateMgr::DestroyInstance();
    }
    // The stream is a temporary, so the file is closed and complete when the statement ends,
    // before a reader opens it.
    void Write(const char* name, const std::string& text) {
        std::ofstream(files.writableFile(name), std::ios::binary) << text;
    }

    testsupport::EngineFiles files;
};

// "other" stands before the first tip and is skipped, while "x" stands after it and counts. The
// tip without a text and the XML comment add nothing, which leaves three entries.
TEST_F(TipsAndMatchTest, TipsStartAtTheFirstTipAndTakeEveryFollowingElement) {
    Write("TipText.xml", R"(<tips><other text="before"/><tip text="one"/><x text="two"/>)"
                         R"(<tip/><!-- c --><tip text="three"/></tips>)");
    CTipTextMgr tips;
    ASSERT_EQ(tips.GetTipCount(), 3);
    EXPECT_STREQ(tips.GetTipAt(0), "one");
    EXPECT_STREQ(tips.GetTipAt(1), "two");
    EXPECT_STREQ(tips.GetTipAt(2), "three");
    EXPECT_EQ(tips.GetTipAt(3), nullptr);
    EXPECT_EQ(tips.GetTipAt(-1), nullptr);
    // Fifty draws check only that each result is from the list, not that every tip turns up, so
    // the test does not depend on chance.
    std::set<std::string> picked;
    for (int i = 0; i < 50; ++i) picked.insert(tips.GetRandomTip());
    for (const std::string& tip : picked) EXPECT_TRUE(tip == "one" || tip == "two" || tip == "three");
}

// The later files are read through fresh temporaries, not through the singleton created above.
TEST_F(TipsAndMatchTest, MissingOrEmptyTipFileGivesNoTipsAndNoAlert) {
    EXPECT_EQ(CTipTextMgr::GetInstance()->GetTipCount(), 0);
    EXPECT_EQ(CTipTextMgr::GetInstance()->GetRandomTip(), nullptr);
    EXPECT_EQ(CTipTextMgr::GetInstance()->GetTipAt(0), nullptr);
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());

    Write("TipText.xml", R"(<tips><note text="no tip element"/></tips>)");
    EXPECT_EQ(CTipTextMgr().GetTipCount(), 0);
    Write("TipText.xml", R"(<tips><tip text="broken")");
    EXPECT_EQ(CTipTextMgr().GetTipCount(), 0);
}

// Month and day may have one digit or two: "2013-5-20" and "2013-05-21" are both accepted.
TEST_F(TipsAndMatchTest, ScheduleIsReadAsLocalTime) {
    Write("SoundMatch.xml", R"(<m><state MatchStart="2013-5-20 20:00:00" MatchEndSignup="2013-05-21 8:30:15")"
                            R"( signupPrice="500"/></m>)");
    CSoundMatchStateMgr* match = CSoundMatchStateMgr::GetInstance();
    EXPECT_EQ(match, CSoundMatchStateMgr::GetInstance());
    EXPECT_EQ(match->GetMatchStart(), static_cast<int32_t>(MakeTime(2013, 5, 20, 20, 0, 0)));
    EXPECT_EQ(match->GetMatchEndSignup(), static_cast<int32_t>(MakeTime(2013, 5, 21, 8, 30, 15)));
    // From 20:00:00 to 8:30:15 the next day is 43200 + 1800 + 15 = 45015 seconds.
    EXPECT_EQ(match->GetMatchEndSignup() - match->GetMatchStart(), 12 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(match->GetSignupPrice(), 500);
}

// The rows are no file, an element with another name, values that do not parse, and a document
// that breaks off. A date without a time, as in the third row, counts as unreadable too.
TEST_F(TipsAndMatchTest, UnreadableScheduleFieldsStayZero) {
    struct Case {
        const char* text;  // nullptr: no file
    };
    const Case cases[] = {
        {nullptr},
        {"<m><other MatchStart=\"2013-5-20 20:00:00\"/></m>"},
        {"<m><state MatchStart=\"soon\" MatchEndSignup=\"2013-5-20\" signupPrice=\"free\"/></m>"},
        {"<m><state MatchStart=\"2013-5-20 20:00:00\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        // Removes the file of the previous row, so that the row without text really finds none.
        // The instance has to be destroyed as well, or GetInstance would return the old one.
        std::remove(files.writableFile("SoundMatch.xml").c_str());
        if (c.text) Write("SoundMatch.xml", c.text);
        CSoundMatchStateMgr::DestroyInstance();
        CSoundMatchStateMgr* match = CSoundMatchStateMgr::GetInstance();
        EXPECT_EQ(match->GetMatchStart(), 0);
        EXPECT_EQ(match->GetMatchEndSignup(), 0);
        EXPECT_EQ(match->GetSignupPrice(), 0);
    }
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
}

} // namespace
