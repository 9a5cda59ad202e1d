/*
 * Fills the item catalogue, three number lists and three totals from one XML table, then answers
 * lookups from memory. The constructor runs Load, which clears all of that, walks the root's
 * children and hands item elements to ReadItem and list elements to ReadSnoList; the Parse helpers
 * set one field per attribute. Lookups scan the items in file order, so duplicates are settled by
 * position. Two results live in shared buffers, the static icon text and effectsResult, and hold
 * at most until the next call of the same method.
 */
#include "data/item/ItemManager.h"

#include <cstring>
#include <tinyxml.h>

#include "core/util/FileUtil.h"
#include "data/DataFile.h"
#include "data/xml/XmlFile.h"

namespace {

const char kItemFile[] = "item.xml";
const uint16_t kNoListEntry = 4321;
const char* const kDefaultIcon = "item_default.png";

// With three entries, index 2 gives the last one, while 3 and -1 both give kNoListEntry; -1
// becomes 4294967295 as unsigned.
uint16_t ListAt(const std::vector<uint16_t>& list, int index)
{
    // A negative index, taken as unsigned, is past the end too.
    if (static_cast<unsigned>(index) >= list.size()) {
        return kNoListEntry;
    }
    return list[static_cast<unsigned>(index)];
}

int32_t ElementTextInt(const TiXmlElement* element)
{
    return TableInt(element->GetText());
}

} // namespace

ItemManager::ItemManager() { Load(DataFilePath(kItemFile)); }

ItemManager::~ItemManager() = default;

// Resets whatever Load fills, plus the effects buffer that GetItemEffects hands out by reference.
void ItemManager::Clear()
{
    items.clear();
    effectsResult.clear();
    jiaList.clear();
    jiaJList.clear();
    jiaGoldList.clear();
    totalCnt = 0;
    totalCntJ = 0;
    totalCntMeili = 0;
}

int ItemManager::Load(const std::string& path)
{
    // Runs before the file is opened, so a failed load drops the old table instead of keeping it.
    // The lists need it too, because ReadSnoList appends.
    Clear();
    TiXmlDocument doc;
    if (!LoadXmlFile(path, doc)) {
        return 0;
    }
    const TiXmlElement* root = doc.RootElement();  // LoadXmlFile refuses a document without one
    // Children are told apart by their node text, so a comment or text reading "item" holds an
    // empty item's place; the other names count only as elements.
    xmlfile::ForEachNode(*root, [&](const TiXmlNode& child) {
        const char* name = child.Value();
        const TiXmlElement* element = child.ToElement();
        if (std::strcmp(name, "item") == 0) {
            ItemInfo item;
            if (element) {
                ReadItem(*element, item);
            }
            items.push_back(item);
        } else if (!element) {
            // Has to follow the item test: placed first, it would drop the placeholders made for
            // nodes that are no elements.
            return;
        } else if (std::strcmp(name, "jialist") == 0) {
            ReadSnoList(*element, jiaList);
        } else if (std::strcmp(name, "jiajlist") == 0) {
            ReadSnoList(*element, jiaJList);
        } else if (std::strcmp(name, "jiagold") == 0) {
            ReadSnoList(*element, jiaGoldList);
        } else if (std::strcmp(name, "totalcnt") == 0) {
            // Assigned, not added: with several totalcnt elements the last one counts. The number
            // isn't compared with items.size().
            totalCnt = ElementTextInt(element);
        } else if (std::strcmp(name, "totalcntj") == 0) {
            totalCntJ = ElementTextInt(element);
        } else if (std::strcmp(name, "totalcntmeili") == 0) {
            totalCntMeili = ElementTextInt(element);
        }
    });
    // Judged by the items alone: a file with lists but no item gives 0, yet the lists and totals
    // read from it stay.
    return items.empty() ? 0 : 1;
}

// Builds one record from the element's attributes plus its effects and conditions boxes. Entries
// inside a box count whatever their tag is, and a second box of the same kind adds to the first.
// Fields with no attribute keep the defaults of ItemInfo.
void ItemManager::ReadItem(const TiXmlElement& element, ItemInfo& item)
{
    xmlfile::ForEachAttr(element, [&](const char* name, const char* value) { ParseItemAttr(item, name, value); });
    xmlfile::ForEachChild(element, nullptr, [&](const TiXmlElement& part) {
        if (std::strcmp(part.Value(), "effects") == 0) {
            xmlfile::ForEachChild(part, nullptr, [&](const TiXmlElement& e) {
                ItemEffect effect;
                xmlfile::ForEachAttr(e, [&](const char* name, const char* value) { ParseEffectAttr(effect, name, value); });
                item.effects.push_back(effect);
            });
        } else if (std::strcmp(part.Value(), "conditions") == 0) {
            xmlfile::ForEachChild(part, nullptr, [&](const TiXmlElement& e) {
                ItemCondition condition;
                xmlfile::ForEachAttr(e, [&](const char* name, const char* value) {
                    ParseConditionAttr(condition, name, value);
                });
                item.conditions.push_back(condition);
            });
        }
    });
}

void ItemManager::ReadSnoList(const TiXmlElement& element, std::vector<uint16_t>& list)
{
    xmlfile::ForEachAttr(element, [&](const char* name, const char* value) {
        if (std::strcmp(name, "sno") == 0) {
            // The cast keeps the low 16 bits: numbers from 0 to 65535 pass unchanged, while 65537
            // would be stored as 1.
            list.push_back(static_cast<uint16_t>(TableInt(value)));
        }
    });
}

// Names are matched with case, so selltype doesn't set sellType, and unknown names are skipped.
void ItemManager::ParseItemAttr(ItemInfo& item, const char* name, const char* value)
{
    if (std::strcmp(name, "sno") == 0) {
        item.sno = TableInt(value);
    } else if (std::strcmp(name, "type") == 0) {
        item.type = TableInt(value);
    } else if (std::strcmp(name, "sellType") == 0) {
        item.sellType = TableInt(value);
    } else if (std::strcmp(name, "name") == 0) {
        item.name = value;
    } else if (std::strcmp(name, "icon") == 0) {
        item.icon = value;
    } else if (std::strcmp(name, "itemAni") == 0) {
        item.itemAni = value;
    } else if (std::strcmp(name, "autoUse") == 0) {
        // Only the exact text 1 turns it on; 01 or true leave it off.
        item.autoUse = std::strcmp(value, "1") == 0;
    } else if (std::strcmp(name, "stack") == 0) {
        item.stack = TableInt(value);
    } else if (std::strcmp(name, "sjPrice") == 0) {
        item.sjPrice = TableInt(value);
    } else if (std::strcmp(name, "stonePrice") == 0) {
        item.stonePrice = TableInt(value);
    } else if (std::strcmp(name, "goldPrice") == 0) {
        item.goldPrice = TableInt(value);
    } else if (std::strcmp(name, "charmPrice") == 0) {
        item.charmPrice = TableInt(value);
    } else if (std::strcmp(name, "target") == 0) {
        item.target = TableInt(value);
    } else if (std::strcmp(name, "desc") == 0) {
        item.desc = value;
    } else if (std::strcmp(name, "source") == 0) {
        item.source = value;
    }
}

void ItemManager::ParseEffectAttr(ItemEffect& effect, const char* name, const char* text)
{
    // Converted before the name is looked at, which works because all five fields are numbers; an
    // unknown name's value is dropped.
    const int32_t value = TableInt(text);
    if (std::strcmp(name, "type") == 0) {
        effect.type = static_cast<uint16_t>(value);
    } else if (std::strcmp(name, "target") == 0) {
        effect.target = value;
    } else if (std::strcmp(name, "param1") == 0) {
        effect.param1 = value;
    } else if (std::strcmp(name, "param2") == 0) {
        effect.param2 = value;
    } else if (std::strcmp(name, "param3") == 0) {
        effect.param3 = value;
    }
}

void ItemManager::ParseConditionAttr(ItemCondition& condition, const char* name, const char* text)
{
    const int32_t value = TableInt(text);
    if (std::strcmp(name, "type") == 0) {
        condition.type = static_cast<uint16_t>(value);
    } else if (std::strcmp(name, "param1") == 0) {
        condition.param1 = value;
    } else if (std::strcmp(name, "param2") == 0) {
        condition.param2 = value;
    } else if (std::strcmp(name, "param3") == 0) {
        condition.param3 = value;
    }
}

// Placeholders and items without a sno have number 0, so GetItem(0) finds the first of them.
const ItemInfo* ItemManager::GetItem(int32_t sno)
{
    for (const ItemInfo& item : items) {
        if (item.sno == sno) {
            return &item;
        }
    }
    return nullptr;
}

const char* ItemManager::GetItemIcon(int32_t sno)
{
    static std::string icon;
    const ItemInfo* item = GetItem(sno);
    if (item && !item->icon.empty() && FileExists(item->icon.c_str())) {
        // Copied into the static string, so the text outlasts a reload of the table, unlike
        // GetItemAni's pointer into the item.
        icon = item->icon;
    } else {
        icon = kDefaultIcon;
    }
    return icon.c_str();
}

const char* ItemManager::GetItemAni(int32_t sno)
{
    const ItemInfo* item = GetItem(sno);
    if (!item || item->itemAni.empty()) {
        return nullptr;
    }
    return item->itemAni.c_str();
}

int ItemManager::GetItemByType(int32_t type, ItemInfo& out)
{
    for (const ItemInfo& item : items) {
        if (item.type == type) {
            // A full copy with its strings, effects and conditions; out keeps its old content when
            // nothing matches.
            out = item;
            return 1;
        }
    }
    return 0;
}

const std::vector<ItemEffect>& ItemManager::GetItemEffects(int32_t sno)
{
    // Cleared first so that an unknown item never answers with the previous item's effects.
    effectsResult.clear();
    // Runs to the end without a break, so the last match wins: if two items have sno 7, GetItem
    // returns the first but this gives the second's effects, even when those are empty.
    for (const ItemInfo& item : items) {
        if (item.sno == sno) {
            effectsResult = item.effects;
        }
    }
    return effectsResult;
}

void ItemManager::GetAllItems(std::vector<ItemInfo>& out) { out = items; }

int32_t ItemManager::GetTotalCnt() { return totalCnt; }

uint16_t ItemManager::GetJiaListAt(int index) { return ListAt(jiaList, index); }

void ItemManager::GetJiaList(std::vector<uint16_t>& out) { out = jiaList; }

int32_t ItemManager::GetTotalCntJ() { return totalCntJ; }

uint16_t ItemManager::GetJiaJListAt(int index) { return ListAt(jiaJList, index); }

void ItemManager::GetJiaJList(std::vector<uint16_t>& out) { out = jiaJList; }

int32_t ItemManager::GetTotalCntMeili() { return totalCntMeili; }

void ItemManager::GetJiaGoldList(std::vector<uint16_t>& out) { out = jiaGoldList; }
