/*
 * Turns two XML sections into the guessing game's lists: childText fetches an element's text and
 * split cuts it at commas. Both readers append to lists, so each expects a fresh GuessConfig.
 */
#include "minigames/GuessConfig.h"

#include <cstdlib>
#include <sstream>

#include <tinyxml.h>

namespace {
// Empty text gives no pieces and a trailing comma adds none, but a doubled one does: "3,,5" gives
// "3", "", "5", which atoi turns into 3, 0, 5.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> pieces;
    std::stringstream in(text);
    std::string piece;
    while (std::getline(in, piece, ',')) pieces.push_back(piece);
    return pieces;
}

// A missing element and an empty one both return "", so present alone tells them apart.
const char* childText(const TiXmlElement* parent, const char* name, bool* present) {
    const TiXmlElement* e = parent ? parent->FirstChildElement(name) : nullptr;
    *present = e != nullptr;
    const char* text = e ? e->GetText() : nullptr;
    return text ? text : "";
}
} // namespace

bool GuessConfig::ReadGame(const TiXmlElement* section) {
    if (!section) return false;
    bool present = false;
    // resource_mode and image_path are optional: present is overwritten before its first test,
    // leaving 0 and "" as their defaults.
    resourceMode = std::atoi(childText(section, "resource_mode", &present));
    imagePath = childText(section, "image_path", &present);
    const std::string imageText = childText(section, "image", &present);
    if (!present) return false;
    images = split(imageText);
    const char* const groupNames[3] = {"group0_cardid", "group1_cardid", "group2_cardid"};
    for (int g = 0; g < 3; ++g) {
        const std::string ids = childText(section, groupNames[g], &present);
        if (!present) return false;
        for (const std::string& id : split(ids)) groups[g].push_back(std::atoi(id.c_str()));
    }
    note = childText(section, "note", &present);
    return present;
}

bool GuessConfig::ReadRanking(const TiXmlElement* section) {
    const TiXmlElement* rank = section ? section->FirstChildElement("rank") : nullptr;
    // No ranking at all counts as success with an empty list.
    if (!rank) return true;
    for (const TiXmlElement* user = rank->FirstChildElement("user"); user; user = user->NextSiblingElement("user")) {
        const char* name = user->Attribute("name");
        if (!name) return false;
        const char* star = user->Attribute("star");
        ranking.emplace_back(name, star ? star : "0");
    }
    return true;
}
