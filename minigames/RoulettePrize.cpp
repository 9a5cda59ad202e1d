/*
 * Loads the wheel's prizes and note lines from a parsed XML section, then answers lookups in them
 * by index. Read appends to the lists, in document order. Match and PickByChance return positions
 * in that order, with -1 for no prize, so the order of the XML decides which prize wins a tie.
 */
#include "minigames/RoulettePrize.h"

#include <algorithm>
#include <cstdlib>
#include <tinyxml.h>

RoulettePrize::RoulettePrize() : id(0), type(0), param1(0), count(0), playAction(0), chance(0) {}

namespace {
int32_t intAttr(const TiXmlElement& e, const char* name) {
    const char* v = e.Attribute(name);
    // A missing attribute and text that is not a number both give 0, so a prize without a type
    // counts as kGold.
    return v ? std::atoi(v) : 0;
}
} // namespace

void RouletteTable::Read(const TiXmlElement* section) {
    if (!section) return;
    if (const TiXmlElement* list = section->FirstChildElement("prizes")) {
        for (const TiXmlElement* e = list->FirstChildElement("prize"); e; e = e->NextSiblingElement()) {
            RoulettePrize p;
            p.id = intAttr(*e, "id");
            p.type = intAttr(*e, "type");
            p.param1 = intAttr(*e, "param1");
            p.count = intAttr(*e, "count");
            p.playAction = intAttr(*e, "playAction");
            p.chance = intAttr(*e, "chance");
            const char* name = e->Attribute("prizeName");
            p.prizeName = name ? name : "";
            prizes.push_back(p);
        }
    }
    if (const TiXmlElement* list = section->FirstChildElement("notes")) {
        for (const TiXmlElement* e = list->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const char* text = e->GetText();
            // An element without text keeps an empty entry, so later notes don't shift.
            notes.push_back(text ? text : "");
        }
    }
}

int RouletteTable::Match(uint32_t type, uint32_t itemId, uint32_t count) const {
    for (size_t i = 0; i < prizes.size(); ++i) {
        const RoulettePrize& p = prizes[i];
        // A type outside the four known ones can pass this test, but no branch below accepts it,
        // so the result is -1.
        if (static_cast<uint32_t>(p.type) != type) continue;
        if (type == RoulettePrize::kItem) {
            if (static_cast<uint32_t>(p.param1) == itemId) return static_cast<int>(i);
        } else if (type == RoulettePrize::kGold || type == RoulettePrize::kIngots || type == RoulettePrize::kExperience) {
            if (static_cast<uint32_t>(p.count) == count) return static_cast<int>(i);
        }
    }
    return -1;
}

int RouletteTable::PickByChance(int r) const {
    if (prizes.empty()) return -1;
    const size_t n = std::min<size_t>(prizes.size(), kSectors);
    for (size_t i = 0; i < n; ++i) {
        if (r < prizes[i].chance) return static_cast<int>(i);
        // Each miss takes the chance off the draw. With chances 10, 20, 70 and r = 25: 25 is not
        // below 10, the rest is 15, and 15 < 20 picks index 1.
        r -= prizes[i].chance;
    }
    return static_cast<int>(n) - 1;
}
