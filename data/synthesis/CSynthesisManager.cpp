#include "data/synthesis/CSynthesisManager.h"

#include <cstring>
#include <tinyxml.h>

#include "data/DataFile.h"
#include "data/xml/XmlFile.h"

namespace {

const char kSynthesisFile[] = "synthesis.xml";

bool Is(const TiXmlAttribute* a, const char* name) { return std::strcmp(a->Name(), name) == 0; }

SynthesisCondition ParseCondition(const TiXmlElement* element)
{
    SynthesisCondition c;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        int32_t v = TableInt(a->Value());
        if (Is(a, "type")) {
            c.type = v;
        } else if (Is(a, "cnt")) {
            c.cnt = v;
        } else if (Is(a, "param1")) {
            c.param1 = v;
        } else if (Is(a, "param2")) {
            c.param2 = v;
        }
    }
    return c;
}

SynthesisPrize ParsePrize(const TiXmlElement* element)
{
    SynthesisPrize p;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        int32_t v = TableInt(a->Value());
        if (Is(a, "type")) {
            p.type = v;
        } else if (Is(a, "cnt")) {
            p.cnt = v;
        } else if (Is(a, "param1")) {
            p.param1 = v;
        } else if (Is(a, "param2")) {
            p.param2 = v;
        } else if (Is(a, "percent")) {
            p.percent = static_cast<uint16_t>(v);
        } else if (Is(a, "share")) {
            p.share = v != 0;
        }
    }
    return p;
}

SynthesisInfo ParseRecipe(const TiXmlElement* element)
{
    SynthesisInfo r;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        if (Is(a, "id")) {
            r.id = TableInt(a->Value());
        } else if (Is(a, "sellType")) {
            r.sellType = static_cast<uint16_t>(TableInt(a->Value()));
        } else if (Is(a, "name")) {
            r.name = a->Value();
        } else if (Is(a, "percent")) {
            r.percent = static_cast<uint16_t>(TableInt(a->Value()));
        } else if (Is(a, "start")) {
            r.start = TableInt(a->Value());
        } else if (Is(a, "end")) {
            r.end = TableInt(a->Value());
        } else if (Is(a, "desc")) {
            r.desc = a->Value();
        }
    }
    for (const TiXmlElement* part = element->FirstChildElement(); part; part = part->NextSiblingElement()) {
        if (std::strcmp(part->Value(), "conditions") == 0) {
            for (const TiXmlElement* e = part->FirstChildElement(); e; e = e->NextSiblingElement()) {
                r.conditions.push_back(ParseCondition(e));
            }
        } else if (std::strcmp(part->Value(), "prizes") == 0) {
            for (const TiXmlElement* e = part->FirstChildElement(); e; e = e->NextSiblingElement()) {
                r.prizes.push_back(ParsePrize(e));
            }
        }
    }
    return r;
}

} // namespace

CSynthesisManager::CSynthesisManager() { Load(DataFilePath(kSynthesisFile)); }

CSynthesisManager::~CSynthesisManager() = default;

int CSynthesisManager::Load(const std::string& path)
{
    recipes.clear();
    TiXmlDocument doc;
    if (!LoadXmlFile(path, doc)) {
        return 0;
    }
    const TiXmlElement* root = doc.RootElement();  // LoadXmlFile refuses a document without one
    for (const TiXmlElement* e = root->FirstChildElement("synthesis"); e;
         e = e->NextSiblingElement("synthesis")) {
        recipes.push_back(ParseRecipe(e));
    }
    return recipes.empty() ? 0 : 1;
}

int CSynthesisManager::GetSynthesisCount() { return static_cast<int>(recipes.size()); }

const SynthesisInfo* CSynthesisManager::GetSynthesisAt(int index)
{
    if (static_cast<unsigned>(index) >= recipes.size()) {
        return nullptr;
    }
    return &recipes[static_cast<unsigned>(index)];
}

const SynthesisInfo* CSynthesisManager::GetSynthesis(int32_t id)
{
    for (const SynthesisInfo& r : recipes) {
        if (r.id == id) {
            return &r;
        }
    }
    return nullptr;
}
