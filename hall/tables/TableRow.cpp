/*
 * Copies the displayed fields of a received table record into the list's own row value.
 */
#include "hall/tables/TableRow.h"

#include "core/records/TableRecord.h"

TableRow TableRow::FromRecord(const TableRecord& record) {
    TableRow row;
    row.name = record.name;
    row.tableId = record.tableId;
    row.baseScore = record.baseScore;
    row.stateFlags = record.stateFlags;
    row.players = record.players;
    return row;
}
