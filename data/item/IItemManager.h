#pragma once
#include <cstdint>
#include <vector>

#include "data/IManagerInterface.h"
#include "data/item/ItemInfo.h"

// The item catalogue and the shop's item lists ("item.xml").
class IItemManager : public IManagerInterface {
public:
    // The first item with that number, or null.
    virtual const ItemInfo* GetItem(int32_t sno) = 0;
    // The item's icon when it has one that exists among the resources, else "item_default.png".
    // The text lives in a static buffer that the next call overwrites.
    virtual const char* GetItemIcon(int32_t sno) = 0;
    // The item's use animation, or null when the item is unknown or has none.
    virtual const char* GetItemAni(int32_t sno) = 0;
    // Copies the first item of that type into out: 1, or 0 when there is none.
    virtual int GetItemByType(int32_t type, ItemInfo& out) = 0;
    // The effects of the last item with that number; empty when there is none. The vector belongs to
    // the manager and changes at the next call.
    virtual const std::vector<ItemEffect>& GetItemEffects(int32_t sno) = 0;
    virtual void GetAllItems(std::vector<ItemInfo>& out) = 0;
    virtual int32_t GetTotalCnt() = 0;
    // jiaList[index]; 4321 past the end.
    virtual uint16_t GetJiaListAt(int index) = 0;
    virtual void GetJiaList(std::vector<uint16_t>& out) = 0;
    virtual int32_t GetTotalCntJ() = 0;
    // jiaJList[index]; 4321 past the end.
    virtual uint16_t GetJiaJListAt(int index) = 0;
    virtual void GetJiaJList(std::vector<uint16_t>& out) = 0;
    virtual int32_t GetTotalCntMeili() = 0;
    virtual void GetJiaGoldList(std::vector<uint16_t>& out) = 0;
    virtual ~IItemManager() {}
};
