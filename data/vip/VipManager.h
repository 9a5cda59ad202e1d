#pragma once
#include <string>
#include <vector>

#include "data/vip/IVipManager.h"

class TiXmlElement;

class VipManager : public IVipManager {
public:
    VipManager();
    ~VipManager() override;

    const VipInfo* GetVip(int32_t type) override;
    int32_t GetSaleDiscount(int32_t type) override;
    int32_t GetSpeakerColor(int32_t type) override;
    int32_t GetMissionRefreshCnt(int32_t type) override;
    int HasRight8(int32_t type) override;
    int HasRight8Over(int32_t type, int32_t otherType) override;

    // Reads the table from a file; 1 when at least one kind was kept.
    int Load(const std::string& path);
    // Fills vip from one "vip" element: 1 when kept, 0 when a required attribute is missing.
    int ParseVip(VipInfo& vip, const TiXmlElement* element);

private:
    std::vector<VipInfo> vips;
};
