/*
 * Exercises the notice from its XML text to the page on the hall. NoticeFileTest writes a
 * document, loads it with NoticeFile::Load and checks lines, runs, version and the labels of a
 * single row. NoticeHallTest puts a document at the path the hall reads and drives CheckNotice or
 * ShowNotice, then looks at the page, its scroll limits and the hall's groups. Both levels look at
 * the shared CCUserDefault store, where the version ends up, and the document has to be on disk
 * before the hall is asked for it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/cocos2d.h"
#include "engine/files/CCUserDefault.h"
#include "hall/notice/CNoticeScroll.h"
#include "hall/notice/CNoticeView.h"
#include "hall/notice/NoticeFile.h"
#include "hall/screens/HallScreens.h"
#include "tests/hall/HallViewFixture.h"
#include "ui/buttons/CButton.h"
#include "ui/scroll/CCScrollViewVertical.h"

using namespace cocos2d;

namespace {

// Binary mode keeps the bytes as given, and the stream closes on return, so a reader that follows
// sees the whole text.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string Store(const char* key) { return CCUserDefault::sharedUserDefault()->getStringForKey(key, "<none>"); }

class NoticeFileTest : public ::testing::Test {
protected:
    // Purging drops the shared store object, so a version held by an earlier test's object is not
    // carried into this one.
    void SetUp() override { CCUserDefault::purgeSharedUserDefault(); }
    void TearDown() override { CCUserDefault::purgeSharedUserDefault(); }

    // Uses EXPECT_TRUE because the fatal ASSERT macros need a function returning void. After a
    // failed load the caller therefore goes on with whatever is in notice.
    NoticeFile Read(const std::string& xml) {
        const std::string path = files.writableFile("notice.xml");
        WriteText(path, xml);
        NoticeFile notice;
        EXPECT_TRUE(NoticeFile::Load(path, notice));
        return notice;
    }

    testsupport::EngineHarness h;
    testsupport::EngineFiles files;
};

TEST_F(NoticeFileTest, RunsWithoutNewlineShareOneLineAlignedByTheLastRun) {
    // The default newline="0" joins b and c to the line that a starts; a starts one although it
    // has newline 0 too, having no line before it. The alignment goes from 2 at a to 1 at c, and
    // the last value stays.
    const NoticeFile notice = Read(
        "<notice ver=\"3\"><default newline=\"0\" color=\"00ff00\" bold=\"0\"/>"
        "<content text=\"a\" align=\"2\"/><content text=\"b\" color=\"FF0000\"/><content text=\"c\" align=\"1\" bold=\"1\"/>"
        "</notice>");
    ASSERT_EQ(notice.lines.size(), 1u);
    const NoticeLine& line = notice.lines[0];
    ASSERT_EQ(line.runs.size(), 3u);
    EXPECT_EQ(line.align, 1);
    EXPECT_EQ(line.runs[0].text, "a");
    EXPECT_EQ(line.runs[0].green, 255);
    EXPECT_EQ(line.runs[0].red, 0);
    EXPECT_EQ(line.runs[0].bold, 0);
    EXPECT_EQ(line.runs[1].red, 255);
    EXPECT_EQ(line.runs[1].green, 0);
    EXPECT_EQ(line.runs[1].blue, 0);
    EXPECT_EQ(line.runs[2].bold, 1);
}

TEST_F(NoticeFileTest, DefaultsWithoutADefaultElementAreBlackBoldNewLineLeft) {
    const NoticeFile notice = Read("<n><content text=\"x\"/><content text=\"y\" newline=\"0\"/><content/></n>");
    ASSERT_EQ(notice.lines.size(), 2u);
    EXPECT_EQ(notice.lines[0].runs.size(), 2u);
    const NoticeSegment& x = notice.lines[0].runs[0];
    EXPECT_EQ(x.bold, 1);
    EXPECT_EQ(x.red + x.green + x.blue, 0);
    EXPECT_EQ(notice.lines[0].align, 0);
    // An empty content still makes a run (and a line of its own).
    ASSERT_EQ(notice.lines[1].runs.size(), 1u);
    EXPECT_TRUE(notice.lines[1].runs[0].text.empty());
    EXPECT_FALSE(notice.hasVersion);
}

TEST_F(NoticeFileTest, OnlyTheFirstDefaultCounts) {
    const NoticeFile notice =
        Read("<n><default align=\"2\"/><default align=\"1\" newline=\"0\"/><content text=\"a\"/><content text=\"b\"/></n>");
    // Had the second default counted, its newline="0" would have put a and b on one line, and the
    // alignment would be 1.
    ASSERT_EQ(notice.lines.size(), 2u);
    EXPECT_EQ(notice.lines[0].align, 2);
}

TEST_F(NoticeFileTest, VersionIsStoredOnlyWhenItChanges) {
    NoticeFile notice = Read("<n ver=\"7\"><content text=\"a\"/></n>");
    // Loading alone leaves the store untouched; RecordVersion does the writing and returns true
    // when the stored value changed.
    EXPECT_EQ(Store(NoticeFile::kVersionKey), "<none>");
    EXPECT_TRUE(notice.RecordVersion());
    EXPECT_EQ(Store(NoticeFile::kVersionKey), "7");
    EXPECT_FALSE(notice.RecordVersion());
    // A restart reads it back from the flushed store.
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(Store(NoticeFile::kVersionKey), "7");
    // Without a ver attribute there is nothing to record, so the 7 from before must survive.
    NoticeFile unversioned = Read("<n><content text=\"a\"/></n>");
    EXPECT_FALSE(unversioned.RecordVersion());
    EXPECT_EQ(Store(NoticeFile::kVersionKey), "7");
}

TEST_F(NoticeFileTest, MalformedOrMissingFileIsRefusedAndLogged) {
    const std::string path = files.writableFile("notice.xml");
    // The content element is never closed, which makes the XML not well-formed.
    WriteText(path, "<n ver=\"1\"><content text=\"a\"></n>");
    NoticeFile notice;
    EXPECT_FALSE(NoticeFile::Load(path, notice));
    EXPECT_TRUE(notice.lines.empty());
    EXPECT_FALSE(NoticeFile::Load(files.writableFile("absent.xml"), notice));
    bool logged = false;
    for (const std::string& line : h.logLines()) logged = logged || line.find("notice:") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(NoticeFileTest, RowPlacesLabelsByAlignment) {
    std::vector<NoticeSegment> runs(3);
    runs[0].text = "Hello";
    runs[1].text = "";  // no label
    runs[2].text = "World";
    runs[2].bold = 0;
    // 5 is outside the three known alignments and makes the row start at x 0.
    for (int align : {0, 1, 2, 5}) {
        CNoticeScroll* row = CNoticeScroll::create(runs, align);
        ASSERT_NE(row, nullptr);
        // The empty run gets no label, so index 1 is "World" and not the empty text.
        ASSERT_EQ(row->GetLabels().size(), 2u);
        CCLabelTTF* a = row->GetLabels()[0];
        CCLabelTTF* b = row->GetLabels()[1];
        const float s = a->getContentSize().width + b->getContentSize().width;
        // With labels 200 wide together, left gives 2.5, centre (757.5 - 200) / 2 = 278.75 and
        // right 757.5 - 202.5 = 555.
        const float expected = align == 0 ? 2.5f : align == 1 ? (757.5f - s) / 2 : align == 2 ? 757.5f - (s + 2.5f) : 0.0f;
        EXPECT_FLOAT_EQ(a->getPositionX(), expected) << "align " << align;
        EXPECT_FLOAT_EQ(b->getPositionX(), expected + a->getContentSize().width);
        EXPECT_FLOAT_EQ(a->getPositionY(), 20.0f);
        // runs[0].bold is never set here, so the bold font also proves that a fresh NoticeSegment
        // is bold.
        EXPECT_EQ(a->getFontName(), std::string("Arial-BoldMT"));
        EXPECT_EQ(b->getFontName(), std::string("Arial"));
        EXPECT_FLOAT_EQ(row->getContentSize().width, 760.0f);
    }
}

// The notice on the hall, with the hall's own pages registered.
class NoticeHallTest : public halltest::HallViewTest {
protected:
    void SetUp() override {
        halltest::HallViewTest::SetUp();
        RegisterHallScreens();
    }
    std::string notice() const { return files.writableFile("notice.xml"); }
    // Null means either that no notice is open or that the open node is of another type.
    CNoticeView* View() const { return dynamic_cast<CNoticeView*>(hall->GetNoticeView()); }
};

// No content carries a newline attribute, so each one becomes a line and Lines(13) makes 13 rows.
std::string Lines(int n) {
    std::string xml = "<notice ver=\"v2\"><default color=\"203040\"/>";
    for (int i = 0; i < n; ++i) xml += "<content text=\"line " + std::to_string(i) + "\"/>";
    return xml + "</notice>";
}

TEST_F(NoticeHallTest, CheckOpensTheNoticeRecordsItsVersionAndRefusesASecond) {
    WriteText(notice(), Lines(13));
    Open();
    hall->CheckNotice();
    CNoticeView* view = View();
    ASSERT_NE(view, nullptr);
    // The version is kept as text, so a value such as "v2" works as well as a number.
    EXPECT_EQ(Store("loginNoticeVer"), "v2");
    EXPECT_TRUE(GroupsDisabled());
    EXPECT_EQ(view->GetLineCount(), 13);
    EXPECT_FLOAT_EQ(view->GetUpperLimit(), 57.5f);
    EXPECT_FLOAT_EQ(view->GetLowerLimit(), -17.5f);
    // Rows go down 40 a line from -5.
    CCArray* rows = view->GetLines()->getChildren();
    ASSERT_EQ(rows->count(), 13u);
    // Row 2 lies at -5 - 2 * 40 = -85.
    EXPECT_FLOAT_EQ(static_cast<CCNode*>(rows->objectAtIndex(2))->getPositionY(), -85.0f);

    hall->ShowNotice();
    EXPECT_EQ(testsupport::EngineHarness::findAllByType<CNoticeView>(hall).size(), 1u);
    // A touch outside the background does not close it; the close button does.
    h.tap(5, 5);
    EXPECT_EQ(hall->GetNoticeView(), view);
    view->GetCloseButton()->FireEvent(CButton::kEventClick);
    EXPECT_EQ(hall->GetNoticeView(), nullptr);
    EXPECT_TRUE(GroupsEnabled());
}

TEST_F(NoticeHallTest, TheDownloadedNoticeIsTheOneOpened) {
    WriteText(notice(), Lines(1));
    Open();
    hall->ShowNotice();
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->GetLineCount(), 1);
}

TEST_F(NoticeHallTest, FewLinesKeepTheSmallScrollRange) {
    WriteText(notice(), Lines(12));
    Open();
    hall->CheckNotice();
    ASSERT_NE(View(), nullptr);
    // Twelve lines stay at 17.5; the thirteenth in the test above raises the limit by one row of
    // 40 to 57.5.
    EXPECT_FLOAT_EQ(View()->GetUpperLimit(), 17.5f);
}

TEST_F(NoticeHallTest, MalformedNoticeShowsNothing) {
    // Neither element is closed. The refusal has to come before the version is stored and the
    // groups are disabled, or the hall would stay locked with no page to close.
    WriteText(notice(), "<notice ver=\"9\"><content text=\"x\">");
    Open();
    hall->CheckNotice();
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(Store("loginNoticeVer"), "<none>");
    EXPECT_TRUE(GroupsEnabled());
}

TEST_F(NoticeHallTest, NoticeSnapshot) {
    // Makes three lines: a centred one, one of three runs, and a right-aligned one. The last run
    // of the middle line needs align="0", as it would otherwise take the default 1 and centre the
    // whole line.
    WriteText(notice(),
              "<notice ver=\"1\"><default color=\"FFFFFF\" align=\"1\"/>"
              "<content text=\"Welcome to the hall!\" color=\"FFD700\"/>"
              "<content text=\"Tonight: \" align=\"0\" bold=\"0\"/>"
              "<content text=\"double gold\" newline=\"0\" color=\"FF4040\" align=\"0\"/>"
              "<content text=\" from 20:00 to 22:00.\" newline=\"0\" bold=\"0\" align=\"0\"/>"
              "<content text=\"Good luck at the tables.\" align=\"2\"/></notice>");
    Open();
    hall->CheckNotice();
    ASSERT_NE(View(), nullptr);
    h.advance(0.5f);
    EXPECT_TRUE(h.snapshot("hall_notice.png"));
}

} // namespace
