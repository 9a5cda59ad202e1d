#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

// One prize of the roulette's wheel, as "minigameclient.xml" lists it.
struct RoulettePrize {
    enum Type { kGold = 0, kIngots = 1, kExperience = 3, kItem = 4 };

    int32_t id;          // the sector, 1 to 8: the arrow stops at (id - 1) x 45 degrees
    int32_t type;
    int32_t param1;      // the item id of an item prize
    int32_t count;
    int32_t playAction;  // not 0: the stop celebrates the prize
    int32_t chance;      // percent weight in the ticker's invented lines
    std::string prizeName;

    RoulettePrize();
};

// The wheel's table: the "MiniGameRoulette" section of "minigameclient.xml".
struct RouletteTable {
    enum { kSectors = 8 };
    std::vector<RoulettePrize> prizes;
    std::vector<std::string> notes;

    // Reads the section (null: nothing).
    void Read(const TiXmlElement* section);
    // The first prize that a result names, or -1: an item by its id, gold, ingots and experience
    // by their count.
    int Match(uint32_t type, uint32_t itemId, uint32_t count) const;
    // The ticker's invented winner for a draw r in 0..99: the first prize whose chance covers r,
    // else the eighth (or the last there is); -1 for an empty table.
    int PickByChance(int r) const;
    // A full wheel: eight prizes.
    bool IsComplete() const { return prizes.size() >= kSectors; }
};
