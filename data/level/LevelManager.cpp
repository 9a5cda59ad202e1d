/*
 * Reads the level table into memory and looks levels up by number. The constructor calls Load,
 * which turns the root's child nodes into records through ParseLevel and swaps them in.
 * GetLevelInfo goes through GetLevel, so both pick the first match in file order.
 */
#include "data/level/LevelManager.h"

#include <tinyxml.h>

#include <cstring>

#include "data/DataFile.h"
#include "data/xml/XmlFile.h"

namespace {

const char kLevelFile[] = "UserLevel.xml";

void ParseLevel(const TiXmlElement& e, LevelInfo& info) {
    xmlfile::ForEachAttr(e, [&](const char* name, const char* value) {
        if (!strcmp(name, "lv")) info.lv = TableInt(value);
        else if (!strcmp(name, "exp")) info.exp = TableInt(value);
    });
    // Only the first child holds the prizes, whatever it is; a comment there means none.
    const TiXmlNode* box = e.FirstChild();
    if (!box) return;
    const TiXmlElement* prizes = box->ToElement();
    if (!prizes) return;
    // The tags inside aren't checked: each child element becomes a prize, and fields it has no
    // attribute for stay 0.
    xmlfile::ForEachChild(*prizes, nullptr, [&](const TiXmlElement& pe) {
        LevelPrize p;
        xmlfile::ForEachAttr(pe, [&](const char* name, const char* text) {
            const int value = TableInt(text);
            if (!strcmp(name, "lv")) p.lv = value;
            else if (!strcmp(name, "type")) p.type = value;
            else if (!strcmp(name, "cnt")) p.cnt = value;
            else if (!strcmp(name, "param1")) p.param1 = value;
            else if (!strcmp(name, "param2")) p.param2 = value;
        });
        info.prizes.push_back(p);
    });
}

} // namespace

LevelManager::LevelManager() { Load(DataFilePath(kLevelFile)); }

const LevelInfo* LevelManager::GetLevel(int32_t lv) {
    for (const LevelInfo& l : m_levels)
        if (l.lv == lv) return &l;
    return nullptr;
}

int LevelManager::GetLevelInfo(int32_t lv, LevelInfo& out) {
    const LevelInfo* l = GetLevel(lv);
    if (!l) return 0;
    out = *l;
    return 1;
}

int LevelManager::Load(const std::string& path) {
    std::vector<LevelInfo> levels;
    TiXmlDocument doc;
    if (LoadXmlFile(path, doc)) {
        xmlfile::ForEachNode(*doc.RootElement(), [&](const TiXmlNode& node) {
            LevelInfo info;
            // A node that is no element still adds a level of all zeros, which GetLevel(0) may
            // then find.
            if (const TiXmlElement* e = node.ToElement()) ParseLevel(*e, info);
            levels.push_back(info);
        });
    }
    // Runs after a failed read too, when levels is empty. Pointers from GetLevel end here, as the
    // old records die with the local vector.
    m_levels.swap(levels);
    return m_levels.empty() ? 0 : 1;
}
