#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/user/UserProfile.h"
#include "core/user/UserRecords.h"

// The signed-in player as the screens see it. Lookups by item or mission id take the first entry
// with that id; indexed getters answer 0 (or an empty record) for an index out of range.
// Destroyed through CUser only: the destructor is not virtual.
class IUser {
public:
    virtual int32_t GetUserId() const = 0;
    virtual uint16_t GetHeadId() const = 0;
    virtual uint8_t GetInfoA() const = 0;
    virtual uint8_t GetVipLevel() const = 0;
    virtual int32_t GetInfoB() const = 0;
    virtual int32_t GetInfoC() const = 0;
    virtual int32_t GetLevel() const = 0;
    virtual int32_t GetInfoD() const = 0;
    virtual GameStats GetGameStats() const = 0;
    virtual uint16_t GetInfoE() const = 0;
    virtual uint16_t GetInfoF() const = 0;  // the sign-in day
    virtual const std::string& GetNickname() const = 0;
    virtual int32_t GetYuanbao() const = 0;
    virtual int32_t GetJCoins() const = 0;
    virtual int32_t GetGold() const = 0;
    virtual int GetItemKinds() const = 0;
    virtual ItemCount GetItem(int32_t itemId) const = 0;
    virtual std::vector<ItemCount> GetItems() const = 0;
    virtual UserWealth GetWealth() const = 0;
    virtual const std::vector<TimedItem>& GetTimedItems() const = 0;
    virtual const TimedItem* FindTimedItem(int32_t itemId) const = 0;
    virtual int HasItem(int32_t itemId) const = 0;
    virtual int32_t GetSpeakerCount() const = 0;
    virtual int32_t GetItemCount(int32_t itemId) const = 0;
    virtual int GetOfferedMissionCount() const = 0;
    virtual uint16_t GetOfferedMissionId(int index) const = 0;
    virtual std::vector<uint16_t> GetOfferedMissions() const = 0;
    virtual int GetQuadCount() const = 0;
    virtual uint16_t GetQuadWord0(int index) const = 0;
    virtual uint16_t GetQuadWord1(int index) const = 0;
    virtual uint16_t GetQuadWord2(int index) const = 0;
    virtual UserQuad GetQuad(int index) const = 0;
    virtual std::vector<UserQuad> GetQuads() const = 0;
    virtual int GetMissionCount() const = 0;
    virtual uint16_t GetMissionId(int index) const = 0;
    virtual uint16_t GetMissionWord(int index) const = 0;
    virtual int32_t GetMissionValue(int index) const = 0;
    virtual uint16_t GetMissionStatus(int index) const = 0;
    virtual int GetMissionProgressCount(int index) const = 0;
    virtual const MissionProgressItem* GetMissionProgressItem(int32_t missionId, int index) const = 0;
    virtual std::vector<MissionProgressItem> GetMissionProgress(int index) const = 0;
    virtual MissionState GetMissionAt(int index) const = 0;
    virtual std::vector<MissionState> GetMissions() const = 0;
    virtual const MissionState* FindMission(int32_t missionId) const = 0;
    virtual int GetPairCount() const = 0;
    virtual uint16_t GetPairFirst(int index) const = 0;
    virtual uint16_t GetPairSecond(int index) const = 0;
    virtual UserPair GetPair(int index) const = 0;
    virtual std::vector<UserPair> GetPairs() const = 0;
    virtual int32_t GetTableId() const = 0;
    virtual int32_t GetSeat() const = 0;
    virtual void SetUserId(int32_t id) = 0;
    virtual void SetHeadId(uint16_t id) = 0;
    virtual void SetInfoA(uint8_t value) = 0;
    virtual void SetVipLevel(uint8_t level) = 0;
    virtual void SetInfoB(int32_t value) = 0;
    virtual void SetInfoC(int32_t value) = 0;
    virtual void SetLevel(int32_t level) = 0;
    virtual void SetInfoD(int32_t value) = 0;
    virtual void SetGameStats(const GameStats& stats) = 0;
    virtual void SetInfoE(uint16_t value) = 0;
    virtual void SetInfoF(uint16_t day) = 0;  // the sign-in day
    virtual void SetNickname(const std::string& nickname) = 0;
    virtual void SetGold(int32_t gold) = 0;
    virtual void SetYuanbao(int32_t yuanbao) = 0;
    virtual void AddItem(const ItemCount& item) = 0;
    // Erases the first entry with that id only when its count equals the given count.
    virtual void RemoveItem(const ItemCount& item) = 0;
    virtual void SetWealth(const UserWealth& wealth) = 0;
    virtual void SetTimedItems(const std::vector<TimedItem>& items) = 0;
    // Replaces the entry with the same item id, else appends.
    virtual void SetTimedItem(const TimedItem& item) = 0;
    virtual const TimedItem* GetTimedItem(int32_t itemId) const = 0;
    virtual void RemoveTimedItem(int32_t itemId) = 0;
    virtual void ClearTimedItems() = 0;
    virtual void SetTableId(int32_t tableId) = 0;
    virtual void SetSeat(int32_t seat) = 0;
    virtual void SetOfferedMissions(const std::vector<uint16_t>& ids) = 0;
    virtual void AddOfferedMission(uint16_t id) = 0;
    virtual void SetQuads(const std::vector<UserQuad>& quads) = 0;
    virtual void AddQuad(const UserQuad& quad) = 0;
    virtual void SetMissions(const std::vector<MissionState>& missions) = 0;
    virtual void AddMission(const MissionState& mission) = 0;
    // One wire mission record; a record longer than length is ignored (0). 1 when applied.
    virtual int UpdateMission(const unsigned char* record, size_t length) = 0;
    virtual int32_t GetValueG() const = 0;
    virtual int32_t GetValueH() const = 0;
    virtual void SetValueG(int32_t value) = 0;
    virtual void SetValueH(int32_t value) = 0;
    // Copies every profile field and list; timed items, table, seat and flags stay.
    virtual void SetUserProfile(const UserProfile& profile) = 0;
    virtual int HasMissionOfType(int type) const = 0;
    virtual int FindMissionOfType(int type) const = 0;
    virtual int GetMissionStatusOfType(int type) const = 0;
    virtual int PickOfferedMission(int type) const = 0;
    virtual uint8_t GetFlagA() const = 0;
    virtual void SetFlagA(uint8_t flag) = 0;
    virtual uint8_t GetFlagB() const = 0;
    virtual void SetFlagB(uint8_t flag) = 0;

    // The profile values that the personal page names: InfoB is the membership expiry (seconds
    // since 1970), InfoC the charm and InfoD the experience points.
    int32_t GetVipExpiry() const { return GetInfoB(); }
    int32_t GetCharm() const { return GetInfoC(); }
    int32_t GetExperience() const { return GetInfoD(); }

protected:
    ~IUser() = default;
};
