/*
 * Implements the parts of the player object that need a search, a bounds check or the mission
 * table. The getters by position for offered missions, quads, missions and pairs go through
 * ElementAt and replace its null with a zero or empty value. Lookups by mission id and the
 * mission-type rules are passed on to m_profile, the latter together with the table that
 * MissionTable() fetches for that call.
 */
#include "core/user/CUser.h"

#include "data/ManagerRegistry.h"
#include "data/mission/IMissionManager.h"

namespace {

// The pointer leads into the vector itself and holds only until the list changes.
template <class T>
const T* ElementAt(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[index];
}

} // namespace

IMissionManager* CUser::RegistryMissionTable() {
    // An object of another type under this key gives null, which the type rules treat as no table.
    return dynamic_cast<IMissionManager*>(GetManager(MANAGER_MISSION));
}

CUser::CUser(MissionTableSource missionTable) : m_missionTable(missionTable) {}

const TimedItem* CUser::FindTimedItem(int32_t itemId) const {
    for (const TimedItem& item : m_timedItems) {
        if (item.itemId == itemId) return &item;
    }
    return nullptr;
}

void CUser::SetTimedItem(const TimedItem& item) {
    for (TimedItem& existing : m_timedItems) {
        if (existing.itemId == item.itemId) {
            // Overwriting in place keeps the entry's position and leaves pointers from
            // FindTimedItem valid; the push_back below may move the whole list.
            existing = item;
            return;
        }
    }
    m_timedItems.push_back(item);
}

void CUser::RemoveTimedItem(int32_t itemId) {
    for (auto it = m_timedItems.begin(); it != m_timedItems.end(); ++it) {
        if (it->itemId == itemId) {
            // The erase invalidates the iterator, so the loop must end here. A second entry with
            // the same id would stay.
            m_timedItems.erase(it);
            return;
        }
    }
}

int CUser::GetOfferedMissionCount() const { return static_cast<int>(m_profile.offeredMissions.size()); }

uint16_t CUser::GetOfferedMissionId(int index) const {
    const uint16_t* id = ElementAt(m_profile.offeredMissions, index);
    return id ? *id : 0;
}

UserQuad CUser::GetQuad(int index) const {
    const UserQuad* quad = ElementAt(m_profile.quads, index);
    return quad ? *quad : UserQuad();
}

int CUser::GetMissionProgressCount(int index) const {
    return static_cast<int>(MissionAt(index).progress.size());
}

const MissionProgressItem* CUser::GetMissionProgressItem(int32_t missionId, int index) const {
    return m_profile.GetMissionProgressItem(missionId, index);
}

std::vector<MissionProgressItem> CUser::GetMissionProgress(int index) const {
    return MissionAt(index).progress;
}

const MissionState* CUser::FindMission(int32_t missionId) const { return m_profile.FindMission(missionId); }

UserPair CUser::GetPair(int index) const {
    const UserPair* pair = ElementAt(m_profile.pairs, index);
    return pair ? *pair : UserPair();
}

int CUser::UpdateMission(const unsigned char* record, size_t length) {
    return m_profile.UpdateMission(record, length);
}

int CUser::HasMissionOfType(int type) const { return m_profile.HasMissionOfType(MissionTable(), type); }

int CUser::FindMissionOfType(int type) const { return m_profile.FindMissionOfType(MissionTable(), type); }

int CUser::GetMissionStatusOfType(int type) const {
    return m_profile.GetMissionStatusOfType(MissionTable(), type);
}

int CUser::PickOfferedMission(int type) const { return m_profile.PickOfferedMission(MissionTable(), type); }

const MissionState& CUser::MissionAt(int index) const {
    // One shared empty record lets a bad index still yield a valid reference.
    static const MissionState kNone;
    const MissionState* mission = ElementAt(m_profile.missions, index);
    return mission ? *mission : kNone;
}
