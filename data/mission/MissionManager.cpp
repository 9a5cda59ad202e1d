/*
 * Turns the mission table into records and looks them up by id. Load makes one MissionInfo per
 * child node of the root; ParseMission fills it and passes the nested elements to ParseCondition,
 * ParseAim and ParsePrize, which each set one record from attributes. The new table replaces the
 * old one in a single swap, and GetMissionInfo relies on GetMission for its search.
 */
#include "data/mission/MissionManager.h"

#include <tinyxml.h>

#include <cstring>

#include "data/DataFile.h"
#include "data/xml/XmlFile.h"

namespace {

const char kMissionFile[] = "mission.xml";

// All fields are numbers, so the text is converted before the name is known; a name without a
// branch is ignored and a field without an attribute stays 0.
void ParseCondition(const TiXmlElement& e, MissionCondition& c) {
    xmlfile::ForEachAttr(e, [&](const char* name, const char* text) {
        const int value = TableInt(text);
        if (!strcmp(name, "mid")) c.mid = value;
        else if (!strcmp(name, "type")) c.type = value;
        else if (!strcmp(name, "param1")) c.param1 = value;
        else if (!strcmp(name, "param2")) c.param2 = value;
    });
}

void ParseAim(const TiXmlElement& e, MissionAim& aim) {
    xmlfile::ForEachAttr(e, [&](const char* name, const char* text) {
        const int value = TableInt(text);
        if (!strcmp(name, "mid")) aim.mid = value;
        else if (!strcmp(name, "type")) aim.type = value;
        else if (!strcmp(name, "cnt")) aim.cnt = value;
        else if (!strcmp(name, "param1")) aim.param1 = value;
        else if (!strcmp(name, "param2")) aim.param2 = value;
        else if (!strcmp(name, "param3")) aim.param3 = value;
    });
}

void ParsePrize(const TiXmlElement& e, MissionPrize& p) {
    xmlfile::ForEachAttr(e, [&](const char* name, const char* text) {
        const int value = TableInt(text);
        if (!strcmp(name, "mid")) p.mid = value;
        else if (!strcmp(name, "type")) p.type = value;
        else if (!strcmp(name, "cnt")) p.cnt = value;
        else if (!strcmp(name, "param1")) p.param1 = value;
        else if (!strcmp(name, "param2")) p.param2 = value;
        else if (!strcmp(name, "percent")) p.percent = value;
        else if (!strcmp(name, "share")) p.share = value;
    });
}

} // namespace

MissionManager::MissionManager() { Load(DataFilePath(kMissionFile)); }

const MissionInfo* MissionManager::GetMission(int32_t id) {
    // The scan stops at the first match: with two missions of id 5, the later one is not returned.
    // Records without an id have 0, and GetMission(0) gives the first of them.
    for (const MissionInfo& m : m_missions)
        if (m.id == id) return &m;
    return nullptr;
}

int MissionManager::GetMissionInfo(int32_t id, MissionInfo& out) {
    const MissionInfo* m = GetMission(id);
    if (!m) return 0;
    // Copies the texts and lists as well, so out stays usable after a reload, unlike GetMission's
    // pointer.
    out = *m;
    return 1;
}

void MissionManager::ParseMission(const TiXmlElement& element, MissionInfo& info) {
    xmlfile::ForEachAttr(element, [&](const char* name, const char* value) {
        if (!strcmp(name, "id")) info.id = TableInt(value);
        else if (!strcmp(name, "type")) info.type = TableInt(value);
        else if (!strcmp(name, "name")) info.name = value;
        else if (!strcmp(name, "desc")) info.desc = value;
        else if (!strcmp(name, "compdesc")) info.compdesc = value;
        else if (!strcmp(name, "repet")) info.repet = TableInt(value);
    });
    // Every child element of a mission is a container; its elements are read by name (other
    // nodes hold no elements).
    xmlfile::ForEachChild(element, nullptr, [&](const TiXmlElement& box) {
        // The box's own tag isn't tested, so a prize counts in whichever box it stands.
        xmlfile::ForEachChild(box, nullptr, [&](const TiXmlElement& e) {
            const char* name = e.Value();
            if (!strcmp(name, "condition")) {
                MissionCondition c;
                ParseCondition(e, c);
                info.conditions.push_back(c);
            } else if (!strcmp(name, "aim")) {
                // A mission has one aim: a later aim element replaces the former whole, because a
                // fresh record is assigned and fields it doesn't set go back to 0. Conditions and
                // prizes add up instead.
                MissionAim aim;
                ParseAim(e, aim);
                info.aim = aim;
            } else if (!strcmp(name, "prize")) {
                MissionPrize p;
                ParsePrize(e, p);
                info.prizes.push_back(p);
            }
        });
    });
}

int MissionManager::Load(const std::string& path) {
    std::vector<MissionInfo> missions;
    TiXmlDocument doc;
    if (LoadXmlFile(path, doc)) {
        const TiXmlElement* root = doc.RootElement();
        // Each child of the root is one mission; a child that is no element (a comment) still
        // holds a place, as an empty record.
        xmlfile::ForEachNode(*root, [&](const TiXmlNode& node) {
            MissionInfo info;
            if (const TiXmlElement* e = node.ToElement()) ParseMission(*e, info);
            missions.push_back(info);
        });
    }
    // Also runs when the file can't be loaded, which empties the table and makes the result 0.
    m_missions.swap(missions);
    return m_missions.empty() ? 0 : 1;
}
