/*
 * Loads the membership table from vip.xml on construction and answers lookups by membership type.
 * Load walks the "vip" elements; ParseVip fills one kind, and its sign-in prizes are grouped by
 * day through AddToDay. A kind that lacks a required attribute is dropped whole, while a faulty
 * prize costs just that prize. The getters search through GetVip and give a neutral value for an
 * unknown type.
 */
#include "data/vip/VipManager.h"

#include <tinyxml.h>

#include "data/DataFile.h"
#include "data/xml/XmlFile.h"

namespace {

const char kVipFile[] = "vip.xml";
const int32_t kRight8 = 8;
const int32_t kFullPrice = 100;  // percent

// A required attribute: false when it is absent.
bool ReadRequired(const TiXmlElement* element, const char* name, int32_t& out)
{
    const char* text = element->Attribute(name);
    if (!text) {
        return false;
    }
    // Absence is the one failure: text that isn't a number counts as present and reads as 0.
    out = TableInt(text);
    return true;
}

// On false, day and prize may be partly filled, so the caller has to discard them.
bool ParseSignPrize(const TiXmlElement* element, int32_t& day, VipSignPrize& prize)
{
    if (!ReadRequired(element, "id", day) || !ReadRequired(element, "type", prize.type) ||
        !ReadRequired(element, "cnt", prize.cnt)) {
        return false;
    }
    ReadRequired(element, "param1", prize.param1);  // optional: stays 0
    return ReadRequired(element, "percent", prize.percent) && ReadRequired(element, "share", prize.share);
}

// Groups by id, not by adjacency: prizes with ids 1, 2, 1 give two days, the first holding two
// prizes.
void AddToDay(std::vector<VipSignPrizeDay>& days, int32_t id, const VipSignPrize& prize)
{
    for (VipSignPrizeDay& day : days) {
        if (day.id == id) {
            day.prizes.push_back(prize);
            return;
        }
    }
    VipSignPrizeDay day;
    day.id = id;
    day.prizes.push_back(prize);
    days.push_back(day);
}

} // namespace

VipManager::VipManager() { Load(DataFilePath(kVipFile)); }

VipManager::~VipManager() = default;

int VipManager::Load(const std::string& path)
{
    // Cleared before reading, so a failed reload leaves an empty table, and pointers handed out by
    // GetVip no longer hold after any reload.
    vips.clear();
    TiXmlDocument doc;
    if (!LoadXmlFile(path, doc)) {
        return 0;
    }
    const TiXmlElement* root = doc.RootElement();  // LoadXmlFile refuses a document without one
    xmlfile::ForEachChild(*root, "vip", [&](const TiXmlElement& e) {
        VipInfo vip;
        if (ParseVip(vip, &e)) {
            vips.push_back(vip);
        }
    });
    return vips.empty() ? 0 : 1;
}

int VipManager::ParseVip(VipInfo& vip, const TiXmlElement* element)
{
    if (!ReadRequired(element, "type", vip.type) || !ReadRequired(element, "rights", vip.rights) ||
        !ReadRequired(element, "speakerColor", vip.speakerColor) ||
        !ReadRequired(element, "saleDiscount", vip.saleDiscount) ||
        !ReadRequired(element, "missionRefreshCnt", vip.missionRefreshCnt)) {
        return 0;
    }
    xmlfile::ForEachChild(*element, "signPrize", [&](const TiXmlElement& e) {
        int32_t day = 0;
        VipSignPrize prize;
        if (ParseSignPrize(&e, day, prize)) {
            AddToDay(vip.signPrizes, day, prize);
        }
    });
    return 1;
}

const VipInfo* VipManager::GetVip(int32_t type)
{
    // With duplicate types the first one in the file wins.
    for (const VipInfo& vip : vips) {
        if (vip.type == type) {
            return &vip;
        }
    }
    return nullptr;
}

int32_t VipManager::GetSaleDiscount(int32_t type)
{
    const VipInfo* vip = GetVip(type);
    // The value is the percentage to pay, so an unknown type pays 100, not 0, which would make
    // everything free.
    return vip ? vip->saleDiscount : kFullPrice;
}

int32_t VipManager::GetSpeakerColor(int32_t type)
{
    const VipInfo* vip = GetVip(type);
    return vip ? vip->speakerColor : 0;
}

int32_t VipManager::GetMissionRefreshCnt(int32_t type)
{
    const VipInfo* vip = GetVip(type);
    return vip ? vip->missionRefreshCnt : 0;
}

int VipManager::HasRight8(int32_t type)
{
    const VipInfo* vip = GetVip(type);
    // Tests one bit of the flags: rights 12 gives 1 (12 & 8 is 8), rights 7 gives 0.
    return vip && (vip->rights & kRight8) ? 1 : 0;
}

int VipManager::HasRight8Over(int32_t type, int32_t otherType)
{
    // Needs the right and a strictly greater type; equal types give 0. otherType is just compared,
    // so it need not be in the table.
    return HasRight8(type) == 1 && type > otherType ? 1 : 0;
}
