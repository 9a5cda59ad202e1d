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

void ReadItemList(PacketReader& in, std::vector<ItemCount>& out, size_t emptyPlace) {
    int32_t count = 0;
    if (!in.ReadI32(count)) return;
    if (count == 0) {
        in.Skip(emptyPlace);
        return;
    }
    for (int32_t i = 0; i < count && in.Ok(); ++i) {
        ItemCount item;
        in.ReadI32(item.itemId);
        in.ReadI32(item.count);
        if (in.Ok()) out.push_back(item);
    }
}

void ReadMissionIdList(PacketReader& in, std::vector<uint16_t>& out, size_t emptyPlace) {
    uint16_t count = 0;
    if (!in.ReadU16(count)) return;
    if (count == 0) {
        in.Skip(emptyPlace);
        return;
    }
    for (uint16_t i = 0; i < count && in.Ok(); ++i) {
        uint16_t id = 0;
        if (in.ReadU16(id)) out.push_back(id);
    }
}

void ReadQuadList(PacketReader& in, std::vector<UserQuad>& out, size_t emptyPlace) {
    uint16_t count = 0;
    if (!in.ReadU16(count)) return;
    if (count == 0) {
        in.Skip(emptyPlace);
        return;
    }
    for (uint16_t i = 0; i < count && in.Ok(); ++i) {
        UserQuad quad;
        for (uint16_t& word : quad.words) in.ReadU16(word);
        if (in.Ok()) out.push_back(quad);
    }
}

void ReadMissionRecord(PacketReader& in, MissionState& out) {
    uint16_t progress = 0;
    in.ReadU16(out.missionId);
    in.ReadU16(out.word);
    in.ReadI32(out.value);
    in.ReadU16(out.status);
    if (!in.ReadU16(progress)) return;
    if (progress == 0) {
        in.Skip(kProgressItemSize);
        return;
    }
    for (uint16_t i = 0; i < progress && in.Ok(); ++i) {
        MissionProgressItem item;
        in.ReadBytes(item.head.data(), item.head.size());
        in.ReadU16(item.value1);
        in.ReadU16(item.value2);
        if (in.Ok()) out.progress.push_back(item);
    }
}

void ReadMissionList(PacketReader& in, std::vector<MissionState>& out, size_t emptyPlace) {
    uint16_t count = 0;
    if (!in.ReadU16(count)) return;
    if (count == 0) {
        in.Skip(emptyPlace);
        return;
    }
    for (uint16_t i = 0; i < count && in.Ok(); ++i) {
        MissionState mission;
        ReadMissionRecord(in, mission);
        if (in.Ok()) out.push_back(std::move(mission));
    }
}

} // namespace wirelist
