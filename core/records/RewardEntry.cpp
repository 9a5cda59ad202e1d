#include "core/records/RewardEntry.h"

#include "core/records/WireRead.h"

int RewardEntry::Read(const unsigned char* data, size_t length, RewardEntry& out) {
    if (!data || length < kWireSize) return 0;
    out.kind = wire::U16(data);
    out.amount = wire::U16(data + 2);
    out.itemId = wire::U16(data + 4);
    return 1;
}
