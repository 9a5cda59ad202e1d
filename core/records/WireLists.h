#pragma once
#include <cstddef>
#include <vector>

#include "core/user/UserRecords.h"

class PacketReader;

// The counted lists that the profile, balance and mission messages share. Each reads a count and
// its elements from the reader; where a message puts the place of one element after a count of 0,
// `emptyPlace` is that place's size (0 where the message has none). A reader stops at its first
// failure, so a count that lies costs no more than the body's length; the caller checks the
// reader's Ok() once for the whole body. Elements are appended to `out`.
namespace wirelist {

const size_t kItemSize = 8;             // i32 item id, i32 count
const size_t kQuadSize = 8;             // four u16
const size_t kProgressItemSize = 8;     // four bytes, u16, u16
const size_t kMissionHeadSize = 12;     // u16 id, u16 word, i32 value, u16 status, u16 progress count
const size_t kEmptyMissionPlace = kMissionHeadSize + kProgressItemSize;

// The five balances (i32 each: ingots, 小J, gold, value 4, value 5); text and items untouched.
void ReadWealthValues(PacketReader& in, UserWealth& out);
// i32 n, n ItemCount records; a negative n reads no element and no place.
void ReadItemList(PacketReader& in, std::vector<ItemCount>& out, size_t emptyPlace);
// u16 n, n mission ids (u16).
void ReadMissionIdList(PacketReader& in, std::vector<uint16_t>& out, size_t emptyPlace);
// u16 n, n quads of four u16.
void ReadQuadList(PacketReader& in, std::vector<UserQuad>& out, size_t emptyPlace);
// One mission record: the head, then its progress items; a progress count of 0 is followed by the
// place of one item anyway.
void ReadMissionRecord(PacketReader& in, MissionState& out);
// u16 n, n mission records.
void ReadMissionList(PacketReader& in, std::vector<MissionState>& out, size_t emptyPlace);

} // namespace wirelist
