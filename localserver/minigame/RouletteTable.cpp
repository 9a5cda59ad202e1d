/*
 * Holds the roulette's prize list and draws from it by weight. BuiltIn and Read each fill
 * `prizes`, and Pick turns a number into an index there, so a caller takes a number below
 * TotalWeight and passes it to Pick. The two share one fallback: when the chances sum to 0, each
 * prize weighs 1.
 */
#include "localserver/minigame/RouletteTable.h"

#include <cstdlib>

#include <tinyxml.h>

namespace localserver {

RouletteTable RouletteTable::BuiltIn() {
    RouletteTable t;
    t.prizes = {
        {1, kGold, 0, 2000, 40},   {2, kItem, 41, 1, 20},     {3, kGold, 0, 5000, 15},
        {4, kIngots, 0, 10, 10},   {5, kExperience, 0, 50, 8}, {6, kGold, 0, 20000, 4},
        {7, kIngots, 0, 100, 2},   {8, kGold, 0, 100000, 1},
    };
    return t;
}

namespace {
// Takes a whole decimal number from 0 to 0x7FFFFFFF; an absent attribute, empty text or trailing
// characters, as in "12a", give false and leave `out` alone.
bool IntAttr(const TiXmlElement& e, const char* name, int32_t& out) {
    const char* v = e.Attribute(name);
    if (!v) return false;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (end == v || *end != '\0' || n < 0 || n > 0x7FFFFFFFL) return false;
    out = static_cast<int32_t>(n);
    return true;
}
} // namespace

bool RouletteTable::Read(const std::string& path, std::string& why) {
    prizes.clear();
    TiXmlDocument doc;
    if (!doc.LoadFile(path.c_str())) {
        why = "cannot read " + path;
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    const TiXmlElement* section = root ? root->FirstChildElement("MiniGameRoulette") : nullptr;
    const TiXmlElement* list = section ? section->FirstChildElement("prizes") : nullptr;
    const TiXmlElement* first = list ? list->FirstChildElement("prize") : nullptr;
    if (!first) {
        why = path + " has no roulette prizes";
        return false;
    }
    // Rows gather in a local list, so a bad third row does not leave the first two in `prizes`,
    // which was cleared on entry.
    std::vector<Prize> read;
    for (const TiXmlElement* e = first; e && read.size() < kSectors; e = e->NextSiblingElement()) {
        Prize p;
        const bool complete = IntAttr(*e, "id", p.id) && IntAttr(*e, "type", p.type) &&
                              IntAttr(*e, "param1", p.param1) && IntAttr(*e, "count", p.count) &&
                              IntAttr(*e, "chance", p.chance);
        const bool known = p.type == kGold || p.type == kIngots || p.type == kExperience || p.type == kItem;
        if (!complete || !known || p.id < 1 || p.id > kSectors) {
            why = path + ": prize " + std::to_string(read.size() + 1) + " is not one the wheel shows";
            return false;
        }
        read.push_back(p);
    }
    prizes = std::move(read);
    return true;
}

uint64_t RouletteTable::TotalWeight() const {
    uint64_t total = 0;
    for (const Prize& p : prizes) total += static_cast<uint64_t>(p.chance);
    return total ? total : prizes.size();
}

int RouletteTable::Pick(uint64_t r) const {
    if (prizes.empty()) return -1;
    uint64_t total = 0;
    for (const Prize& p : prizes) total += static_cast<uint64_t>(p.chance);
    if (total == 0) return static_cast<int>(r % prizes.size());
    r %= total;
    // A roll of 70 on the built-in weights 40, 20, 15: 70 - 40 = 30, 30 - 20 = 10, and 10 < 15
    // picks index 2, the 5000 gold. A prize of chance 0 is passed over, since r < 0 cannot hold.
    for (size_t i = 0; i < prizes.size(); ++i) {
        const uint64_t w = static_cast<uint64_t>(prizes[i].chance);
        if (r < w) return static_cast<int>(i);
        r -= w;
    }
    return static_cast<int>(prizes.size()) - 1;
}

} // namespace localserver
