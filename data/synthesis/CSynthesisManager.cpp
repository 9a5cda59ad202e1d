/*
 * Reads the recipe table into a vector in file order and hands out pointers into it. Load passes
 * the "synthesis" elements to ParseRecipe, which reads a recipe's own attributes and then gives
 * the entries of its two groups to ParseCondition and ParsePrize. The pointers refer to the
 * vector's own elements, so another Load invalidates them.
 */
#include "data/synthesis/CSynthesisManager.h"

#include <cstring>
#include <tinyxml.h>

#include "data/DataFile.h"
#include "data/xml/XmlFile.h"

namespace {

const char kSynthesisFile[] = "synthesis.xml";

// Attributes may come in any order; unknown names are ignored and missing ones leave the field at
// 0.
SynthesisCondition ParseCondition(const TiXmlElement& element)
{
    SynthesisCondition c;
    xmlfile::ForEachAttr(element, [&](const char* name, const char* text) {
        // Converted before the name is looked at, because the fields here are all numbers; for an
        // unknown name the result is dropped.
        const int32_t v = TableInt(text);
        if (std::strcmp(name, "type") == 0) {
            c.type = v;
        } else if (std::strcmp(name, "cnt") == 0) {
            c.cnt = v;
        } else if (std::strcmp(name, "param1") == 0) {
            c.param1 = v;
        } else if (std::strcmp(name, "param2") == 0) {
            c.param2 = v;
        }
    });
    return c;
}

SynthesisPrize ParsePrize(const TiXmlElement& element)
{
    SynthesisPrize p;
    xmlfile::ForEachAttr(element, [&](const char* name, const char* text) {
        const int32_t v = TableInt(text);
        if (std::strcmp(name, "type") == 0) {
            p.type = v;
        } else if (std::strcmp(name, "cnt") == 0) {
            p.cnt = v;
        } else if (std::strcmp(name, "param1") == 0) {
            p.param1 = v;
        } else if (std::strcmp(name, "param2") == 0) {
            p.param2 = v;
        } else if (std::strcmp(name, "percent") == 0) {
            // The cast keeps the low 16 bits, so 65546 would be stored as 10.
            p.percent = static_cast<uint16_t>(v);
        } else if (std::strcmp(name, "share") == 0) {
            p.share = v != 0;
        }
    });
    return p;
}

SynthesisInfo ParseRecipe(const TiXmlElement& element)
{
    SynthesisInfo r;
    // Conversion happens inside each branch here, unlike in the two parsers above, because name
    // and desc are kept as text.
    xmlfile::ForEachAttr(element, [&](const char* name, const char* value) {
        if (std::strcmp(name, "id") == 0) {
            r.id = TableInt(value);
        } else if (std::strcmp(name, "sellType") == 0) {
            r.sellType = static_cast<uint16_t>(TableInt(value));
        } else if (std::strcmp(name, "name") == 0) {
            r.name = value;
        } else if (std::strcmp(name, "percent") == 0) {
            r.percent = static_cast<uint16_t>(TableInt(value));
        } else if (std::strcmp(name, "start") == 0) {
            r.start = TableInt(value);
        } else if (std::strcmp(name, "end") == 0) {
            r.end = TableInt(value);
        } else if (std::strcmp(name, "desc") == 0) {
            r.desc = value;
        }
    });
    // Both kinds of group come through this one walk and are told apart by tag. Entries are
    // appended, so a recipe with two "conditions" groups of 2 and 1 entries ends up with 3
    // conditions.
    xmlfile::ForEachChild(element, nullptr, [&](const TiXmlElement& part) {
        if (std::strcmp(part.Value(), "conditions") == 0) {
            xmlfile::ForEachChild(part, nullptr, [&](const TiXmlElement& e) { r.conditions.push_back(ParseCondition(e)); });
        } else if (std::strcmp(part.Value(), "prizes") == 0) {
            xmlfile::ForEachChild(part, nullptr, [&](const TiXmlElement& e) { r.prizes.push_back(ParsePrize(e)); });
        }
    });
    return r;
}

} // namespace

CSynthesisManager::CSynthesisManager() { Load(DataFilePath(kSynthesisFile)); }

CSynthesisManager::~CSynthesisManager() = default;

int CSynthesisManager::Load(const std::string& path)
{
    // Emptied before the read, so a failed load leaves no recipes from the previous file.
    recipes.clear();
    TiXmlDocument doc;
    if (!LoadXmlFile(path, doc)) {
        return 0;
    }
    const TiXmlElement* root = doc.RootElement();  // LoadXmlFile refuses a document without one
    xmlfile::ForEachChild(*root, "synthesis", [&](const TiXmlElement& e) { recipes.push_back(ParseRecipe(e)); });
    return recipes.empty() ? 0 : 1;
}

int CSynthesisManager::GetSynthesisCount() { return static_cast<int>(recipes.size()); }

const SynthesisInfo* CSynthesisManager::GetSynthesisAt(int index)
{
    // The cast lets one comparison reject both ends: -1 becomes 4294967295, which is past the end
    // of the table.
    if (static_cast<unsigned>(index) >= recipes.size()) {
        return nullptr;
    }
    return &recipes[static_cast<unsigned>(index)];
}

const SynthesisInfo* CSynthesisManager::GetSynthesis(int32_t id)
{
    // With duplicate ids the earliest in the file wins; the later ones can still be reached
    // through GetSynthesisAt.
    for (const SynthesisInfo& r : recipes) {
        if (r.id == id) {
            return &r;
        }
    }
    return nullptr;
}
