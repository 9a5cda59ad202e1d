#pragma once
#include <cstdint>
#include <string>

// One member table as the global state stores it and the hall's table list shows it.
struct TableRecord {
    uint16_t tableId = 0;     // key of every store operation
    uint16_t stateFlags = 0;  // bit 3 of the low byte: see CGlobalData::IsTableFlagSet
    int32_t ownerId = 0;      // the owner's user id
    int32_t baseScore = 0;
    int32_t minCarry = 0;     // minimum gold to carry
    uint16_t players = 0;
    std::string name;
};
