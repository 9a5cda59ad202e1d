/*
 * Keeps the parsed item table in memory and serves it by lookup, by index or as whole copies.
 * Construction loads it and Load replaces it whole; the static helpers write only into the record
 * or list they are given, while Clear and Load change the members.
 */
#pragma once
#include <string>
#include <vector>

#include "data/item/IItemManager.h"

// Used here only by reference, so users of this header don't need tinyxml.h.
class TiXmlElement;

class ItemManager : public IItemManager {
public:
    ItemManager();
    ~ItemManager() override;

    const ItemInfo* GetItem(int32_t sno) override;
    const char* GetItemIcon(int32_t sno) override;
    const char* GetItemAni(int32_t sno) override;
    int GetItemByType(int32_t type, ItemInfo& out) override;
    const std::vector<ItemEffect>& GetItemEffects(int32_t sno) override;
    void GetAllItems(std::vector<ItemInfo>& out) override;
    int32_t GetTotalCnt() override;
    uint16_t GetJiaListAt(int index) override;
    void GetJiaList(std::vector<uint16_t>& out) override;
    int32_t GetTotalCntJ() override;
    uint16_t GetJiaJListAt(int index) override;
    void GetJiaJList(std::vector<uint16_t>& out) override;
    int32_t GetTotalCntMeili() override;
    void GetJiaGoldList(std::vector<uint16_t>& out) override;

    // Reads the table from a file; 1 when at least one item was read. A missing or malformed file
    // leaves the table empty.
    int Load(const std::string& path);

private:
    static void ReadItem(const TiXmlElement& element, ItemInfo& item);
    static void ParseItemAttr(ItemInfo& item, const char* name, const char* value);
    static void ParseEffectAttr(ItemEffect& effect, const char* name, const char* value);
    static void ParseConditionAttr(ItemCondition& condition, const char* name, const char* value);
    static void ReadSnoList(const TiXmlElement& element, std::vector<uint16_t>& list);
    void Clear();

    // In file order, which the first-match and last-match lookups depend on. GetItem and
    // GetItemAni hand out pointers into it, so those end with the next Load.
    std::vector<ItemInfo> items;
    std::vector<ItemEffect> effectsResult;
    std::vector<uint16_t> jiaList;
    std::vector<uint16_t> jiaJList;
    int32_t totalCnt = 0;
    int32_t totalCntJ = 0;
    int32_t totalCntMeili = 0;
    std::vector<uint16_t> jiaGoldList;
};
