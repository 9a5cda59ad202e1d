// The contest's list store: list and vote-count bodies real, short and lying, the stable sort and
// ranks, the cache file, the list and vote-count requests and their timing, the voice pieces.
#include <tinyxml.h>

#include <fstream>

#include "tests/social/ContestFixture.h"

using namespace contesttest;

namespace {

std::vector<int32_t> Ids(const std::vector<SoundMatchEntry>& list) {
    std::vector<int32_t> ids;
    for (const SoundMatchEntry& e : list) ids.push_back(e.userId);
    return ids;
}

TEST_F(ContestTest, EqualVotesKeepTheirOrderAndRanksAreDistinct) {
    Lists(3, {{1, 5, 11, "a"}, {2, 9, 12, "b"}, {3, 5, 13, "c"}, {4, 9, 14, "d"}}, {});
    const auto& all = Store()->GetAllList();
    EXPECT_EQ((std::vector<int32_t>{2, 4, 1, 3}), Ids(all));
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(static_cast<int32_t>(i + 1), all[i].rank);
    EXPECT_EQ(14, all[1].fileSn);
    EXPECT_EQ("d", all[1].userName);
    EXPECT_TRUE(Store()->GetTodayList().empty());
    EXPECT_EQ(3, Store()->GetFileVersion());
}

TEST_F(ContestTest, AListMessageIsSavedWithAnEmptyTodayElement) {
    Lists(8, {{1, 5, 11, "a"}, {2, 9, 12, "b"}}, {});
    TiXmlDocument doc(Store()->GetPath().c_str());
    ASSERT_TRUE(doc.LoadFile());
    TiXmlElement* root = doc.RootElement();
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("8", root->Attribute("version"));
    TiXmlElement* all = root->FirstChildElement("AllList");
    ASSERT_NE(nullptr, all);
    TiXmlElement* first = all->FirstChildElement("user");
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("2", first->Attribute("id"));
    EXPECT_STREQ("12", first->Attribute("file"));
    EXPECT_STREQ("b", first->Attribute("userName"));
    EXPECT_STREQ("9", first->Attribute("vote"));
    // The attributes in the order the file has always had them.
    EXPECT_STREQ("id", first->FirstAttribute()->Name());
    EXPECT_STREQ("vote", first->LastAttribute()->Name());
    TiXmlElement* today = root->FirstChildElement("Today");
    ASSERT_NE(nullptr, today);
    EXPECT_EQ(nullptr, today->FirstChildElement("user"));
}

// Bodies that don't hold what their head promises keep their whole entries and nothing more.
TEST_F(ContestTest, ShortAndLyingListBodiesStopAtTheLastWholeEntry) {
    const std::vector<uint8_t> good = ListBody(5, {{1, 5, 11, "alpha"}, {2, 9, 12, "beta"}}, {{3, 1, 13, "gamma"}});
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        size_t all, today;
    };
    std::vector<uint8_t> lyingCounts = good;
    lyingCounts[4] = 50;  // nAll 50 with two entries
    std::vector<uint8_t> noNul = ListBody(5, {{1, 5, 11, "alpha"}, {2, 9, 12, "beta"}}, {});
    noNul.pop_back();  // the last name runs to the end of the body without its NUL
    std::vector<uint8_t> negative = good;
    negative[4] = 0xFF, negative[5] = 0xFF, negative[6] = 0xFF, negative[7] = 0xFF;  // nAll -1
    const std::vector<Case> cases = {
        {"whole", good, 2, 1},
        {"cut in the last entry", std::vector<uint8_t>(good.begin(), good.end() - 3), 2, 0},
        {"cut in the first entry", std::vector<uint8_t>(good.begin(), good.begin() + 12 + 6), 0, 0},
        {"counts beyond the body", lyingCounts, 3, 0},
        {"a name without its NUL", noNul, 1, 0},
        // A count below 1 reads nothing; today's entries are read from where the all-time ones stopped.
        {"a negative count", negative, 0, 1},
    };
    for (const Case& c : cases) {
        Lists(1, {{9, 9, 9, "old"}}, {{9, 9, 9, "old"}});
        Store()->OnListMsg(120, c.body.data(), static_cast<uint16_t>(c.body.size()));
        EXPECT_EQ(c.all, Store()->GetAllList().size()) << c.what;
        EXPECT_EQ(c.today, Store()->GetTodayList().size()) << c.what;
    }
    // A head that doesn't fit is dropped: the lists stay as they were.
    Lists(1, {{9, 9, 9, "old"}}, {});
    Store()->OnListMsg(120, good.data(), 11);
    EXPECT_EQ((std::vector<int32_t>{9}), Ids(Store()->GetAllList()));
    Store()->OnListMsg(120, good.data(), 0);
    EXPECT_EQ(1u, Store()->GetAllList().size());
}

TEST_F(ContestTest, VoteCountsSetBothListsAndResortWithoutSaving) {
    Lists(2, {{1, 5, 11, "a"}, {2, 9, 12, "b"}}, {{1, 5, 11, "a"}});
    PacketBuffer b;
    b.AppendI32(2);
    b.AppendI32(1), b.AppendI32(20);
    b.AppendI32(77), b.AppendI32(99);  // in neither list
    std::vector<uint8_t> body = Bytes(b);
    Store()->OnVoteCountsMsg(130, body.data(), static_cast<uint16_t>(body.size()));
    EXPECT_EQ((std::vector<int32_t>{1, 2}), Ids(Store()->GetAllList()));
    EXPECT_EQ(20, Store()->GetAllList()[0].votes);
    EXPECT_EQ(1, Store()->GetAllList()[0].rank);
    EXPECT_EQ(20, Store()->GetTodayList()[0].votes);
    // The file still has the counts of the list message.
    TiXmlDocument doc(Store()->GetPath().c_str());
    ASSERT_TRUE(doc.LoadFile());
    EXPECT_STREQ("2", doc.RootElement()->FirstChildElement("AllList")->FirstChildElement("user")->Attribute("id"));

    // A count beyond the body takes the whole pairs it holds.
    body[0] = 9;
    body[12] = 1;  // user 1 again ... cut after its votes' first byte
    body.resize(4 + 8 + 5);
    Store()->OnVoteCountsMsg(130, body.data(), static_cast<uint16_t>(body.size()));
    EXPECT_EQ(20, Store()->GetAllList()[0].votes);
    Store()->OnVoteCountsMsg(130, body.data(), 3);  // no count at all
    EXPECT_EQ(2u, Store()->GetAllList().size());
}

TEST_F(ContestTest, TheVoteCountRequestNamesEachUserOnceAscending) {
    Lists(2, {{30, 5, 1, "a"}, {-4, 9, 2, "b"}, {12, 1, 3, "c"}}, {{12, 1, 3, "c"}, {5, 0, 4, "d"}});
    Store()->RequestVoteCounts();
    const auto sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4, sent[0].subCmd);
    ASSERT_EQ(4u + 4 * 4, sent[0].body.size());
    EXPECT_EQ(4, I32At(sent[0].body, 0));
    EXPECT_EQ((std::vector<int32_t>{-4, 5, 12, 30}),
              (std::vector<int32_t>{I32At(sent[0].body, 4), I32At(sent[0].body, 8), I32At(sent[0].body, 12),
                                    I32At(sent[0].body, 16)}));
}

void WriteCache(const std::string& path, int version) {
    std::ofstream out(path);
    out << "<root version=\"" << version << "\"><AllList><user id=\"1\" file=\"11\" userName=\"a\" vote=\"3\"/>"
        << "<user id=\"2\" file=\"12\" userName=\"b\" vote=\"8\"/></AllList><Today/></root>";
}

// A current cache is shown at once; vote counts are asked for only when it is older than 60 s.
TEST_F(ContestTest, ACurrentCacheNeedsNoRequestUntilItIsAMinuteOld) {
    WriteCache(files.writableFile("SoundMatchList.xml"), 7);
    Store()->SetAnnouncedVersion(7);
    EXPECT_EQ(1, Store()->RequestList());
    EXPECT_EQ((std::vector<int32_t>{2, 1}), Ids(Store()->GetAllList()));
    harness.advanceClock(30);
    EXPECT_EQ(1, Store()->RequestList());
    EXPECT_TRUE(Sent().empty());
    harness.advanceClock(31);
    EXPECT_EQ(1, Store()->RequestList());
    auto sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4, sent[0].subCmd);
    harness.advanceClock(30);
    EXPECT_EQ(1, Store()->RequestList());
    EXPECT_EQ(1u, Sent().size());
}

// A stale cache asks once; an unanswered request is asked again after 15 s or at the next 81/100.
TEST_F(ContestTest, AStaleCacheAsksOnceAndAgainWhenUnanswered) {
    WriteCache(files.writableFile("SoundMatchList.xml"), 7);
    Store()->SetAnnouncedVersion(8);
    EXPECT_EQ(0, Store()->RequestList());
    EXPECT_EQ(0, Store()->RequestList());
    auto sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(3, sent[0].subCmd);
    EXPECT_TRUE(sent[0].body.empty());
    harness.advanceClock(15);
    EXPECT_EQ(0, Store()->RequestList());
    EXPECT_EQ(2u, Sent().size());
    Store()->SetAnnouncedVersion(8);
    EXPECT_EQ(0, Store()->RequestList());
    EXPECT_EQ(3u, Sent().size());
    // The answer makes the lists current.
    Lists(8, {{1, 1, 1, "a"}}, {});
    EXPECT_EQ(1, Store()->RequestList());
    EXPECT_EQ(3u, Sent().size());
}

TEST_F(ContestTest, ACacheWithoutTodayOrRootFailsTheCheck) {
    const std::string path = files.writableFile("SoundMatchList.xml");
    for (const char* text : {"<root version=\"7\"><AllList/></root>", "", "<root version=\"7\"><AllList>",
                             "<other version=\"7\"/>"}) {
        CSoundMatchListMgr::DestroyInstance();
        std::ofstream(path) << text;
        Store()->SetAnnouncedVersion(7);
        EXPECT_EQ(0, Store()->Parse()) << text;
    }
}

TEST_F(ContestTest, TheListsAreSavedAtExitAndReadNextRun) {
    Lists(4, {{1, 5, 11, "a"}}, {{1, 5, 11, "a"}});
    PacketBuffer b;
    b.AppendI32(1), b.AppendI32(1), b.AppendI32(40);
    const std::vector<uint8_t> body = Bytes(b);
    Store()->OnVoteCountsMsg(130, body.data(), static_cast<uint16_t>(body.size()));
    CSoundMatchListMgr::DestroyInstance();
    Store()->SetAnnouncedVersion(4);
    ASSERT_EQ(1, Store()->Parse());
    EXPECT_EQ(40, Store()->GetAllList()[0].votes);
    EXPECT_EQ(40, Store()->GetTodayList()[0].votes);
}

TEST_F(ContestTest, VoicePiecesReachTheRecorderOnlyWhenWhole) {
    PacketBuffer b;
    b.AppendU32(5), b.AppendU32(77), b.AppendU32(3000), b.AppendU16(3), b.AppendU16(2), b.AppendU16(4);
    b.AppendU32(0xAABBCCDD);
    const std::vector<uint8_t> body = Bytes(b);
    Store()->OnVoicePieceMsg(150, body.data(), 17);  // under the head
    Store()->OnVoicePieceMsg(150, body.data(), 20);  // the piece runs past the body
    EXPECT_TRUE(recorder.pieces.empty());
    Store()->OnVoicePieceMsg(150, body.data(), static_cast<uint16_t>(body.size()));
    ASSERT_EQ(1u, recorder.pieces.size());
    EXPECT_EQ(5, recorder.pieces[0].user);
    EXPECT_EQ(77, recorder.pieces[0].file);
    EXPECT_EQ(2, recorder.pieces[0].index);
    EXPECT_EQ(4, recorder.pieces[0].length);
    EXPECT_EQ(IAudioRecorder::kContestVoices, recorder.pieces[0].contest);
}

TEST_F(ContestTest, FindingAnEntryCopiesTheFirstOfThatUser) {
    Lists(1, {{1, 5, 11, "a"}}, {{2, 3, 12, "b"}});
    SoundMatchEntry entry;
    entry.userId = 2;
    EXPECT_EQ(0, Store()->FindInAllList(entry));
    EXPECT_EQ(0, entry.votes);
    EXPECT_EQ(1, Store()->FindInTodayList(entry));
    EXPECT_EQ("b", entry.userName);
    EXPECT_EQ(12, entry.fileSn);
    EXPECT_EQ(1, entry.rank);
}

} // namespace
