/*
 * Builds message bodies field by field with PacketBuffer and checks what the record readers make
 * of them. The builders write a list as a count and its elements, and put kFill bytes wherever a
 * reader has to step over something. A value written after such a gap or list shows whether the
 * reader stepped the right distance. Readers return 1 when they accept a body and 0 when they
 * refuse it. ExpectRefusesWrongLengths takes a valid body and a reader and demands a refusal for
 * each shorter length and for one byte more.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/PacketBuffer.h"
#include "core/records/ItemResults.h"
#include "core/records/MissionRecords.h"
#include "core/records/UserUpdates.h"

namespace {

// The places the reader must not take (unread bytes, the place of an empty list's element).
const uint8_t kFill = 0xEE;

// Four of these bytes read by mistake give 0xEEEEEEEE, which no expected value here equals, so a
// misplaced read shows up as a mismatch.
void Fill(PacketBuffer& b, size_t count) {
    for (size_t i = 0; i < count; ++i) b.AppendU8(kFill);
}

// Copies the bytes out, so the result outlives the buffer and a test can patch or cut it.
std::vector<uint8_t> Bytes(const PacketBuffer& b) { return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetSize()); }

// The profile update with the given items; the text before them is "abc".
std::vector<uint8_t> UserInfoBody(const std::vector<ItemCount>& items, int32_t userId = 77) {
    PacketBuffer b;
    // Offsets that follow from these writes: user id 0, gap 4, VIP level 7, four values 8, eight
    // stats 24, five wealth words 56, gap 76, text 80, item count 84. A test patches the count by
    // its offset, so a change before it moves that offset too.
    b.AppendI32(userId);
    Fill(b, 3);
    b.AppendU8(3);  // VIP level
    b.AppendI32(-4);
    b.AppendI32(5);
    b.AppendI32(6);
    b.AppendI32(7);
    for (int32_t i = 0; i < 8; ++i) b.AppendI32(100 + i);
    for (int32_t w : {11, 12, 13, 14, 15}) b.AppendI32(w);
    Fill(b, 4);
    b.AppendString("abc");
    b.AppendI32(static_cast<int32_t>(items.size()));
    for (const ItemCount& item : items) {
        b.AppendI32(item.itemId);
        b.AppendI32(item.count);
    }
    // An empty list still holds the place of one 8-byte element, so no items and one item both
    // give a body of 104 bytes. Only the count tells the reader which of the two it has.
    if (items.empty()) Fill(b, 8);
    b.AppendI32(0x0A0B0C0D);  // ValueG
    b.AppendI32(-9);          // ValueH
    return Bytes(b);
}

// Unlike the profile update, an empty list keeps no place here and nothing follows the list. With
// "text" the body is 33 bytes plus 8 for each item.
std::vector<uint8_t> WealthBody(const std::vector<ItemCount>& items) {
    PacketBuffer b;
    for (int32_t w : {1, 2, 3, 4, 5}) b.AppendI32(w);
    Fill(b, 4);
    b.AppendString("text");
    b.AppendI32(static_cast<int32_t>(items.size()));
    for (const ItemCount& item : items) {
        b.AppendI32(item.itemId);
        b.AppendI32(item.count);
    }
    return Bytes(b);
}

// Writes 12 bytes and then the progress items, which the caller must pass as 8 bytes each. An
// empty progress list gets one filled place, so a mission with no progress and one with a single
// item both take 20 bytes.
void AppendMission(PacketBuffer& b, uint16_t id, uint16_t status, const std::vector<std::vector<uint8_t>>& progress) {
    b.AppendU16(id);
    b.AppendU16(2);
    b.AppendI32(-3);
    b.AppendU16(status);
    b.AppendU16(static_cast<uint16_t>(progress.size()));
    for (const auto& item : progress) b.Append(item.data(), item.size());
    if (progress.empty()) Fill(b, 8);
}

std::vector<uint8_t> MissionListBody() {
    PacketBuffer b;
    b.AppendU16(2);
    b.AppendU16(10);
    b.AppendU16(15);
    b.AppendU16(1);
    for (uint16_t w : {1, 2, 3, 4}) b.AppendU16(w);
    b.AppendU16(2);
    AppendMission(b, 10, 1, {{1, 2, 3, 4, 5, 0, 6, 0}});
    // The mission without progress comes last, so a reader that forgets its filled place stops 8
    // bytes before the end of this 58-byte body.
    AppendMission(b, 15, 0, {});
    return Bytes(b);
}

// Every body shorter than the whole, and the whole with one more byte, is refused.
void ExpectRefusesWrongLengths(const std::vector<uint8_t>& whole,
                               const std::function<int(const unsigned char*, size_t)>& read) {
    // The whole body itself is not tried here, so a reader that refuses everything would pass. Its
    // acceptance has to be asserted elsewhere.
    std::vector<uint8_t> longer = whole;
    longer.push_back(0);
    EXPECT_EQ(0, read(longer.data(), longer.size()));
    for (size_t n = 0; n < whole.size(); ++n) {
        // Each length gets its own copy, so a read beyond n cannot land in the valid rest of the
        // body. At n = 0 the vector is empty and data() may be null.
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + n);
        EXPECT_EQ(0, read(cut.data(), cut.size())) << n << " of " << whole.size() << " bytes";
    }
}

TEST(HallRecordsTest, UserInfoWithoutItemsReadsValueGAfterThePlaceholder) {
    const std::vector<uint8_t> body = UserInfoBody({});
    ASSERT_EQ(body.size(), 85u + 3 + 8 + 8);  // 85 + L, the placeholder, ValueG and ValueH
    UserInfoUpdate u;
    ASSERT_EQ(1, UserInfoUpdate::Read(body.data(), body.size(), u));
    EXPECT_EQ(77, u.userId);
    EXPECT_EQ(3, u.vipLevel);
    EXPECT_EQ(-4, u.infoB);
    EXPECT_EQ(5, u.infoC);
    EXPECT_EQ(6, u.level);
    EXPECT_EQ(7, u.infoD);
    EXPECT_EQ(107, u.gameStats[7]);
    EXPECT_EQ(11, u.wealth.yuanbao);
    EXPECT_EQ(12, u.wealth.jcoins);
    EXPECT_EQ(13, u.wealth.gold);
    EXPECT_EQ(15, u.wealth.value5);
    // The body carries "abc", but the reader only steps past it. It still has to find the NUL,
    // because the item count comes right after.
    EXPECT_EQ("", u.wealth.text);
    EXPECT_TRUE(u.wealth.items.empty());
    EXPECT_EQ(0x0A0B0C0D, u.valueG);
    EXPECT_EQ(-9, u.valueH);
}

TEST(HallRecordsTest, UserInfoWithItems) {
    const std::vector<uint8_t> body = UserInfoBody({{11, 4}, {37, 1}});
    UserInfoUpdate u;
    ASSERT_EQ(1, UserInfoUpdate::Read(body.data(), body.size(), u));
    ASSERT_EQ(2u, u.wealth.items.size());
    EXPECT_EQ(11, u.wealth.items[0].itemId);
    EXPECT_EQ(4, u.wealth.items[0].count);
    EXPECT_EQ(37, u.wealth.items[1].itemId);
    EXPECT_EQ(0x0A0B0C0D, u.valueG);
}

TEST(HallRecordsTest, UserInfoOfTheWrongLengthIsRefusedUntouched) {
    for (const auto& body : {UserInfoBody({}), UserInfoBody({{11, 4}})}) {
        ExpectRefusesWrongLengths(body, [](const unsigned char* data, size_t length) {
            UserInfoUpdate u;
            // The bodies carry 77, so a reader that stores the id before it refuses the length
            // would be caught.
            u.userId = 5;
            const int ok = UserInfoUpdate::Read(data, length, u);
            EXPECT_EQ(5, u.userId);
            return ok;
        });
    }
    // A count that claims more items than the body holds.
    std::vector<uint8_t> body = UserInfoBody({{11, 4}});
    // This is the low byte of the item count and turns 1 into 127. That many items need 1016
    // bytes, while only 16 follow the count.
    body[84] = 0x7F;
    UserInfoUpdate u;
    EXPECT_EQ(0, UserInfoUpdate::Read(body.data(), body.size(), u));
}

TEST(HallRecordsTest, WealthHasNoPlaceholder) {
    UserWealth w;
    std::vector<uint8_t> body = WealthBody({});
    ASSERT_EQ(body.size(), 29u + 4);
    ASSERT_EQ(1, ReadWealthUpdate(body.data(), body.size(), w));
    EXPECT_EQ(1, w.yuanbao);
    EXPECT_EQ(3, w.gold);
    EXPECT_TRUE(w.items.empty());

    body = WealthBody({{11, 9}, {48, 2}});
    ASSERT_EQ(1, ReadWealthUpdate(body.data(), body.size(), w));
    ASSERT_EQ(2u, w.items.size());
    EXPECT_EQ(48, w.items[1].itemId);
    EXPECT_EQ(2, w.items[1].count);
    EXPECT_EQ("", w.text);
    ExpectRefusesWrongLengths(body, [](const unsigned char* data, size_t length) {
        UserWealth out;
        return ReadWealthUpdate(data, length, out);
    });
}

TEST(HallRecordsTest, MissionListOfThreeEmptyListsIsSixteenBytes) {
    PacketBuffer b;
    b.AppendU16(0);
    // The offered and quad lists keep one element's place when empty, 2 and 8 bytes; the mission
    // list at the end keeps none. That gives 2 + 2 + 2 + 8 + 2 = 16.
    Fill(b, 2);
    b.AppendU16(0);
    Fill(b, 8);
    b.AppendU16(0);
    const std::vector<uint8_t> body = Bytes(b);
    ASSERT_EQ(16u, body.size());
    MissionListUpdate update;
    // Old entries go in first, so a reader that appended, or left a list alone at count 0, would
    // fail.
    update.offered = {1};
    update.missions.resize(2);
    ASSERT_EQ(1, MissionListUpdate::Read(body.data(), body.size(), update));
    EXPECT_TRUE(update.offered.empty());
    EXPECT_TRUE(update.quads.empty());
    EXPECT_TRUE(update.missions.empty());
    ExpectRefusesWrongLengths(body, [](const unsigned char* data, size_t length) {
        MissionListUpdate out;
        return MissionListUpdate::Read(data, length, out);
    });
}

TEST(HallRecordsTest, MissionListWithEveryList) {
    const std::vector<uint8_t> body = MissionListBody();
    MissionListUpdate update;
    ASSERT_EQ(1, MissionListUpdate::Read(body.data(), body.size(), update));
    EXPECT_EQ((std::vector<uint16_t>{10, 15}), update.offered);
    ASSERT_EQ(1u, update.quads.size());
    EXPECT_EQ(4, update.quads[0].words[3]);
    ASSERT_EQ(2u, update.missions.size());
    EXPECT_EQ(10, update.missions[0].missionId);
    EXPECT_EQ(1, update.missions[0].status);
    EXPECT_EQ(-3, update.missions[0].value);
    ASSERT_EQ(1u, update.missions[0].progress.size());
    // A progress item is four single bytes and then two 16-bit values, low byte first: 5, 0 reads
    // as 5 and 6, 0 as 6.
    EXPECT_EQ(5, update.missions[0].progress[0].value1);
    EXPECT_EQ(6, update.missions[0].progress[0].value2);
    EXPECT_EQ(15, update.missions[1].missionId);
    EXPECT_TRUE(update.missions[1].progress.empty());  // the placeholder is no progress item
    ExpectRefusesWrongLengths(body, [](const unsigned char* data, size_t length) {
        MissionListUpdate out;
        return MissionListUpdate::Read(data, length, out);
    });
}

TEST(HallRecordsTest, SignInAndTimedItems) {
    PacketBuffer b;
    b.AppendU16(6);
    b.AppendU16(2);
    // Four words make one reward, with the amount second and the item id third: 100 of item 0,
    // then 3 of item 37.
    for (uint16_t w : {0, 100, 0, 0, 4, 3, 37, 0}) b.AppendU16(w);
    const std::vector<uint8_t> signIn = Bytes(b);
    SignInResult result;
    ASSERT_EQ(1, SignInResult::Read(signIn.data(), signIn.size(), result));
    EXPECT_EQ(6, result.day);
    ASSERT_EQ(2u, result.rewards.size());
    EXPECT_EQ(100, result.rewards[0].amount);
    EXPECT_EQ(37, result.rewards[1].itemId);
    ExpectRefusesWrongLengths(signIn, [](const unsigned char* data, size_t length) {
        SignInResult out;
        return SignInResult::Read(data, length, out);
    });

    PacketBuffer t;
    t.AppendU32(2);
    // Four 4-byte values make one item, with the expiry second and the remaining value fourth. The
    // expiry is unsigned, so the -1 written here must come back as 0xFFFFFFFF.
    for (int32_t v : {38, 1700000000, 5, 6, 39, -1, 7, 8}) t.AppendI32(v);
    const std::vector<uint8_t> timed = Bytes(t);
    std::vector<TimedItem> items;
    ASSERT_EQ(1, ReadTimedItems(timed.data(), timed.size(), items));
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(1700000000u, items[0].expiry);
    EXPECT_EQ(0xFFFFFFFFu, items[1].expiry);
    EXPECT_EQ(8, items[1].remaining);
    ExpectRefusesWrongLengths(timed, [](const unsigned char* data, size_t length) {
        std::vector<TimedItem> out;
        return ReadTimedItems(data, length, out);
    });
    // A count far beyond the body.
    const std::vector<uint8_t> lying = {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3};
    EXPECT_EQ(0, ReadTimedItems(lying.data(), lying.size(), items));
    // The two items of the earlier read are still there: a refused read does not clear the
    // caller's list.
    EXPECT_EQ(2u, items.size());
}

TEST(HallRecordsTest, ItemResultsNeedTheirWholeLayout) {
    PacketBuffer b;
    b.AppendI32(7);
    b.AppendU16(3);
    Fill(b, 2);
    b.AppendI32(2);
    const std::vector<uint8_t> exchange = Bytes(b);
    ExchangeResult e;
    ASSERT_EQ(1, ExchangeResult::Read(exchange.data(), exchange.size(), e));
    EXPECT_EQ(7, e.itemId);
    EXPECT_EQ(3, e.count);
    EXPECT_EQ(2, e.result);

    // Byte 5 is a gap, and the last two bytes are low byte first, so they read as 0x1234.
    const std::vector<uint8_t> synthesis = {9, 0, 0, 0, 1, kFill, 0x34, 0x12};
    SynthesisResult s;
    ASSERT_EQ(1, SynthesisResult::Read(synthesis.data(), synthesis.size(), s));
    EXPECT_EQ(9, s.recipeId);
    EXPECT_TRUE(s.success);
    EXPECT_EQ(0x1234, s.value);

    const std::vector<uint8_t> used = {1, 0, 0, 0, 2, 0, 0, 0, 11, 0, 0, 0, 3, 0, 0, 0};
    UseItemResult u;
    ASSERT_EQ(1, UseItemResult::Read(used.data(), used.size(), u));
    EXPECT_EQ(11, u.itemId);
    EXPECT_EQ(3, u.count);

    // Each reader is tried only below its own length: 8, 12 or 16 bytes. The bytes of the used
    // item serve BuyItemResult as well, since it has to refuse them by length alone.
    for (size_t n = 0; n < 16; ++n) {
        SCOPED_TRACE(n);
        BuyItemResult bought;
        if (n < 8) {
            EXPECT_EQ(0, BuyItemResult::Read(used.data(), n, bought));
            EXPECT_EQ(0, SynthesisResult::Read(synthesis.data(), n, s));
        }
        if (n < 12) {
            EXPECT_EQ(0, ExchangeResult::Read(exchange.data(), n, e));
        }
        EXPECT_EQ(0, UseItemResult::Read(used.data(), n, u));
    }
    EXPECT_EQ(11, u.itemId);  // untouched by the refusals
}

} // namespace
