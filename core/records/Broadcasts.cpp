/*
 * Turns broadcast bodies into records, and records into UTF-8 display lines. Each reader fills a
 * local value in wire order and copies it to the caller only after Whole has accepted the body, so
 * a refused body leaves the caller's earlier value alone. The builders convert the received names
 * and texts from GBK and join them with the fixed phrases below. Reading and building share
 * nothing but the record, so a line can be built at any later time.
 */
#include "core/records/Broadcasts.h"

#include "core/PacketReader.h"
#include "core/util/TextUtil.h"

namespace {

const char kTo[] = "对";
const char kUsed[] = "使用了";
const char kCharmUp[] = "魅力增加了";
const char kCharmDown[] = "魅力减少了";
const char kVipEntrance[] = "脚踏五彩祥云，雄赳赳气昂昂的进入房间。";
// Indexed by the membership kind minus 1, so the order is part of the protocol and the number of
// titles must match the range check in BuildVipEnterLine.
const char* const kVipTitles[] = {"红钻会员", "蓝钻会员", "超级会员", "贵宾会员"};
// This phrase is itself a format string with the multiple as its one argument, so a literal
// percent sign added to it would have to be doubled.
const char kHighMultiple[] = " 打出了 %d 倍的超高倍数，\n还有人能超越吗？";
const char kCleanSweep[] = " 把对方清光了,还有谁敢去挑战他";

// The read fitted and nothing follows it.
bool Whole(const PacketReader& reader) { return reader.AtEnd(); }

} // namespace

int ReadTopTip(const unsigned char* data, size_t length, std::string& out) {
    PacketReader reader(data, length);
    std::string text;
    reader.ReadString(text);
    // One test at the end stands in for checking each read, which is why it comes before the copy
    // to `out`.
    if (!Whole(reader)) return 0;
    out = text;
    return 1;
}

int SpeakerMessage::Read(const unsigned char* data, size_t length, SpeakerMessage& out) {
    PacketReader reader(data, length);
    SpeakerMessage m;
    reader.Skip(8);
    reader.ReadString(m.nickname);
    reader.Skip(4);
    reader.ReadString(m.text);
    reader.Skip(4);
    reader.ReadI32(m.colour);
    if (!Whole(reader)) return 0;
    out = m;
    return 1;
}

std::string BuildSpeakerLine(const SpeakerMessage& message) {
    return "[" + GbkToUtf8(message.nickname) + "] " + GbkToUtf8(message.text);
}

int ItemUsedMessage::Read(const unsigned char* data, size_t length, ItemUsedMessage& out) {
    PacketReader reader(data, length);
    ItemUsedMessage m;
    reader.Skip(8);
    reader.ReadI32(m.itemId);
    reader.ReadI32(m.count);
    reader.Skip(4);
    reader.ReadI32(m.charmChange);
    reader.Skip(4);
    reader.ReadString(m.userName);
    reader.ReadString(m.targetName);
    if (!Whole(reader)) return 0;
    out = m;
    return 1;
}

std::string BuildItemUsedLine(const ItemUsedMessage& message, const std::string& itemName) {
    const std::string user = GbkToUtf8(message.userName);
    const std::string target = GbkToUtf8(message.targetName);
    const bool up = message.charmChange >= 1;
    // A loss is told by the words; its number is the size (an i64, so the lowest i32 stays whole).
    const long long change = up ? message.charmChange : -static_cast<long long>(message.charmChange);
    // The arguments must keep the order of the format, and the target is passed twice. User A,
    // target B, item C, count 2 and a change of -3 give "A 对 B 使用了C x2,B魅力减少了3".
    return FormatString("%s %s %s %s%s x%d,%s%s%lld", user.c_str(), kTo, target.c_str(), kUsed, itemName.c_str(),
                        message.count, target.c_str(), up ? kCharmUp : kCharmDown, change);
}

int VipEnterMessage::Read(const unsigned char* data, size_t length, VipEnterMessage& out) {
    PacketReader reader(data, length);
    VipEnterMessage m;
    reader.Skip(4);
    reader.ReadI32(m.kind);
    reader.ReadString(m.nickname);
    if (!Whole(reader)) return 0;
    out = m;
    return 1;
}

int BuildVipEnterLine(const VipEnterMessage& message, std::string& out) {
    // The kind comes unchecked from the body, so the range test has to precede the lookup: kind 1
    // picks entry 0 and kind 4 picks entry 3.
    if (message.kind < 1 || message.kind > 4) return 0;
    out = std::string(kVipTitles[message.kind - 1]) + GbkToUtf8(message.nickname) + kVipEntrance;
    return 1;
}

int HighMultipleMessage::Read(const unsigned char* data, size_t length, HighMultipleMessage& out) {
    PacketReader reader(data, length);
    HighMultipleMessage m;
    reader.ReadI32(m.multiple);
    reader.ReadString(m.nickname);
    if (!Whole(reader)) return 0;
    out = m;
    return 1;
}

std::string BuildHighMultipleText(const HighMultipleMessage& message) {
    // The nickname is joined, never formatted: a '%' in it stays a '%'.
    return GbkToUtf8(message.nickname) + FormatString(kHighMultiple, message.multiple);
}

int CleanSweepMessage::Read(const unsigned char* data, size_t length, CleanSweepMessage& out) {
    PacketReader reader(data, length);
    CleanSweepMessage m;
    reader.Skip(8);
    reader.ReadString(m.nickname);
    if (!Whole(reader)) return 0;
    out = m;
    return 1;
}

std::string BuildCleanSweepText(const CleanSweepMessage& message) { return GbkToUtf8(message.nickname) + kCleanSweep; }
