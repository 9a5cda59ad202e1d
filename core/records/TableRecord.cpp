/*
 * Decodes member tables, whose size varies with their name. TableRecord::Read therefore reports
 * how many bytes it took, and the list reader moves forward by that amount. ReadTableList and
 * ReadOneTable both add the rule that the body must end with the last table.
 */
#include "core/records/TableRecord.h"

#include <algorithm>

#include "core/PacketReader.h"

size_t TableRecord::Read(const unsigned char* data, size_t length, TableRecord& out) {
    PacketReader reader(data, length);
    TableRecord table;
    int16_t players = 0;
    reader.ReadU16(table.tableId);
    reader.ReadU16(table.stateFlags);
    reader.ReadI32(table.ownerId);
    reader.ReadI32(table.baseScore);
    reader.ReadI32(table.minCarry);
    reader.ReadI16(players);
    if (!reader.ReadString(table.name)) return 0;
    table.players = static_cast<uint16_t>(players);
    out = table;
    // At least 19 on success, the 18 fixed bytes and the name's NUL, so 0 is free to mean failure.
    return reader.Offset();
}

int ReadTableList(const unsigned char* data, size_t length, uint16_t& mode, std::vector<TableRecord>& out) {
    PacketReader reader(data, length);
    uint16_t count = 0;
    uint16_t listMode = 0;
    reader.ReadU16(count);
    if (!reader.ReadU16(listMode)) return 0;
    std::vector<TableRecord> tables;
    // The count comes from the peer: reserve no more than the body can hold.
    tables.reserve(std::min<size_t>(count, length / (TableRecord::kFixedWireSize + 1)));
    size_t offset = reader.Offset();
    for (uint16_t i = 0; i < count; ++i) {
        TableRecord table;
        // The first table starts at offset 4, after count and mode. If it is named "ab" it takes
        // 18 + 2 + 1 = 21 bytes, and the next one is read from offset 25.
        const size_t taken = TableRecord::Read(data + offset, length - offset, table);
        if (taken == 0) return 0;
        offset += taken;
        tables.push_back(std::move(table));
    }
    // Bytes left over refuse the whole list, before either output has been written.
    if (offset != length) return 0;
    mode = listMode;
    out.swap(tables);
    return 1;
}

int ReadOneTable(const unsigned char* data, size_t length, TableRecord& out) {
    TableRecord table;
    const size_t taken = TableRecord::Read(data, length, table);
    if (taken == 0 || taken != length) return 0;
    out = table;
    return 1;
}
