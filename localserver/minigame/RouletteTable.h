#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace localserver {

// The roulette's prizes as the client shows them: the "MiniGameRoulette" section of
// "minigameclient.xml" (served from the resource folder, which the client downloads), or the
// bundle's own table when the folder has none that can be read.
struct RouletteTable {
    enum Type : int32_t { kGold = 0, kIngots = 1, kExperience = 3, kItem = 4 };
    enum { kSectors = 8 };
    struct Prize {
        int32_t id = 0;      // the sector, 1 to 8
        int32_t type = 0;
        int32_t param1 = 0;  // the item of an item prize
        int32_t count = 0;
        int32_t chance = 0;  // percent weight of the draw
    };
    std::vector<Prize> prizes;  // the wheel's first eight at most, in file order

    // The bundle's "minigameclient.xml".
    static RouletteTable BuiltIn();
    // The table of "DIR/minigameclient.xml"; false (the table left empty) when the file, its
    // section or its prizes are missing or a prize is not one the wheel can show.
    bool Read(const std::string& path, std::string& why);
    // The prize for a draw r in 0 .. total weight - 1 by the chances (equal chances when they are
    // all 0); -1 for an empty table.
    int Pick(uint64_t r) const;
    uint64_t TotalWeight() const;
};

} // namespace localserver
