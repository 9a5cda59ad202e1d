/*
 * Reads balances, counted lists and mission records from a reader that the caller owns and passes
 * from one call to the next. The functions return nothing, so a body that runs short shows only in
 * the reader's state, which the caller has to test after its last call. ReadCounted holds the loop
 * the lists share; each list function supplies the count's type, the filler size and the way to
 * read one element. Elements are appended, so a caller that wants just the new ones passes an
 * empty vector.
 */
#include "core/records/WireLists.h"

#include <utility>

#include "core/PacketReader.h"

namespace wirelist {

void ReadWealthValues(PacketReader& in, UserWealth& out) {
    in.ReadI32(out.yuanbao);
    in.ReadI32(out.jcoins);
    in.ReadI32(out.gold);
    in.ReadI32(out.value4);
    in.ReadI32(out.value5);
}

namespace {

// A count of type Count, then that many elements read by `one` (which returns false for an element
// not to keep); a count of 0 is followed by `emptyPlace` bytes, a negative count by nothing.
template <class Count, class Element, class ReadOne>
void ReadCounted(PacketReader& in, std::vector<Element>& out, size_t emptyPlace, ReadOne one) {
    Count count = 0;
    bool read = false;
    // The reader has a separate call for each width, and if constexpr compiles only the one that
    // accepts this Count.
    if constexpr (sizeof(Count) == 4) {
        read = in.ReadI32(count);
    } else {
        read = in.ReadU16(count);
    }
    if (!read) return;
    if (count == 0) {
        in.Skip(emptyPlace);
        return;
    }
    // Testing the reader on each round stops a large count as soon as the body runs out: a count
    // of 60000 with three elements present makes four attempts, not 60000.
    for (Count i = 0; i < count && in.Ok(); ++i) {
        Element element{};
        one(element);
        // An element cut off by the end of the body is dropped here instead of being kept half
        // filled.
        if (in.Ok()) out.push_back(std::move(element));
    }
}

} // namespace

void ReadItemList(PacketReader& in, std::vector<ItemCount>& out, size_t emptyPlace) {
    ReadCounted<int32_t>(in, out, emptyPlace, [&in](ItemCount& item) {
        in.ReadI32(item.itemId);
        in.ReadI32(item.count);
    });
}

void ReadMissionIdList(PacketReader& in, std::vector<uint16_t>& out, size_t emptyPlace) {
    ReadCounted<uint16_t>(in, out, emptyPlace, [&in](uint16_t& id) { in.ReadU16(id); });
}

void ReadQuadList(PacketReader& in, std::vector<UserQuad>& out, size_t emptyPlace) {
    ReadCounted<uint16_t>(in, out, emptyPlace, [&in](UserQuad& quad) {
        for (uint16_t& word : quad.words) in.ReadU16(word);
    });
}

void ReadMissionRecord(PacketReader& in, MissionState& out) {
    uint16_t progress = 0;
    in.ReadU16(out.missionId);
    in.ReadU16(out.word);
    in.ReadI32(out.value);
    in.ReadU16(out.status);
    if (!in.ReadU16(progress)) return;
    if (progress == 0) {
        // A mission without progress still takes the place of one item, so the next record starts
        // 12 + kProgressItemSize bytes after the start of this one.
        in.Skip(kProgressItemSize);
        return;
    }
    for (uint16_t i = 0; i < progress && in.Ok(); ++i) {
        MissionProgressItem item;
        in.ReadBytes(item.head.data(), item.head.size());
        in.ReadU16(item.value1);
        in.ReadU16(item.value2);
        // The same rule as in ReadCounted: only an item that was read completely is kept.
        if (in.Ok()) out.progress.push_back(item);
    }
}

void ReadMissionList(PacketReader& in, std::vector<MissionState>& out, size_t emptyPlace) {
    ReadCounted<uint16_t>(in, out, emptyPlace, [&in](MissionState& mission) { ReadMissionRecord(in, mission); });
}

} // namespace wirelist
