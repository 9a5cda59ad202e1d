/*
 * Builds the bytes of the two login profile bodies from one Content and turns a parsed UserProfile
 * into text for comparison. Both bodies begin with the same head and share the block of wealth,
 * items and missions; the hall body adds a second text, two words and a list of pairs. A test
 * changes the fields it cares about, writes a body, lets the client read it and compares the
 * result. The order of the append calls is the layout itself, so moving one changes every later
 * offset.
 */
#pragma once
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/PacketBuffer.h"
#include "core/user/UserProfile.h"

// Writers of the two login profile bodies for the tests, field by field as the server sends them.
// The places the client must not read (unread bytes, the element place of an empty list) are
// filled with 0xEE, so that a reader that takes them shows it in a wrong value.
namespace profilebody {

// A skipped place read as a 32-bit number gives 0xEEEEEEEE, which no default below equals.
constexpr uint8_t kFill = 0xEE;

struct Mission {
    uint16_t id = 0;
    uint16_t word = 0;
    int32_t value = 0;
    uint16_t status = 0;
    // The size of an entry is not checked; another length shifts all that follows.
    std::vector<std::vector<uint8_t>> progress;  // 8 bytes each
};

// What a body holds; the defaults are a profile with every list empty.
struct Content {
    // The default numbers that go into a body differ from one another, so two swapped fields show
    // up.
    int32_t userId = 4242;
    uint16_t headId = 7;
    uint8_t infoA = 3;
    uint8_t vipLevel = 1;
    int32_t infoB = -11, infoC = 12, level = 5, infoD = 14;
    int32_t stats[8] = {100, 101, 102, 103, 104, 105, 106, 107};
    uint16_t infoE = 9;
    uint16_t signInDay = 0xFFFF;
    std::string nickname = "nick";
    std::string secondText = "second";
    int32_t wealth[5] = {21, 22, 23, 24, 25};
    std::string wealthText = "wealth";
    // Any other value is written as it stands, even when it disagrees with the list: 3 with no
    // items announces three and writes none.
    int32_t itemCount = -1;  // -1: the number of items below
    std::vector<std::pair<int32_t, int32_t>> items;
    std::vector<uint16_t> offered;
    std::vector<std::vector<uint16_t>> quads;  // four words each
    std::vector<Mission> missions;
    int32_t pairCount = -1;  // -1: the number of pairs below
    std::vector<std::pair<uint16_t, uint16_t>> pairs;
    // Four different bytes, so a wrong byte order shows.
    int32_t valueG = 0x01020304;
    int32_t valueH = -2;
};

inline void Fill(PacketBuffer& b, size_t count) {
    for (size_t i = 0; i < count; ++i) b.AppendU8(kFill);
}

// The fixed part: 8 bytes of ids and levels, four 32-bit numbers and eight stats, 56 bytes in all.
inline void WriteHead(PacketBuffer& b, const Content& c) {
    b.AppendI32(c.userId);
    b.AppendU16(c.headId);
    b.AppendU8(c.infoA);
    b.AppendU8(c.vipLevel);
    b.AppendI32(c.infoB);
    b.AppendI32(c.infoC);
    b.AppendI32(c.level);
    b.AppendI32(c.infoD);
    for (int32_t s : c.stats) b.AppendI32(s);
}

inline void WriteWealthAndLists(PacketBuffer& b, const Content& c) {
    for (int32_t w : c.wealth) b.AppendI32(w);
    Fill(b, 4);
    b.AppendString(c.wealthText.c_str());
    b.AppendI32(c.itemCount == -1 ? static_cast<int32_t>(c.items.size()) : c.itemCount);
    for (const auto& item : c.items) {
        b.AppendI32(item.first);
        b.AppendI32(item.second);
    }
    // An empty list still takes the room of one element, here two 32-bit numbers. The test is on
    // the count that was written, so a forced count of 0 adds the filler even after real items.
    if (c.itemCount == 0 || (c.itemCount == -1 && c.items.empty())) Fill(b, 8);
    // The counts from here on are 16 bits wide, unlike the item count, so a list must stay below
    // 65536 entries.
    b.AppendU16(static_cast<uint16_t>(c.offered.size()));
    for (uint16_t id : c.offered) b.AppendU16(id);
    if (c.offered.empty()) Fill(b, 2);
    b.AppendU16(static_cast<uint16_t>(c.quads.size()));
    for (const auto& quad : c.quads)
        for (uint16_t w : quad) b.AppendU16(w);
    if (c.quads.empty()) Fill(b, 8);
    b.AppendU16(static_cast<uint16_t>(c.missions.size()));
    for (const Mission& m : c.missions) {
        b.AppendU16(m.id);
        b.AppendU16(m.word);
        b.AppendI32(m.value);
        b.AppendU16(m.status);
        b.AppendU16(static_cast<uint16_t>(m.progress.size()));
        for (const auto& item : m.progress) b.Append(item.data(), item.size());
        if (m.progress.empty()) Fill(b, 8);
    }
    // One mission with no progress takes 2 + 2 + 4 + 2 + 2 bytes and 8 of filler, which makes the
    // same 20.
    if (c.missions.empty()) Fill(b, 20);
}

inline std::vector<uint8_t> Bytes(const PacketBuffer& b) {
    return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetSize());
}

// 1/111.
inline std::vector<uint8_t> HallProfile(const Content& c) {
    PacketBuffer b;
    WriteHead(b, c);
    // These two words, the second text and the pairs are in this body only; for a room profile
    // their Content values have no effect.
    b.AppendU16(c.infoE);
    b.AppendU16(c.signInDay);
    Fill(b, 4);
    b.AppendString(c.nickname.c_str());
    Fill(b, 4);
    b.AppendString(c.secondText.c_str());
    WriteWealthAndLists(b, c);
    b.AppendI32(c.pairCount == -1 ? static_cast<int32_t>(c.pairs.size()) : c.pairCount);
    for (const auto& pair : c.pairs) {
        b.AppendU16(pair.first);
        b.AppendU16(pair.second);
    }
    // One pair is two 16-bit words, hence 4 bytes, under the same rule as for the items.
    if (c.pairCount == 0 || (c.pairCount == -1 && c.pairs.empty())) Fill(b, 4);
    b.AppendI32(c.valueG);
    b.AppendI32(c.valueH);
    return Bytes(b);
}

// 3/100.
inline std::vector<uint8_t> RoomProfile(const Content& c) {
    PacketBuffer b;
    WriteHead(b, c);
    // The nickname follows this gap directly, without the two words that the hall body puts before
    // it.
    Fill(b, 4);
    b.AppendString(c.nickname.c_str());
    WriteWealthAndLists(b, c);
    b.AppendI32(c.valueG);
    b.AppendI32(c.valueH);
    return Bytes(b);
}

// Every field of a profile as one text, so that "unchanged" is one comparison.
inline std::string Describe(const UserProfile& p) {
    std::ostringstream s;
    // The single-byte fields are cast to int, as a stream would print them as characters.
    s << p.userId << ' ' << p.headId << ' ' << int(p.infoA) << ' ' << int(p.vipLevel) << ' ' << p.infoB << ' '
      << p.infoC << ' ' << p.level << ' ' << p.infoD << " |";
    for (int32_t v : p.gameStats) s << ' ' << v;
    // The brackets keep an empty text visible and mark where each one ends.
    s << " | " << p.infoE << ' ' << p.signInDay << " [" << p.nickname << "] [" << p.secondText << "] ";
    const UserWealth& w = p.wealth;
    s << w.yuanbao << ' ' << w.jcoins << ' ' << w.gold << ' ' << w.value4 << ' ' << w.value5 << " [" << w.text
      << "] items";
    for (const ItemCount& i : w.items) s << ' ' << i.itemId << ':' << i.count;
    // The list names are printed even for empty lists, so a value that lands in the wrong list
    // changes the text.
    s << " offered";
    for (uint16_t id : p.offeredMissions) s << ' ' << id;
    s << " quads";
    for (const UserQuad& q : p.quads) s << ' ' << q.words[0] << ',' << q.words[1] << ',' << q.words[2] << ',' << q.words[3];
    s << " missions";
    for (const MissionState& m : p.missions) {
        s << ' ' << m.missionId << '/' << m.word << '/' << m.value << '/' << m.status << '(';
        for (const MissionProgressItem& i : m.progress)
            s << int(i.head[0]) << '.' << int(i.head[1]) << '.' << int(i.head[2]) << '.' << int(i.head[3]) << '.'
              << i.value1 << '.' << i.value2 << ';';
        s << ')';
    }
    s << " pairs";
    for (const UserPair& pair : p.pairs) s << ' ' << pair.first << ':' << pair.second;
    s << " | " << p.valueG << ' ' << p.valueH;
    return s.str();
}

} // namespace profilebody
