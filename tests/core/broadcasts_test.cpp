/*
 * Builds the byte bodies of the broadcasts, reads each into its record and checks the chat line or
 * toast made from it. The readers return 1 for a body they take and 0 for one they refuse, and the
 * size is part of that decision, so most tests also hand their body to
 * ExpectOnlyTheWholeBodyReads. The Build functions need only a filled record, which lets a test
 * set a value by hand and skip the reading.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/records/Broadcasts.h"
#include "tests/core/BroadcastBodies.h"

namespace bb = broadcastbody;

namespace {

// Every cut of a whole body, and the body with one byte more, is refused; the whole one is read.
void ExpectOnlyTheWholeBodyReads(const std::vector<uint8_t>& body,
                                 const std::function<int(const unsigned char*, size_t)>& read) {
    // Checked first and fatally, since a reader that refuses everything would pass the cuts below.
    // The ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(read(body.data(), body.size()), 1);
    // The cuts start at the empty body. The pointer still leads to the whole buffer, so a reader
    // that ignores n would find real bytes there and wrongly return 1.
    for (size_t n = 0; n < body.size(); ++n) EXPECT_EQ(read(body.data(), n), 0) << "cut to " << n;
    std::vector<uint8_t> longer = body;
    longer.push_back(0);
    EXPECT_EQ(read(longer.data(), longer.size()), 0) << "one byte more";
}

TEST(BroadcastsTest, TopTipIsTheWholeBodyUpToItsNul) {
    std::string text = "old";
    const auto body = bb::TopTip("hi there");
    ASSERT_EQ(ReadTopTip(body.data(), body.size(), text), 1);
    EXPECT_EQ(text, "hi there");
    ExpectOnlyTheWholeBodyReads(body, [&](const unsigned char* d, size_t n) { return ReadTopTip(d, n, text); });
    // A text without its NUL changes nothing.
    text = "old";
    EXPECT_EQ(ReadTopTip(body.data(), body.size() - 1, text), 0);
    EXPECT_EQ(text, "old");
}

TEST(BroadcastsTest, SpeakerLineWithItsColourAndGbkTexts) {
    // The texts travel as GBK, two bytes for each of these characters, while the expected line is
    // written as this source's own text, so the conversion is checked along the way.
    const auto body = bb::Speaker(bb::kGbkName, "\xC4\xE3\xBA\xC3", 0x00FF8040);  // "你好"
    SpeakerMessage m;
    ASSERT_EQ(SpeakerMessage::Read(body.data(), body.size(), m), 1);
    EXPECT_EQ(m.colour, 0x00FF8040);
    EXPECT_EQ(BuildSpeakerLine(m), "[张三] 你好");
    ExpectOnlyTheWholeBodyReads(body, [](const unsigned char* d, size_t n) {
        SpeakerMessage out;
        return SpeakerMessage::Read(d, n, out);
    });
}

TEST(BroadcastsTest, SpeakerWithAnEmptyNicknameReadsTheTextAtOffsetThirteen) {
    const auto body = bb::Speaker("", "hello", -1);
    // Checks the body builder before the reader is tried: with no nickname characters in front,
    // the text has to begin right here.
    ASSERT_EQ(body[13], 'h');
    SpeakerMessage m;
    ASSERT_EQ(SpeakerMessage::Read(body.data(), body.size(), m), 1);
    EXPECT_EQ(m.text, "hello");
    EXPECT_EQ(m.colour, -1);
    EXPECT_EQ(BuildSpeakerLine(m), "[] hello");
}

TEST(BroadcastsTest, RefusedBodyLeavesTheRecordUntouched) {
    auto body = bb::Speaker("a", "b", 5);
    SpeakerMessage m;
    m.nickname = "kept";
    m.colour = 9;
    // Two bytes are cut from the end, so a reader that filled the record field by field could have
    // overwritten the nickname and colour before it noticed. The values must arrive together or
    // not at all.
    EXPECT_EQ(SpeakerMessage::Read(body.data(), body.size() - 2, m), 0);
    EXPECT_EQ(m.nickname, "kept");
    EXPECT_EQ(m.colour, 9);
}

TEST(BroadcastsTest, ItemUsedLineTellsTheCharmChangeBySize) {
    struct Case {
        int32_t charm;
        const char* tail;
    };
    // The sign picks the verb and the amount is shown without it: 5 is a gain of 5, -5 a loss of
    // 5, and 0 is worded as a loss. INT_MIN is the edge, because its size, 2147483648, does not
    // fit an int32_t and a plain negation would overflow.
    const Case cases[] = {
        {5, "魅力增加了5"},   {1, "魅力增加了1"},
        {0, "魅力减少了0"},   {-5, "魅力减少了5"},
        {INT_MIN, "魅力减少了2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charm);
        const auto body = bb::ItemUsed(11, 3, c.charm, bb::kGbkName, "Bob");
        ItemUsedMessage m;
        ASSERT_EQ(ItemUsedMessage::Read(body.data(), body.size(), m), 1);
        EXPECT_EQ(m.itemId, 11);
        EXPECT_EQ(m.count, 3);
        // The caller passes the item's name beside the record. Bob, the target, is named in both
        // halves of the line.
        EXPECT_EQ(BuildItemUsedLine(m, "大喇叭"), std::string("张三 对 Bob 使用了大喇叭 x3,Bob") + c.tail);
    }
    ExpectOnlyTheWholeBodyReads(bb::ItemUsed(1, 1, 1, "u", "t"), [](const unsigned char* d, size_t n) {
        ItemUsedMessage out;
        return ItemUsedMessage::Read(d, n, out);
    });
}

TEST(BroadcastsTest, VipEntranceOnlyForTheFourKinds) {
    const char* titles[] = {"红钻会员", "蓝钻会员", "超级会员", "贵宾会员"};
    for (int32_t kind = 1; kind <= 4; ++kind) {
        const auto body = bb::VipEnter(kind, bb::kGbkName);
        VipEnterMessage m;
        ASSERT_EQ(VipEnterMessage::Read(body.data(), body.size(), m), 1);
        std::string line;
        ASSERT_EQ(BuildVipEnterLine(m, line), 1);
        // Kinds count from 1 and the array from 0, so kind 1 takes titles[0].
        EXPECT_EQ(line, std::string(titles[kind - 1]) + "张三脚踏五彩祥云，雄赳赳气昂昂的进入房间。");
    }
    // 0 and 5 are the nearest values outside the range and -1 is a negative one. The line must
    // stay as it was, so the return value alone tells whether there is something to show.
    for (int32_t kind : {0, 5, -1}) {
        VipEnterMessage m;
        m.kind = kind;
        std::string line = "kept";
        EXPECT_EQ(BuildVipEnterLine(m, line), 0);
        EXPECT_EQ(line, "kept");
    }
    ExpectOnlyTheWholeBodyReads(bb::VipEnter(1, "n"), [](const unsigned char* d, size_t n) {
        VipEnterMessage out;
        return VipEnterMessage::Read(d, n, out);
    });
}

TEST(BroadcastsTest, HighMultipleAndCleanSweepToasts) {
    const auto high = bb::HighMultiple(96, "100%s");
    HighMultipleMessage hm;
    ASSERT_EQ(HighMultipleMessage::Read(high.data(), high.size(), hm), 1);
    // A '%' in the nickname is shown, never formatted.
    EXPECT_EQ(BuildHighMultipleText(hm), "100%s 打出了 96 倍的超高倍数，\n还有人能超越吗？");
    ExpectOnlyTheWholeBodyReads(high, [](const unsigned char* d, size_t n) {
        HighMultipleMessage out;
        return HighMultipleMessage::Read(d, n, out);
    });

    const auto sweep = bb::CleanSweep(bb::kGbkName);
    CleanSweepMessage cm;
    ASSERT_EQ(CleanSweepMessage::Read(sweep.data(), sweep.size(), cm), 1);
    EXPECT_EQ(BuildCleanSweepText(cm), "张三 把对方清光了,还有谁敢去挑战他");
    ExpectOnlyTheWholeBodyReads(sweep, [](const unsigned char* d, size_t n) {
        CleanSweepMessage out;
        return CleanSweepMessage::Read(d, n, out);
    });
}

} // namespace
