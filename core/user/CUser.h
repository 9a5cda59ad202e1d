/*
 * Holds the signed-in player's state in memory and exposes it through the IUser interface. Simple
 * calls read or write a field of m_profile right here; those that search or check an index are in
 * CUser.cpp or in the profile. The timed items, table, seat and flags sit beside the profile
 * because they are not part of it. Some getters return copies, while others return references or
 * pointers into the object's own data, which a later change to that data can alter or invalidate.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/user/IUser.h"
#include "core/user/UserProfile.h"

class IMissionManager;

// The signed-in player: the profile, plus what only this client tracks (timed items, table, seat and
// two flags). All zero or empty when made. Not thread-safe: main thread only.
class CUser final : public IUser {
public:
    // Where the mission-type rules find the mission table; null from the source means no table.
    using MissionTableSource = IMissionManager* (*)();
    // The registry's mission table.
    static IMissionManager* RegistryMissionTable();

    // Another source can be passed to run the mission-type rules over a different table; a null
    // source counts as no table.
    explicit CUser(MissionTableSource missionTable = &CUser::RegistryMissionTable);
    // Not virtual, which works because the class is final and IUser's protected destructor
    // prevents deletion through the interface.
    ~CUser() = default;

    // Refers to the live profile, so later setter calls show through it; copy it to keep a
    // snapshot.
    const UserProfile& GetProfile() const { return m_profile; }

    int32_t GetUserId() const override { return m_profile.userId; }
    uint16_t GetHeadId() const override { return m_profile.headId; }
    uint8_t GetInfoA() const override { return m_profile.infoA; }
    uint8_t GetVipLevel() const override { return m_profile.vipLevel; }
    int32_t GetInfoB() const override { return m_profile.infoB; }
    int32_t GetInfoC() const override { return m_profile.infoC; }
    int32_t GetLevel() const override { return m_profile.level; }
    int32_t GetInfoD() const override { return m_profile.infoD; }
    GameStats GetGameStats() const override { return m_profile.gameStats; }
    uint16_t GetInfoE() const override { return m_profile.infoE; }
    // InfoF and signInDay are the same field, which SetInfoF writes.
    uint16_t GetInfoF() const override { return m_profile.signInDay; }
    // Refers to the stored string, so SetNickname and SetUserProfile change what the caller sees.
    const std::string& GetNickname() const override { return m_profile.nickname; }
    int32_t GetYuanbao() const override { return m_profile.wealth.yuanbao; }
    // This balance has no setter of its own; it changes through SetWealth or SetUserProfile.
    int32_t GetJCoins() const override { return m_profile.wealth.jcoins; }
    int32_t GetGold() const override { return m_profile.wealth.gold; }
    // Counts list entries, not units: 3 of item 7 and 1 of item 9 give 2, and a repeated id counts
    // twice.
    int GetItemKinds() const override { return static_cast<int>(m_profile.wealth.items.size()); }
    // For an item without an entry the returned record still carries the id that was asked for.
    ItemCount GetItem(int32_t itemId) const override { return m_profile.GetItem(itemId); }
    // Each call makes a new copy. Keep it in a variable before iterating, since begin and end
    // taken from two calls belong to different vectors.
    std::vector<ItemCount> GetItems() const override { return m_profile.wealth.items; }
    UserWealth GetWealth() const override { return m_profile.wealth; }
    // Not a copy: setting or removing timed items while looping over this list can invalidate the
    // loop's iterators.
    const std::vector<TimedItem>& GetTimedItems() const override { return m_timedItems; }
    const TimedItem* FindTimedItem(int32_t itemId) const override;
    int HasItem(int32_t itemId) const override { return m_profile.HasItem(itemId); }
    int32_t GetSpeakerCount() const override { return m_profile.GetItemCount(ITEM_SPEAKER); }
    int32_t GetItemCount(int32_t itemId) const override { return m_profile.GetItemCount(itemId); }
    int GetOfferedMissionCount() const override;
    uint16_t GetOfferedMissionId(int index) const override;
    std::vector<uint16_t> GetOfferedMissions() const override { return m_profile.offeredMissions; }
    int GetQuadCount() const override { return static_cast<int>(m_profile.quads.size()); }
    // The word getters copy the whole quad and pick one word. The fourth word has no getter and is
    // read through GetQuad.
    uint16_t GetQuadWord0(int index) const override { return GetQuad(index).words[0]; }
    uint16_t GetQuadWord1(int index) const override { return GetQuad(index).words[1]; }
    uint16_t GetQuadWord2(int index) const override { return GetQuad(index).words[2]; }
    UserQuad GetQuad(int index) const override;
    std::vector<UserQuad> GetQuads() const override { return m_profile.quads; }
    int GetMissionCount() const override { return static_cast<int>(m_profile.missions.size()); }
    // Here index is a position in the mission list, not a mission id; GetMissionProgressItem and
    // FindMission take the id instead.
    uint16_t GetMissionId(int index) const override { return MissionAt(index).missionId; }
    uint16_t GetMissionWord(int index) const override { return MissionAt(index).word; }
    int32_t GetMissionValue(int index) const override { return MissionAt(index).value; }
    uint16_t GetMissionStatus(int index) const override { return MissionAt(index).status; }
    int GetMissionProgressCount(int index) const override;
    const MissionProgressItem* GetMissionProgressItem(int32_t missionId, int index) const override;
    std::vector<MissionProgressItem> GetMissionProgress(int index) const override;
    // Copies the record with its progress list; FindMission gives a pointer to the stored record
    // instead.
    MissionState GetMissionAt(int index) const override { return MissionAt(index); }
    std::vector<MissionState> GetMissions() const override { return m_profile.missions; }
    const MissionState* FindMission(int32_t missionId) const override;
    int GetPairCount() const override { return static_cast<int>(m_profile.pairs.size()); }
    uint16_t GetPairFirst(int index) const override { return GetPair(index).first; }
    uint16_t GetPairSecond(int index) const override { return GetPair(index).second; }
    UserPair GetPair(int index) const override;
    std::vector<UserPair> GetPairs() const override { return m_profile.pairs; }
    int32_t GetTableId() const override { return m_tableId; }
    int32_t GetSeat() const override { return m_seat; }

    // The scalar setters store the value as given, with no range check and no effect on other
    // fields: SetGold, for example, leaves the level alone.
    void SetUserId(int32_t id) override { m_profile.userId = id; }
    void SetHeadId(uint16_t id) override { m_profile.headId = id; }
    void SetInfoA(uint8_t value) override { m_profile.infoA = value; }
    void SetVipLevel(uint8_t level) override { m_profile.vipLevel = level; }
    void SetInfoB(int32_t value) override { m_profile.infoB = value; }
    void SetInfoC(int32_t value) override { m_profile.infoC = value; }
    void SetLevel(int32_t level) override { m_profile.level = level; }
    void SetInfoD(int32_t value) override { m_profile.infoD = value; }
    void SetGameStats(const GameStats& stats) override { m_profile.gameStats = stats; }
    void SetInfoE(uint16_t value) override { m_profile.infoE = value; }
    void SetInfoF(uint16_t day) override { m_profile.signInDay = day; }
    void SetNickname(const std::string& nickname) override { m_profile.nickname = nickname; }
    void SetGold(int32_t gold) override { m_profile.wealth.gold = gold; }
    void SetYuanbao(int32_t yuanbao) override { m_profile.wealth.yuanbao = yuanbao; }
    // Appends without merging: adding 2 of item 5 to an existing entry of 3 leaves two entries,
    // and GetItemCount(5) still answers 3.
    void AddItem(const ItemCount& item) override { m_profile.AddItem(item); }
    // The profile reports whether an entry was erased, but that result is dropped here.
    void RemoveItem(const ItemCount& item) override { m_profile.RemoveItem(item); }
    // Replaces the balances and the item list together. To change one balance this way, start from
    // GetWealth() so the items are kept.
    void SetWealth(const UserWealth& wealth) override { m_profile.wealth = wealth; }
    // The list is taken as it is, so an id may occur twice; lookups, replacement and removal then
    // act on the first one.
    void SetTimedItems(const std::vector<TimedItem>& items) override { m_timedItems = items; }
    void SetTimedItem(const TimedItem& item) override;
    const TimedItem* GetTimedItem(int32_t itemId) const override { return FindTimedItem(itemId); }
    void RemoveTimedItem(int32_t itemId) override;
    void ClearTimedItems() override { m_timedItems.clear(); }
    void SetTableId(int32_t tableId) override { m_tableId = tableId; }
    void SetSeat(int32_t seat) override { m_seat = seat; }
    void SetOfferedMissions(const std::vector<uint16_t>& ids) override { m_profile.offeredMissions = ids; }
    // No check for duplicates: an id added twice is also listed twice among the candidates of
    // PickOfferedMission.
    void AddOfferedMission(uint16_t id) override { m_profile.offeredMissions.push_back(id); }
    void SetQuads(const std::vector<UserQuad>& quads) override { m_profile.quads = quads; }
    void AddQuad(const UserQuad& quad) override { m_profile.quads.push_back(quad); }
    void SetMissions(const std::vector<MissionState>& missions) override { m_profile.missions = missions; }
    // Appends even when the id is already present, and FindMission then keeps finding the older
    // record. UpdateMission replaces by id instead.
    void AddMission(const MissionState& mission) override { m_profile.missions.push_back(mission); }
    int UpdateMission(const unsigned char* record, size_t length) override;
    int32_t GetValueG() const override { return m_profile.valueG; }
    int32_t GetValueH() const override { return m_profile.valueH; }
    void SetValueG(int32_t value) override { m_profile.valueG = value; }
    void SetValueH(int32_t value) override { m_profile.valueH = value; }
    // Every list in the profile is overwritten, so pointers from FindMission or
    // GetMissionProgressItem must not be used afterwards.
    void SetUserProfile(const UserProfile& profile) override { m_profile = profile; }
    int HasMissionOfType(int type) const override;
    int FindMissionOfType(int type) const override;
    int GetMissionStatusOfType(int type) const override;
    int PickOfferedMission(int type) const override;
    uint8_t GetFlagA() const override { return m_flagA; }
    void SetFlagA(uint8_t flag) override { m_flagA = flag; }
    uint8_t GetFlagB() const override { return m_flagB; }
    void SetFlagB(uint8_t flag) override { m_flagB = flag; }

private:
    // The mission at index, or an empty one out of range.
    const MissionState& MissionAt(int index) const;
    // Asks the source on each call and caches nothing, so a table registered after this object was
    // made is still found.
    IMissionManager* MissionTable() const { return m_missionTable ? m_missionTable() : nullptr; }

    UserProfile m_profile;
    std::vector<TimedItem> m_timedItems;
    int32_t m_tableId = 0;
    int32_t m_seat = 0;
    uint8_t m_flagA = 0;
    uint8_t m_flagB = 0;
    // A plain function pointer, so the source can carry no state of its own; the constructor sets
    // it and nothing changes it later.
    MissionTableSource m_missionTable;
};
