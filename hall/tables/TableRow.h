#pragma once
#include <cstdint>
#include <string>

struct TableRecord;

// What a row of the member-table list keeps of its table; the minimum carry is not shown and not
// kept.
struct TableRow {
    std::string name;  // as received: the bytes the creator typed
    int32_t tableId = 0;
    int32_t baseScore = 0;
    uint16_t stateFlags = 0;
    uint16_t players = 0;

    static TableRow FromRecord(const TableRecord& record);
};
