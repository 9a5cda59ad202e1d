/*
 * Searches and edits the player's items and missions, and answers questions about mission types by
 * looking each mission up in the mission table. Lists are scanned from the front, so the first
 * entry with an id wins. UpdateMission decodes a wire record into a local before it touches the
 * list, so a record that is too short changes nothing. The type rules build on FindMissionOfType,
 * which PickOfferedMission uses through HasMissionOfType to refuse a type the player already has.
 */
#include "core/user/UserProfile.h"

#include "core/PacketReader.h"
#include "core/util/NumberUtil.h"
#include "data/mission/IMissionManager.h"

namespace {

const int32_t kThisGameId = 1003;
const size_t kProgressItemSize = 8;

// An offered mission fits when every condition it has names this game.
bool ConditionsAllowThisGame(const MissionInfo& info) {
    // A mission without conditions passes, as the loop never runs.
    for (const MissionCondition& condition : info.conditions) {
        if (condition.type != 1 || condition.param2 != kThisGameId) return false;
    }
    return true;
}

} // namespace

const ItemCount* UserProfile::FindItem(int32_t itemId) const {
    for (const ItemCount& item : wealth.items) {
        if (item.itemId == itemId) return &item;
    }
    return nullptr;
}

ItemCount UserProfile::GetItem(int32_t itemId) const {
    const ItemCount* item = FindItem(itemId);
    if (item) return *item;
    ItemCount none;
    none.itemId = itemId;
    return none;
}

int32_t UserProfile::GetItemCount(int32_t itemId) const {
    const ItemCount* item = FindItem(itemId);
    return item ? item->count : 0;
}

int UserProfile::HasItem(int32_t itemId) const { return FindItem(itemId) ? 1 : 0; }

void UserProfile::AddItem(const ItemCount& item) { wealth.items.push_back(item); }

int UserProfile::RemoveItem(const ItemCount& item) {
    for (auto it = wealth.items.begin(); it != wealth.items.end(); ++it) {
        if (it->itemId != item.itemId) continue;
        // The first entry with the id decides: with entries of 3 and 5 of one item, removing 5
        // returns 0 and erases nothing.
        if (it->count != item.count) return 0;
        wealth.items.erase(it);
        return 1;
    }
    return 0;
}

const MissionState* UserProfile::FindMission(int32_t missionId) const {
    for (const MissionState& mission : missions) {
        if (mission.missionId == missionId) return &mission;
    }
    return nullptr;
}

const MissionProgressItem* UserProfile::GetMissionProgressItem(int32_t missionId, int index) const {
    const MissionState* mission = FindMission(missionId);
    if (!mission || index < 0 || static_cast<size_t>(index) >= mission->progress.size()) return nullptr;
    return &mission->progress[index];
}

int UserProfile::UpdateMission(const unsigned char* record, size_t length) {
    PacketReader reader(record, length);
    MissionState update;
    uint16_t count = 0;
    reader.ReadU16(update.missionId);
    reader.ReadU16(update.word);
    reader.ReadI32(update.value);
    reader.ReadU16(update.status);
    reader.ReadU16(count);
    // Checked before the resize, so an untrue count allocates nothing. A count of 3 needs 24 bytes
    // after the 12-byte head; bytes beyond those are ignored.
    if (!reader.Ok() || reader.Remaining() < count * kProgressItemSize) return 0;
    update.progress.resize(count);
    for (MissionProgressItem& item : update.progress) {
        reader.ReadBytes(item.head.data(), item.head.size());
        reader.ReadU16(item.value1);
        reader.ReadU16(item.value2);
        reader.Skip(kProgressItemSize - 8);
    }
    if (!reader.Ok()) return 0;

    for (MissionState& mission : missions) {
        if (mission.missionId == update.missionId) {
            // Replaces the whole record, progress included, and keeps its place in the list.
            // Pointers to the old progress items become invalid.
            mission = std::move(update);
            return 1;
        }
    }
    missions.push_back(std::move(update));
    return 1;
}

int UserProfile::HasMissionOfType(IMissionManager* table, int type) const {
    return FindMissionOfType(table, type) != -1 ? 1 : 0;
}

// Missions that the table does not know are skipped. Ids are unsigned 16-bit values, so -1 can't
// be mistaken for one.
int UserProfile::FindMissionOfType(IMissionManager* table, int type) const {
    if (!table) return -1;
    for (const MissionState& mission : missions) {
        const MissionInfo* info = table->GetMission(mission.missionId);
        if (info && info->type == type) return mission.missionId;
    }
    return -1;
}

int UserProfile::GetMissionStatusOfType(IMissionManager* table, int type) const {
    int id = FindMissionOfType(table, type);
    const MissionState* mission = id > 0 ? FindMission(id) : nullptr;
    // 2 is also the answer when there is no table or no mission of the type, so it does not prove
    // that a record exists.
    return mission ? mission->status : 2;
}

// Returns 0 without a table, and -1 when a mission of the type is already held or no offered one
// qualifies; otherwise the id of a randomly picked candidate.
int UserProfile::PickOfferedMission(IMissionManager* table, int type) const {
    if (!table) return 0;
    if (HasMissionOfType(table, type)) return -1;
    std::vector<uint16_t> eligible;
    for (uint16_t id : offeredMissions) {
        const MissionInfo* info = table->GetMission(id);
        if (info && info->type == type && ConditionsAllowThisGame(*info)) eligible.push_back(id);
    }
    if (eligible.empty()) return -1;
    return eligible[RandomInt(0, static_cast<int>(eligible.size()))];
}
