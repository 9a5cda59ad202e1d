/*
 * Checks how QuickChatManager reads chat entries, finds a sentence by id and splits the entries
 * into phrases and faces. Most tests load a small file into the fixture's table; the last one
 * checks which folder the constructor reads.
 */
#include <gtest/gtest.h>

#include "tests/data/TableFileFixture.h"
#include "data/quickchat/QuickChatManager.h"

namespace {

// Reduces entries to their ids, in order, so that a whole list can be compared in one line.
std::vector<int32_t> Ids(const std::vector<QuickChatEntry>& entries)
{
    std::vector<int32_t> ids;
    for (const QuickChatEntry& e : entries) {
        ids.push_back(e.id);
    }
    return ids;
}

class QuickChatTableTest : public TableFileFixture {
protected:
    QuickChatManager table;
};

TEST_F(QuickChatTableTest, ReadsEveryElementChildInFileOrder)
{
    EXPECT_EQ(1, table.Load(Write("QuickChat.xml", R"(<chat>
        <phrase id="3" sentence="Hurry up"/>
        <!-- a comment is no entry -->
        <anything id="1" sentence="Hello"/>
        <face id="101" sentence="[smile]" other="x"/>
        <phrase sentence="no id"/>
        <phrase id="4"/>
    </chat>)")));
    EXPECT_EQ(5, table.GetCount());
    EXPECT_EQ("Hurry up", table.GetSentence(3));
    EXPECT_EQ("Hello", table.GetSentence(1));
    // An entry without an id is stored under 0.
    EXPECT_EQ("no id", table.GetSentence(0));
    // A missing sentence and an unknown id both give empty text, so a caller cannot tell them
    // apart.
    EXPECT_EQ("", table.GetSentence(4));
    EXPECT_EQ("", table.GetSentence(99));
    EXPECT_EQ((std::vector<int32_t>{3, 1, 0, 4}), Ids(table.GetPhrases()));
}

TEST_F(QuickChatTableTest, SplitsPhrasesFromFacesAtOneHundred)
{
    table.Load(Write("QuickChat.xml", R"(<chat><a id="101" sentence="f"/><a id="100" sentence="p"/>
        <a id="-1" sentence="neg"/><a id="0" sentence="zero"/><a id="2147483647" sentence="big"/></chat>)"));
    // Phrases are ids 0 to 100 inclusive. Everything else is a face, including the negative id.
    EXPECT_EQ((std::vector<int32_t>{100, 0}), Ids(table.GetPhrases()));
    EXPECT_EQ((std::vector<int32_t>{101, -1, 2147483647}), Ids(table.GetFaces()));
    // Rebuilt on each call, not appended to.
    EXPECT_EQ(2u, table.GetPhrases().size());
    EXPECT_EQ(3u, table.GetFaces().size());
}

TEST_F(QuickChatTableTest, SentenceSkipsEmptyEntriesOfTheSameId)
{
    table.Load(Write("QuickChat.xml", R"(<chat><a id="5" sentence=""/><a id="5" sentence="second"/>
        <a id="5" sentence="third"/></chat>)"));
    EXPECT_EQ("second", table.GetSentence(5));
}

TEST_F(QuickChatTableTest, LookupsSeeAtMostTheFirst65535Entries)
{
    std::string text = "<chat>";
    for (int i = 0; i < 65535; ++i) {
        text += "<a id=\"1\"/>";
    }
    // This entry is number 65536 and the only one with a sentence, so finding "late" would mean
    // the lookup went past its limit.
    text += "<a id=\"1\" sentence=\"late\"/></chat>";
    table.Load(Write("QuickChat.xml", text));
    EXPECT_EQ(0, table.GetCount());  // 65536 entries, counted in 16 bits
    EXPECT_EQ("", table.GetSentence(1));
    EXPECT_EQ(65535u, table.GetPhrases().size());
}

} // namespace

namespace {

TEST_F(QuickChatTableTest, ConstructorReadsOnlyTheBundle)
{
    Write("QuickChat.xml", R"(<chat><a id="1" sentence="writable"/></chat>)");
    // The writable copy exists but is ignored, leaving the table empty.
    QuickChatManager fromWritableOnly;
    EXPECT_EQ(0, fromWritableOnly.GetCount());

    folders.writeBundle("QuickChat.xml", R"(<chat><a id="1" sentence="bundle"/></chat>)");
    QuickChatManager fromBundle;
    EXPECT_EQ("bundle", fromBundle.GetSentence(1));
}

} // namespace
