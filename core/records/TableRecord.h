#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One member table as the global state stores it and the hall's table list shows it.
struct TableRecord {
    // The wire form without the name: u16 id, u16 flags, i32 owner, i32 base, i32 carry, i16 players.
    static const size_t kFixedWireSize = 18;

    uint16_t tableId = 0;     // key of every store operation
    uint16_t stateFlags = 0;  // bit 3 of the low byte: see CGlobalData::IsTableFlagSet
    int32_t ownerId = 0;      // the owner's user id
    int32_t baseScore = 0;
    int32_t minCarry = 0;     // minimum gold to carry
    uint16_t players = 0;
    std::string name;         // as received: the bytes the creator typed

    // Reads one table in wire form (the fixed fields, then the NUL-terminated name) from the start
    // of `data`: the bytes it took, or 0 and out untouched when the table does not fit.
    static size_t Read(const unsigned char* data, size_t length, TableRecord& out);
};

// The member-table list: u16 count n, u16 mode, then n tables in wire form that end the body
// exactly. 0 and the outputs untouched otherwise.
int ReadTableList(const unsigned char* data, size_t length, uint16_t& mode, std::vector<TableRecord>& out);

// One table in wire form that fills the body exactly; 0 and out untouched otherwise.
int ReadOneTable(const unsigned char* data, size_t length, TableRecord& out);
