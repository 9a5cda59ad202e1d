#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/user/UserRecords.h"

class IMissionManager;

// The signed-in player's profile as the login replies bring it. It holds the data and the rules over
// it; CUser is the interface's shell around one of these.
struct UserProfile {
    int32_t userId = 0;
    uint16_t headId = 0;  // picture "player_head_image_%d.png"
    uint8_t infoA = 0;
    uint8_t vipLevel = 0;  // 0: not a member
    int32_t infoB = 0;
    int32_t infoC = 0;
    int32_t level = 0;
    int32_t infoD = 0;
    GameStats gameStats = {};
    uint16_t infoE = 0;
    uint16_t signInDay = 0;  // 0xFFFF: no sign-in due
    std::string nickname;
    std::string secondText;
    UserWealth wealth;
    std::vector<uint16_t> offeredMissions;  // ids the player may accept
    std::vector<UserQuad> quads;
    std::vector<MissionState> missions;  // missions in progress
    std::vector<UserPair> pairs;
    int32_t valueG = 0;
    int32_t valueH = 0;

    // Items: the first entry with the id counts.
    const ItemCount* FindItem(int32_t itemId) const;
    ItemCount GetItem(int32_t itemId) const;  // {itemId, 0} when absent
    int32_t GetItemCount(int32_t itemId) const;
    int HasItem(int32_t itemId) const;
    void AddItem(const ItemCount& item);
    // Erases the first entry with that id, only when its count equals the given one; 1 when erased.
    int RemoveItem(const ItemCount& item);

    const MissionState* FindMission(int32_t missionId) const;
    // Null when the mission is absent or the index is out of range.
    const MissionProgressItem* GetMissionProgressItem(int32_t missionId, int index) const;

    // Applies one wire mission record (u16 id, u16 word, i32 value, u16 status, u16 n, n × 8-byte
    // progress items, little-endian): replaces the known mission's word, value, status and progress,
    // or appends a new one. A record that runs past length is ignored (0); 1 when applied.
    int UpdateMission(const unsigned char* record, size_t length);

    // Mission-type rules over the mission table; a null table means no table.
    int HasMissionOfType(IMissionManager* table, int type) const;
    int FindMissionOfType(IMissionManager* table, int type) const;
    int GetMissionStatusOfType(IMissionManager* table, int type) const;
    // An offered mission of that type the player may take, chosen with RandomInt (seed with srand);
    // -1 when one of that type already runs or none fits, 0 without a table.
    int PickOfferedMission(IMissionManager* table, int type) const;
};
