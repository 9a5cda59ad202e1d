/*
 * Decodes one reward; the skip over the unused last word doubles as the check that all eight bytes
 * are there.
 */
#include "core/records/RewardEntry.h"

#include "core/PacketReader.h"

int RewardEntry::Read(const unsigned char* data, size_t length, RewardEntry& out) {
    PacketReader reader(data, length);
    RewardEntry entry;
    reader.ReadU16(entry.kind);
    reader.ReadU16(entry.amount);
    reader.ReadU16(entry.itemId);
    if (!reader.Skip(2)) return 0;
    out = entry;
    return 1;
}
