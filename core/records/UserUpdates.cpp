/*
 * Decodes the profile, balance and timed-item bodies into local values and hands them over only
 * when the reader stands exactly at the end. The first two share the wirelist helpers but differ
 * after an empty item list: the profile body still holds the place of one item, the balance body
 * holds nothing.
 */
#include "core/records/UserUpdates.h"

#include <string>
#include <utility>

#include "core/PacketReader.h"
#include "core/records/WireLists.h"

namespace {

const size_t kTimedItemSize = 16;

// The text before the item list is read past: the profile keeps its wealth text empty.
void SkipText(PacketReader& in) {
    // Where the text ends is known only by reading it, so a throwaway string is filled to bring
    // the reader to the item list.
    std::string text;
    in.ReadString(text);
}

} // namespace

int UserInfoUpdate::Read(const unsigned char* data, size_t length, UserInfoUpdate& out) {
    PacketReader in(data, length);
    UserInfoUpdate u;
    in.ReadI32(u.userId);
    in.Skip(3);
    in.ReadU8(u.vipLevel);
    in.ReadI32(u.infoB);
    in.ReadI32(u.infoC);
    in.ReadI32(u.level);
    in.ReadI32(u.infoD);
    for (int32_t& stat : u.gameStats) in.ReadI32(stat);
    wirelist::ReadWealthValues(in, u.wealth);
    in.Skip(4);
    SkipText(in);
    wirelist::ReadItemList(in, u.wealth.items, wirelist::kItemSize);
    in.ReadI32(u.valueG);
    in.ReadI32(u.valueH);
    if (!in.AtEnd()) return 0;
    out = std::move(u);
    return 1;
}

int ReadWealthUpdate(const unsigned char* data, size_t length, UserWealth& out) {
    PacketReader in(data, length);
    UserWealth w;
    wirelist::ReadWealthValues(in, w);
    in.Skip(4);
    SkipText(in);
    wirelist::ReadItemList(in, w.items, 0);
    if (!in.AtEnd()) return 0;
    out = std::move(w);
    return 1;
}

int ReadTimedItems(const unsigned char* data, size_t length, std::vector<TimedItem>& out) {
    PacketReader in(data, length);
    uint32_t count = 0;
    // Dividing the remaining bytes, rather than multiplying the count, cannot overflow and limits
    // the allocation to what the body can hold: with 40 bytes left, 40 / 16 = 2, so a count of 3
    // is refused.
    if (!in.ReadU32(count) || in.Remaining() / kTimedItemSize < count) return 0;
    std::vector<TimedItem> items(count);
    for (TimedItem& item : items) {
        in.ReadI32(item.itemId);
        in.ReadU32(item.expiry);
        in.ReadI32(item.value);
        in.ReadI32(item.remaining);
    }
    // The test above refuses too few bytes and this one too many: a count of 2 with 40 bytes
    // passes there, leaves 8 unread and fails here.
    if (!in.AtEnd()) return 0;
    out.swap(items);
    return 1;
}
