#pragma once
#include <cstdint>

#include "data/IManagerInterface.h"
#include "data/vip/VipInfo.h"

// The membership kinds ("vip.xml").
class IVipManager : public IManagerInterface {
public:
    // The first kind of that type, or null.
    virtual const VipInfo* GetVip(int32_t type) = 0;
    // The kind's price percent; 100 (the full price) when the kind is unknown, so that a player
    // whose kind the table does not list pays what everyone pays.
    virtual int32_t GetSaleDiscount(int32_t type) = 0;
    virtual int32_t GetSpeakerColor(int32_t type) = 0;
    virtual int32_t GetMissionRefreshCnt(int32_t type) = 0;
    // Right 8 (bit 3) of the kind as 0 or 1; 0 when unknown.
    virtual int HasRight8(int32_t type) = 0;
    // 1 when the kind has right 8 and ranks above otherType.
    virtual int HasRight8Over(int32_t type, int32_t otherType) = 0;
    virtual ~IVipManager() {}
};
